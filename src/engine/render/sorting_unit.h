#pragma once
// What renderers and sorting groups share: a place in the drawing order (sorting layer, order in
// the layer, creation order), kept in their world's render registry.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace eng {

namespace detail {
class RenderRegistry;
}

class SortingUnit : public Component {
 public:
  const std::string& sortingLayerName() const { return layerName_; }
  /// Puts the unit on the layer `name`; an unknown name logs a warning once and sorts as
  /// "Default" (the name is kept).
  void SetSortingLayer(std::string_view name);
  /// Position of the layer in the project's list (0 for Default and unknown names).
  int sortingLayerIndex() const { return layerIndex_; }
  int sortingOrder() const { return order_; }
  void SetSortingOrder(int order) { order_ = order; }
  /// Creation order among the renderers and sorting groups of the world (ties of everything else).
  std::uint64_t creationIndex() const { return creation_; }

 protected:
  SortingUnit() = default;
  ~SortingUnit() override;
  detail::RenderRegistry* registry_ = nullptr;  // the world's, once the unit is on an object

 private:
  friend class detail::RenderRegistry;
  std::string layerName_ = "Default";
  int layerIndex_ = 0;
  int order_ = 0;
  std::uint64_t creation_ = 0;
  std::size_t registryIndex_ = 0;
};

}  // namespace eng
