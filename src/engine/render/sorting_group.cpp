#include "engine/render/sorting_group.h"

#include "engine/render/render_registry.h"
#include "engine/render/sorting_layers.h"

namespace eng {

namespace detail {
Registry<SortingGroup>& SortingGroups() {
  static Registry<SortingGroup> r;
  return r;
}
}  // namespace detail

SortingGroup::SortingGroup() : creation_(detail::NextSortSerial()) {
  detail::SortingGroups().Add(this, registryIndex_);
}

SortingGroup::~SortingGroup() {
  detail::SortingGroups().Remove(registryIndex_, [](SortingGroup* g) -> std::size_t& { return g->registryIndex_; });
}

void SortingGroup::SetSortingLayer(std::string_view name) {
  layerName_ = std::string(name);
  layerIndex_ = SortingLayers::Resolve(name);
}

}  // namespace eng
