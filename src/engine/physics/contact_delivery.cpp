/*
 * Queues trigger contacts and later calls the enter or exit handlers on both objects.
 * ShouldCollide filters pairs, Record appends events, and Deliver walks them in order through
 * Send. Forget removes the events naming a given collider.
 */
#include "engine/physics/contact_delivery.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"

namespace eng::detail {

bool ContactDelivery::ShouldCollide(const BodyEntry& ea, const BodyEntry& eb) const {
  if (!ea.trigger && !eb.trigger) return false;
  // One layer picks the row, the other the bit: layers 2 and 5 test bit 5 of matrix_[2].
  if (!((matrix_[static_cast<std::size_t>(ea.layer)] >> eb.layer) & 1u)) return false;
  return ea.collider && eb.collider && &ea.collider->gameObject() != &eb.collider->gameObject();
}

void ContactDelivery::Record(Collider2D& a, Collider2D& b, bool begin) {
  if (quiet_) return;
  events_.push_back({&a, &b, a.gameObject().id(), b.gameObject().id(), begin});
}

void ContactDelivery::Send(GameObject& go, Collider2D& other, bool begin) {
  const auto& comps = go.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (!go.activeInHierarchy()) return;
    if (begin)
      comps[i]->OnTriggerEnter2D(other);
    else
      comps[i]->OnTriggerExit2D(other);
  }
}

void ContactDelivery::Deliver() {
  // A nested call returns at once; the outer loop rereads the size and reaches events added
  // meanwhile.
  if (delivering_) return;
  delivering_ = true;
  for (std::size_t i = 0; i < events_.size(); ++i) {
    Event e = events_[i];  // the list may grow while handlers run
    GameObject* ga = world_.Resolve(e.ia);
    GameObject* gb = world_.Resolve(e.ib);
    if (!ga || !gb) continue;
    Send(*ga, *e.b, e.begin);
    // Resolved again because the first object's handlers may have destroyed the second.
    if ((gb = world_.Resolve(e.ib))) Send(*gb, *e.a, e.begin);
  }
  events_.clear();
  delivering_ = false;
}

void ContactDelivery::Forget(const Collider2D& c) {
  std::erase_if(events_, [&](const Event& ev) { return ev.a == &c || ev.b == &c; });
}

}  // namespace eng::detail
