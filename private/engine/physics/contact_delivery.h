#pragma once
// Private to the engine's physics: trigger contacts on their way to the components. Contacts
// begin and end where nothing may be made or destroyed (in the middle of the physics phase, inside
// a collider's disabling): begins and ends are recorded there and handed to every component of
// both objects afterwards, in the order they happened.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/physics_bodies.h"

namespace eng {

class World;

namespace detail {

class ContactDelivery final {
 public:
  /// Bit b of `matrix[a]`: layers a and b make contacts.
  ContactDelivery(World& world, const std::array<std::uint32_t, kPhysicsLayers>& matrix)
      : world_(world), matrix_(matrix) {}

  /// Whether the two colliders may touch at all: a trigger among them, layers that collide, and
  /// two objects.
  bool ShouldCollide(const BodyEntry& ea, const BodyEntry& eb) const;
  /// Records the begin or end of the contact of `a` (told first) and `b`.
  void Record(Collider2D& a, Collider2D& b, bool begin);

  /// Hands the recorded contacts to the components. A nested call (a handler that disables a
  /// collider) leaves its new events to the running loop, which delivers them in order.
  void Deliver();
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
  static void Send(GameObject& go, Collider2D& other, bool begin);

  World& world_;
  const std::array<std::uint32_t, kPhysicsLayers>& matrix_;
  std::vector<Event> events_;
  bool delivering_ = false;
  bool quiet_ = false;
};

}  // namespace detail
}  // namespace eng
