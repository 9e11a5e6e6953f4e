#include "engine/physics/collider2d.h"

#include <atomic>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {
// One count for the program: within a world the order is that of making, whatever other worlds do.
std::atomic<std::uint64_t> g_nextColliderOrder{1};
}  // namespace

Collider2D::Collider2D() : creationOrder_(g_nextColliderOrder.fetch_add(1, std::memory_order_relaxed)) {}

Collider2D::~Collider2D() {
  // Normally gone from the physics since its destruction step; this covers any other path quietly.
  if (physics_) physics_->Remove(*this, true);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetIsTrigger(bool on) {
  isTrigger_ = on;
  ShapeChanged();
}

void Collider2D::ShapeChanged() {
  if (physics_) physics_->Refresh(*this);
}

void Collider2D::OnEnable() {
  if (!physics_) physics_ = &gameObject().world().Service<PhysicsWorld>();
  physics_->Attach(*this);
}

void Collider2D::OnDisable() {
  if (physics_) physics_->Detach(*this);
}

void Collider2D::OnDestroy() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace eng
