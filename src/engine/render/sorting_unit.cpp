/*
 * Resolves the layer name to an index once, when set, and stores both.
 */
#include "engine/render/sorting_unit.h"

#include "engine/render/sorting_layers.h"

namespace eng {

SortingUnit::~SortingUnit() = default;

void SortingUnit::SetSortingLayer(std::string_view name) {
  layerName_ = std::string(name);
  layerIndex_ = SortingLayers::Resolve(name);
}

}  // namespace eng
