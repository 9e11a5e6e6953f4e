#pragma once
// The best score and the best wave reached on each level, kept in the key-value store under
// "BestScore_" + level name and "BestWave_" + level name (ints, 0 when absent).

#include <string>
#include <string_view>

namespace lh {

inline constexpr const char* kBestScoreKeyPrefix = "BestScore_";
inline constexpr const char* kBestWaveKeyPrefix = "BestWave_";

struct BestResult {
  int score = 0;
  int wave = 0;
};

/// The bests of `level` so far.
BestResult LoadBestResult(std::string_view level);
/// Keeps `waves` and `score` where they beat the stored bests (both written together) and
/// returns the bests after that.
BestResult RecordBestResult(std::string_view level, int waves, int score);

}  // namespace lh
