#pragma once
// Private to the engine's physics: trigger contacts from Box2D to the components. Box2D calls its
// listener in the middle of a step, and also inside SetEnabled(false) and DestroyBody, where
// nothing may be made or destroyed: begins and ends are recorded there and handed to every
// component of both objects afterwards, in the order they happened.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/physics_bodies.h"

namespace eng {

class World;

namespace detail {

class ContactDelivery final : public b2ContactListener, public b2ContactFilter {
 public:
  /// Bit b of `matrix[a]`: layers a and b make contacts.
  ContactDelivery(World& world, const BodyTable& bodies, const std::array<std::uint32_t, kPhysicsLayers>& matrix)
      : world_(world), bodies_(bodies), matrix_(matrix) {}

  // ---- Box2D's calls: only record, never touch the world or the game ----
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
  void BeginContact(b2Contact* c) override { Record(c, true); }
  void EndContact(b2Contact* c) override { Record(c, false); }

  /// Hands the recorded contacts to the components. A nested call (a handler that disables a
  /// collider) leaves its new events to the running loop, which delivers them in order; nothing
  /// is delivered while the world steps.
  void Deliver();
  void SetStepping(bool on) { stepping_ = on; }
  /// While quiet, nothing is recorded (a collider torn down, the physics world going).
  bool quiet() const { return quiet_; }
  void SetQuiet(bool on) { quiet_ = on; }
  /// Drops the waiting contacts of a collider that goes without reporting them.
  void Forget(const Collider2D& c);

 private:
  struct Event {
    Collider2D* a;
    Collider2D* b;
    ObjectId ia, ib;
    bool begin;
  };
  void Record(b2Contact* c, bool begin);
  static void Send(GameObject& go, Collider2D& other, bool begin);

  World& world_;
  const BodyTable& bodies_;
  const std::array<std::uint32_t, kPhysicsLayers>& matrix_;
  std::vector<Event> events_;
  bool delivering_ = false;
  bool stepping_ = false;
  bool quiet_ = false;
};

}  // namespace detail
}  // namespace eng
