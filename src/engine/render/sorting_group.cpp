/*
 * Joins a sorting group to the render registry when attached and removes it on destruction.
 */
#include "engine/render/sorting_group.h"

#include "engine/core/game_object.h"
#include "engine/render/render_registry.h"

namespace eng {

SortingGroup::~SortingGroup() { detail::RenderRegistry::Leave(*this); }

void SortingGroup::OnAttached() { detail::RenderRegistry::Join(*this); }

}  // namespace eng
