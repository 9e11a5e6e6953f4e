#pragma once
// Position, rotation and scale of a scene object relative to its parent, with cached world values.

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
  const Affine& LocalToWorld() const;
  /// The inverse of LocalToWorld (kept until the world values change).
  const Affine& WorldToLocal() const;
  /// Bumped on every change of this transform's world values (for colliders and renderers); each
  /// change is also counted by its world (World::transformEpoch).
  unsigned version() const {
    LocalToWorld();
    return version_;
  }

 private:
  friend class World;
  void MarkDirty();
  void MarkTreeDirty();
  Affine LocalMatrix() const;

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
  mutable unsigned version_ = 0;
};

}  // namespace eng
