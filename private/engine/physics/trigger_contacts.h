#pragma once
// Private to the engine's physics: which trigger boxes touch. At the physics phase only the boxes
// placed (or enabled, or given another layer or trigger flag) since the last phase are judged
// again: a pair of boxes that both stood still cannot have begun or ended touching.
//
// Each box keeps the boxes near it (within kNearReach when it last looked, on the layers the
// matrix lets it touch; the lists of both boxes of a pair hold each other), with whether they
// touch. A box that moved less than a quarter of that since it last looked only judges its near
// boxes again: no other box can have come within reach, as each has moved less than half of it
// since then. Otherwise it looks again, among the layer index's boxes.
//
// The events of a phase come in a fixed order: by the moved box's record, lowest first; for each,
// its begins and ends by the other box's record. The moved box is told first ("A"). A box that
// leaves the world ends its contacts by the other box's record, and is told first too.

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
  /// How near a box must be to be kept on the list of another's near boxes.
  static constexpr float kNearReach = 0.4f;

  TriggerContacts(BodyTable& bodies, const LayerIndex& layers, ContactDelivery& delivery,
                  const std::array<std::uint32_t, kPhysicsLayers>& matrix)
      : bodies_(bodies), layers_(layers), delivery_(delivery), matrix_(matrix) {}

  /// Room for the records below `count`: called when a record is made, so that a frame never
  /// grows the lists.
  void Reserve(int count);
  /// The physics phase: judges the boxes moved since the last one and records the contacts that
  /// began or ended.
  void Update();
  /// The record's layer or trigger flag changed, or the matrix did: it looks for its near boxes
  /// again, at the next physics phase.
  void Refilter(int index) {
    records_[static_cast<std::size_t>(index)].looked = false;
    bodies_.MarkMoved(bodies_.at(index));
  }
  /// Ends every contact of the record at once and forgets its near boxes (it leaves the world).
  void EndAll(int index);

 private:
  /// One box on another's list of near boxes.
  struct Link {
    int other;
    int next;  // the next link of the same list, -1 at its end
    bool touching;
  };
  struct Record {
    int first = -1;       // its list of near boxes, by the other's record
    b2AABB lookedFrom{};  // the box's bounds when it last looked for near boxes
    bool looked = false;  // lookedFrom and the list hold
  };
  Record& RecordOf(int index) { return records_[static_cast<std::size_t>(index)]; }
  void Judge(int index, BodyEntry& e);
  /// Looks for the near boxes of `e` again, judging each.
  void Look(int index, BodyEntry& e);
  /// Judges the pair of link `l` again; records a begin or an end (moved box first) when that changed.
  void Rejudge(int index, BodyEntry& e, int l);
  /// The link of `other` on the list of `index`.
  int Find(int index, int other) const;
  /// Puts `index` on the list of `other`, in its place.
  void Insert(int other, int index);
  /// Takes `index` off the list of `other`.
  void Erase(int other, int index);
  int NewLink(int other, int next);
  void FreeLink(int l);

  BodyTable& bodies_;
  const LayerIndex& layers_;
  ContactDelivery& delivery_;
  const std::array<std::uint32_t, kPhysicsLayers>& matrix_;
  std::vector<Record> records_;
  std::vector<Link> links_;  // every list's links; room for many per record, reserved with the records
  int freeLinks_ = -1;       // the links no list holds, chained by next
  std::vector<int> found_;   // a box's near boxes as it looks again
};

}  // namespace eng::detail
