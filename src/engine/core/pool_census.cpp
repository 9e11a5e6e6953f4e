/*
 * Keeps a record per pool name and a high-water mark of live objects; OnEndFrame samples the
 * world's count, so a spike inside a frame goes unseen.
 */
#include "engine/core/pool_census.h"

#include <algorithm>

namespace eng {

void PoolCensus::Report(std::string_view name, int copies) {
  auto it = std::find_if(pools_.begin(), pools_.end(), [&](const Pool& p) { return p.name == name; });
  if (it == pools_.end()) {
    pools_.push_back({std::string(name), copies, copies, copies});
    return;
  }
  it->size = copies;
  it->peak = std::max(it->peak, copies);
}

void PoolCensus::OnEndFrame() { peakObjects_ = std::max(peakObjects_, world_.ObjectCount()); }

}  // namespace eng
