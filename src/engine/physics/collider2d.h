#pragma once
// The base of the 2D colliders: an area on the object's physics layer that takes part in trigger
// contacts and in the ray, box and point queries of the physics world.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

class PhysicsWorld;

/// A collider follows its object's world position, z rotation and scale; the physics world moves
/// it in the physics phase of the frame (and before each query) when the transform has changed.
/// Disabling it, or deactivating or destroying its object, ends every contact it had: the objects
/// it touched get OnTriggerExit2D inside that call.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  /// Centre of the area relative to the object's position, in local units (scaled with the object).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// A trigger reports contacts with every collider of a colliding layer; two non-trigger
  /// colliders never report anything to each other.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);

  /// Whether the collider currently takes part in contacts and queries.
  bool inPhysics() const;
  /// Order of creation, used to keep query results stable.
  std::uint64_t creationOrder() const { return creationOrder_; }

  // The physics world is told of activation and destruction through these; a component deriving
  // from a collider must call them when it overrides them.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Size of the area in local units, before the object's scale.
  virtual Vec2 LocalSize() const = 0;

 protected:
  /// Call after a change of the shape (size, offset).
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;
  int entry_ = -1;        // the physics world's record of this collider
  TransformWatch watch_;  // marks the record when the transform or the layer changes
  Vec2 offset_{};
  bool isTrigger_ = false;
  std::uint64_t creationOrder_;
};

}  // namespace eng
