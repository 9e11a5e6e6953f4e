#pragma once
// Position, rotation and scale of a scene object relative to its parent, with cached world values.

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;

enum class Space { Self, World };

/// A 3x3 linear part (columns) plus a translation.
struct Affine {
  Vec3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t{};
  Vec3 TransformPoint(Vec3 p) const { return c0 * p.x + c1 * p.y + c2 * p.z + t; }
  Vec3 TransformVector(Vec3 v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
  Affine operator*(const Affine& o) const {
    return {TransformVector(o.c0), TransformVector(o.c1), TransformVector(o.c2), TransformPoint(o.t)};
  }
  Affine Inverse() const;
};

/// Change marks of the transforms an engine system mirrors elsewhere (a physics body for each
/// collider): mark `id` is set by every change of its watched transform's world values, including
/// those that come from an ancestor, and stays set until the system takes it.
class TransformMarks {
 public:
  /// Room for ids below `count`: grows only here, so that marking never allocates.
  void Reserve(int count) {
    const auto words = static_cast<std::size_t>((count + 63) / 64);
    if (words_.size() < words) words_.resize(words, 0);
  }
  void Mark(int id) {
    words_[static_cast<std::size_t>(id) >> 6] |= std::uint64_t{1} << (id & 63);
    any_ = true;
  }
  void Clear(int id) {
    const auto w = static_cast<std::size_t>(id) >> 6;
    if (w < words_.size()) words_[w] &= ~(std::uint64_t{1} << (id & 63));
  }
  bool any() const { return any_; }
  /// Calls fn(id) for every mark, lowest id first, and clears them all (marks set by fn are kept).
  template <class F>
  void Take(F&& fn) {
    if (!any_) return;
    any_ = false;
    for (std::size_t w = 0; w < words_.size(); ++w) {
      while (std::uint64_t bits = words_[w]) {
        words_[w] = bits & (bits - 1);
        fn(static_cast<int>(w * 64) + std::countr_zero(bits));
      }
    }
  }

 private:
  std::vector<std::uint64_t> words_;
  bool any_ = false;
};

/// One watcher of a transform: the changes of the transform set mark `id` of `marks`.
struct TransformWatch {
  TransformMarks* marks = nullptr;
  int id = -1;
  TransformWatch* next = nullptr;  // the transform's next watcher
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRot_; }
  void SetLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  float localEulerZ() const { return localRot_.EulerZ(); }
  void SetLocalEulerZ(float degrees) { SetLocalRotation(Quat::FromEulerZ(degrees)); }

  Vec3 position() const { return LocalToWorld().t; }
  void SetPosition(Vec3 worldPos);
  Quat rotation() const;
  void SetRotation(Quat worldRot);
  /// World scale, ignoring any skew from rotated non-uniform parents.
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
  Vec3 up() const { return rotation().Rotate({0, 1, 0}); }
  /// Moves by `delta`: along the own axes (rotation only, as Unity does) or in world axes.
  void Translate(Vec3 delta, Space space = Space::Self);

  Transform* parent() const { return parent_; }
  /// Re-parents (nullptr: to the scene root). With `worldPositionStays` the world position,
  /// rotation and scale are kept; otherwise the local values are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  bool IsChildOf(const Transform& other) const;
  /// A direct child by name, or a slash-separated path of names; inactive children included.
  Transform* Find(std::string_view nameOrPath) const;

  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }
  const Affine& LocalToWorld() const {
    if (dirty_) ComputeWorld();
    return world_;
  }
  /// The inverse of LocalToWorld (kept until the world values change).
  const Affine& WorldToLocal() const {
    const Affine& m = LocalToWorld();
    if (inverseDirty_) ComputeInverse(m);
    return inverse_;
  }
  /// Bumped on every change of this transform's world values (for colliders and renderers); each
  /// change is also counted by its world (World::transformEpoch).
  unsigned version() const {
    LocalToWorld();
    return version_;
  }
  /// From now on the changes of this transform's world values set the watcher's mark, until
  /// Unwatch (which must come before the watcher or its marks go away).
  void Watch(TransformWatch& w);
  void Unwatch(TransformWatch& w);
  /// Sets the marks of this transform's own watchers without a change of place (a change of the
  /// object's layer, which the mirrors follow too).
  void MarkWatchers() const {
    for (TransformWatch* w = watches_; w; w = w->next) w->marks->Mark(w->id);
  }

 private:
  friend class World;
  void MarkDirty();
  void MarkTreeDirty();
  Affine LocalMatrix() const;
  void ComputeWorld() const;
  void ComputeInverse(const Affine& m) const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_{1, 1, 1};
  mutable Affine world_{};
  mutable Affine inverse_{};
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable bool axisWorld_ = false;  // world axes lie on the unit axes, finite, with exact +0 elsewhere
  mutable unsigned version_ = 0;
  TransformWatch* watches_ = nullptr;
};

}  // namespace eng
