#pragma once
// Private to the engine's physics: the physics world's record of each collider, its box placed
// where the collider's transform says. Box2D supplies the shape and its exact tests; the engine
// keeps the placements itself.

#include <box2d/box2d.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

class Collider2D;

namespace detail {

/// Thinner than this a box is treated as this thin (Box2D needs a real polygon).
constexpr float kMinHalfExtent = 0.0005f;

/// Layers 0..31; anything else counts as Default.
constexpr int kPhysicsLayers = 32;
inline int ClampLayer(int layer) { return layer >= 0 && layer < kPhysicsLayers ? layer : 0; }
inline bool InMask(int layerMask, int layer) { return (static_cast<unsigned>(layerMask) >> layer) & 1u; }

/// One collider's box, moved only by its transform.
struct BodyEntry {
  Collider2D* collider = nullptr;
  b2Transform xf{b2Vec2(0, 0), b2Rot(0)};  // where the box stands: position and turn
  b2PolygonShape shape;                    // the box in that frame, without a skin
  unsigned version = 0;                    // transform version the box was placed at
  int layer = 0;                           // layer the contact filter sees
  bool trigger = false;                    // trigger flag the contact filter sees
  bool inWorld = false;                    // takes part in contacts and queries
  bool dirty = true;                       // shape or offset changed since placed
  // Where the layer index keeps it while in the world: the bands it reaches (bandLo < 0: the
  // layer's tall colliders) and its place in each of them.
  static constexpr int kMaxBands = 8;
  bool indexed = false;
  int bandLo = 0, bandCount = 0;
  int slots[kMaxBands] = {};
  b2AABB aabb{};       // the box's bounds where it was last placed
  float axes[4] = {};  // the object's world x and y axes the box was last shaped for
  float angle = 0;     // and the box's turn then
};

/// Every collider's record, at the index the collider keeps; freed records are reused.
class BodyTable {
 public:
  /// A new record, out of the world, for `c`; its index.
  int Create(Collider2D& c);
  /// Frees the record (its contacts have been ended).
  void Destroy(int index);
  BodyEntry& at(int index) { return entries_[static_cast<std::size_t>(index)]; }
  const BodyEntry& at(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  /// The record at `index` if there is one.
  BodyEntry* Find(int index) {
    return index >= 0 && index < static_cast<int>(entries_.size()) ? &entries_[static_cast<std::size_t>(index)]
                                                                   : nullptr;
  }
  int IndexOf(const BodyEntry& e) const { return static_cast<int>(&e - entries_.data()); }
  std::vector<BodyEntry>& entries() { return entries_; }
  const std::vector<BodyEntry>& entries() const { return entries_; }

  /// Puts the box where the collider's transform says, scaled by the object.
  void Place(BodyEntry& e);
  /// Has the contacts of this collider judged again at the next physics phase, new ones included
  /// (its layer or trigger flag changed).
  void MarkMoved(BodyEntry& e) { moved_.Mark(IndexOf(e)); }
  /// Calls fn(index) for each record placed or marked since the last call, lowest first, and
  /// forgets them (records out of the world included: the caller skips them).
  template <class F>
  void TakeMoved(F&& fn) {
    moved_.Take(fn);
  }

 private:
  std::vector<BodyEntry> entries_;
  std::vector<int> free_;
  TransformMarks moved_;  // records placed since the last phase
};

}  // namespace detail
}  // namespace eng
