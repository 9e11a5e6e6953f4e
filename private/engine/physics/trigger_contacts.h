#pragma once
// Private to the engine's physics: which trigger boxes touch. At the physics phase only the boxes
// placed (or enabled, or given another layer or trigger flag) since the last phase are judged
// again: a pair of boxes that both stood still cannot have begun or ended touching. A moved box's
// candidates come from the layer index, on the layers the collision matrix lets it touch.
//
// The events of a phase come in a fixed order: by the moved box's record, lowest first; for each,
// first the ends of its contacts that no longer hold (in the order they began), then the begins of
// its new ones (by the other box's record). The moved box is told first ("A"). A box that leaves
// the world ends its contacts in the order they began, and is told first too.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/contact_delivery.h"
#include "engine/physics/layer_index.h"
#include "engine/physics/physics_bodies.h"

namespace eng::detail {

/// How close two boxes count as touching beyond their skins: b2TestOverlap's 10 * b2_epsilon.
constexpr float kTouchReach = 10.0f * b2_epsilon;

/// Whether two upright boxes, given by their corners in the world, touch by Box2D's rule for
/// polygons: the distance between them (corners included) is less than `reach` (their two skins
/// and kTouchReach).
inline bool UprightBoxesTouch(b2Vec2 loA, b2Vec2 hiA, b2Vec2 loB, b2Vec2 hiB, float reach) {
  const float dx = std::max(loB.x - hiA.x, loA.x - hiB.x);
  const float dy = std::max(loB.y - hiA.y, loA.y - hiB.y);
  if (dx <= 0.0f && dy <= 0.0f) return true;    // they overlap, or share a side or corner
  if (dy <= 0.0f) return dx < reach;            // side by side
  if (dx <= 0.0f) return dy < reach;            // one above the other
  return std::sqrt(dx * dx + dy * dy) < reach;  // corner to corner
}

/// Whether the boxes of two records touch, as b2TestOverlap would say of them.
bool BoxesTouch(const BodyEntry& a, const BodyEntry& b);

class TriggerContacts {
 public:
  TriggerContacts(BodyTable& bodies, const LayerIndex& layers, ContactDelivery& delivery,
                  const std::array<std::uint32_t, kPhysicsLayers>& matrix)
      : bodies_(bodies), layers_(layers), delivery_(delivery), matrix_(matrix) {}

  /// Room for the records below `count`: called when a record is made, so that a frame never
  /// grows the lists.
  void Reserve(int count);
  /// The physics phase: judges the boxes moved since the last one and records the contacts that
  /// began or ended.
  void Update();
  /// Ends every contact of the record at once (it leaves the world).
  void EndAll(int index);

 private:
  void Judge(int index, BodyEntry& e);

  BodyTable& bodies_;
  const LayerIndex& layers_;
  ContactDelivery& delivery_;
  const std::array<std::uint32_t, kPhysicsLayers>& matrix_;
  std::vector<std::vector<int>> touching_;  // each record's contacts, in the order they began
  std::vector<int> found_;                  // a moved box's new contacts
};

}  // namespace eng::detail
