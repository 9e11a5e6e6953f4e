#pragma once
// Makes the renderers of an object and its subtree sort as one unit at the group's sorting layer
// and order (an attack range's pictures move between layers together). Inside the group each
// renderer sorts by its own layer and order; groups may nest.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace eng {

class SortingGroup : public Component {
 public:
  SortingGroup();
  ~SortingGroup() override;

  const std::string& sortingLayerName() const { return layerName_; }
  /// An unknown name logs a warning once and sorts as "Default".
  void SetSortingLayer(std::string_view name);
  int sortingLayerIndex() const { return layerIndex_; }
  int sortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }
  std::uint64_t creationIndex() const { return creation_; }

 private:
  friend class RenderService;
  std::string layerName_ = "Default";
  int layerIndex_ = 0;
  int order_ = 0;
  std::uint64_t creation_ = 0;
  std::size_t registryIndex_ = 0;
};

}  // namespace eng
