#include "engine/render/sorting_group.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace eng {

SortingGroup::~SortingGroup() {
  if (registry_) registry_->Leave(*this);
}

void SortingGroup::OnAttached() {
  registry_ = &detail::RenderRegistry::Of(gameObject().world());
  registry_->Join(*this);
}

}  // namespace eng
