#pragma once
// Private to the engine's physics: the physics world's record of each collider, its Box2D body
// placed where the collider's transform says.

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/math.h"

namespace eng {

class Collider2D;

namespace detail {

/// Thinner than this a box is treated as this thin (Box2D needs a real polygon).
constexpr float kMinHalfExtent = 0.0005f;

/// Layers 0..31; anything else counts as Default.
constexpr int kPhysicsLayers = 32;
inline int ClampLayer(int layer) { return layer >= 0 && layer < kPhysicsLayers ? layer : 0; }
inline bool InMask(int layerMask, int layer) { return (static_cast<unsigned>(layerMask) >> layer) & 1u; }

/// One collider's body: a sensor box on a dynamic body that only ever moves by its transform.
struct BodyEntry {
  Collider2D* collider = nullptr;
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;
  unsigned version = 0;  // transform version the body was placed at
  int layer = 0;         // layer the contact filter sees
  bool trigger = false;  // trigger flag the contact filter sees
  bool inWorld = false;  // takes part in contacts and queries
  bool dirty = true;     // shape or offset changed since placed
  bool moved = false;    // placed since the last step (then on the table's list of moved bodies)
  // Where the layer index keeps it while in the world: the bands it reaches (bandLo < 0: the
  // layer's tall colliders) and its place in each of them.
  static constexpr int kMaxBands = 8;
  bool indexed = false;
  int bandLo = 0, bandCount = 0;
  int slots[kMaxBands] = {};
  b2AABB aabb{};       // the box's bounds where it was last placed
  float axes[4] = {};  // the object's world x and y axes the box was last shaped for
  float angle = 0;     // and the body's angle then
};

/// Every collider's record, at the index the collider keeps; freed records are reused.
class BodyTable {
 public:
  explicit BodyTable(b2World& world) : world_(world) {}

  /// A new record with a disabled body for `c`; its index.
  int Create(Collider2D& c);
  /// Destroys the body (Box2D reports the end of its contacts in here) and frees the record.
  void Destroy(int index);
  BodyEntry& at(int index) { return entries_[static_cast<std::size_t>(index)]; }
  const BodyEntry& at(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  /// The record at `index` if there is one.
  BodyEntry* Find(int index) {
    return index >= 0 && index < static_cast<int>(entries_.size()) ? &entries_[static_cast<std::size_t>(index)]
                                                                   : nullptr;
  }
  /// The record of the body a fixture belongs to (the fixture carries the record's index).
  const BodyEntry& Of(const b2Fixture* f) const {
    return at(static_cast<int>(const_cast<b2Fixture*>(f)->GetUserData().pointer));
  }
  std::vector<BodyEntry>& entries() { return entries_; }
  const std::vector<BodyEntry>& entries() const { return entries_; }

  /// Puts the body where the collider's transform says, with the box scaled by the object.
  void Place(BodyEntry& e);
  /// Has the pairs of this collider judged again on the next step, new pairs included.
  void Refilter(BodyEntry& e);
  /// Before a step: only the bodies placed since the last one are awake (Box2D judges the pairs
  /// of awake bodies only).
  void WakeMoved();

 private:
  void MarkMoved(BodyEntry& e);

  b2World& world_;
  std::vector<BodyEntry> entries_;
  std::vector<int> free_;
  std::vector<int> moved_;  // bodies placed since the last step, each once
  std::vector<int> awake_;  // bodies woken for the last step
};

}  // namespace detail
}  // namespace eng
