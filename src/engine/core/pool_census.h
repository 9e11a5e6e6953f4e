#pragma once
// The world's pools of reusable copies, by name, each with the copies it started with, the
// copies it holds and the most it ever held; and the most objects the world ever held. Pools
// report their size when it changes (growing allocates anyway; a frame that hands out copies
// reports nothing). A long run reads it to see that nothing grows without bound.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace eng {

class PoolCensus final : public WorldService {
 public:
  explicit PoolCensus(World& world) : world_(world) {}

  struct Pool {
    std::string name;
    int initial = 0;  ///< the first size reported
    int size = 0;
    int peak = 0;
  };

  /// Pool `name` now holds `copies` (its first report is its initial size).
  void Report(std::string_view name, int copies);
  /// Every pool reported in this world, in the order they first reported.
  const std::vector<Pool>& Pools() const { return pools_; }
  /// The most objects alive at the end of a frame since the census began.
  std::size_t peakObjects() const { return peakObjects_; }

  void OnEndFrame() override;

 private:
  World& world_;
  std::vector<Pool> pools_;
  std::size_t peakObjects_ = 0;
};

}  // namespace eng
