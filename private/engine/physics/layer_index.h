#pragma once
// Private to the engine's physics: the colliders in the world by physics layer, with their bounds
// packed for scans. Queries of a few layers look at those layers' colliders only: Box2D's tree
// cannot skip other layers, and along a row of a level a ray would cross everything standing in
// that row.

#include <array>
#include <vector>

#include "engine/physics/physics_bodies.h"

namespace eng::detail {

class LayerIndex {
 public:
  explicit LayerIndex(BodyTable& bodies) : bodies_(bodies) {}

  /// The body at `index` joins the members of its layer (BodyEntry::layer), at its bounds.
  void Join(int index);
  void Leave(int index);
  /// The body's bounds changed (it was placed again).
  void Moved(const BodyEntry& e) {
    if (e.layerSlot >= 0) bounds_[Layer(e)][static_cast<std::size_t>(e.layerSlot)] = e.aabb;
  }

  /// Calls fn(entry, bounds) for every member on a layer of `mask` whose bounds pass `keep`
  /// (tested on the packed bounds first, which is cheap).
  template <class Keep, class F>
  void ForEachInMask(int mask, Keep&& keep, F&& fn) const {
    for (int layer = 0; layer < kPhysicsLayers; ++layer) {
      if (!InMask(mask, layer)) continue;
      const std::vector<b2AABB>& boxes = bounds_[static_cast<std::size_t>(layer)];
      const std::vector<int>& members = members_[static_cast<std::size_t>(layer)];
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (keep(boxes[i])) fn(bodies_.at(members[i]), boxes[i]);
    }
  }

 private:
  static std::size_t Layer(const BodyEntry& e) { return static_cast<std::size_t>(e.layer); }

  BodyTable& bodies_;
  std::array<std::vector<int>, kPhysicsLayers> members_;    // body indices
  std::array<std::vector<b2AABB>, kPhysicsLayers> bounds_;  // their bounds, in the same order
};

}  // namespace eng::detail
