/*
 * Reads and raises a level's best score and best wave, each stored under its own prefixed key.
 */
#include "game/menus/BestResults.h"

#include <string>

#include "engine/storage/player_prefs.h"

namespace lh {
namespace {

std::string ScoreKey(std::string_view level) { return kBestScoreKeyPrefix + std::string(level); }
std::string WaveKey(std::string_view level) { return kBestWaveKeyPrefix + std::string(level); }

}  // namespace

BestResult LoadBestResult(std::string_view level) {
  return {eng::PlayerPrefs::GetInt(ScoreKey(level), 0), eng::PlayerPrefs::GetInt(WaveKey(level), 0)};
}

BestResult RecordBestResult(std::string_view level, int waves, int score) {
  const BestResult before = LoadBestResult(level);
  // The two are judged apart: with bests of 500 and wave 7, a run of 650 and wave 5 gives 650 and
  // 7. A tie is no gain.
  const BestResult after{score > before.score ? score : before.score, waves > before.wave ? waves : before.wave};
  // Without a new best nothing is written.
  if (after.score != before.score || after.wave != before.wave) {
    eng::PlayerPrefs::Transaction([&] {
      if (after.score != before.score) eng::PlayerPrefs::SetInt(ScoreKey(level), after.score);
      if (after.wave != before.wave) eng::PlayerPrefs::SetInt(WaveKey(level), after.wave);
    });
  }
  return after;
}

}  // namespace lh
