/*
 * Passes a component's requests on to the world and scheduler reached through its owner, so the
 * owner must be set before these calls. Ticking is governed by a flag that Sleep clears and Wake
 * sets, each also telling the world to change its tick list. Named host operations are kept in the
 * component itself.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scheduler.h"
#include "engine/core/world.h"

namespace eng {

// Out of line: the update pass calls every tick through the table, with no guess at the class.
void Component::Update() { Sleep(); }

void Component::Sleep() {
  ticks_ = false;
  owner_->world().LeaveTickList(*this);
}

void Component::SetEnabled(bool on) { owner_->world().SetComponentEnabled(*this, on); }

void Component::Wake() {
  if (ticks_) return;
  ticks_ = true;
  // Before activation only the flag is set; there is no place in the ticks to rejoin yet.
  if (enableCalled_) owner_->world().RejoinTicks(*this);
}

unsigned Component::StartCoroutine(Coroutine routine) {
  return owner_->world().scheduler().StartCoroutine(*this, std::move(routine));
}

void Component::StopCoroutine(unsigned id) { owner_->world().scheduler().StopCoroutine(*this, id); }

// The last argument picks the kind of work to cancel: 1 here for coroutines, 2 in CancelInvoke for
// timed calls.
void Component::StopAllCoroutines() { owner_->world().scheduler().CancelOwner(*this, 1); }

void Component::Invoke(std::function<void()> fn, float delay) {
  // The negative rate marks a call that does not repeat.
  owner_->world().scheduler().Invoke(*this, std::move(fn), delay, -1.0f);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
  owner_->world().scheduler().Invoke(*this, std::move(fn), delay, rate);
}

void Component::CancelInvoke() { owner_->world().scheduler().CancelOwner(*this, 2); }

void Component::RegisterHostOperation(std::string operation, std::function<void(const std::string&)> fn) {
  // Registering a name again replaces its function, so each name has one entry.
  for (auto& [name, f] : hostOps_)
    if (name == operation) {
      f = std::move(fn);
      return;
    }
  hostOps_.emplace_back(std::move(operation), std::move(fn));
}

// Returns straight after the call, because the operation may register others and so invalidate the
// loop's iterators.
bool Component::InvokeHostOperation(std::string_view operation, const std::string& arg) {
  for (auto& [name, f] : hostOps_)
    if (name == operation) {
      auto fn = f;  // the operation may re-register itself
      fn(arg);
      return true;
    }
  return false;
}

}  // namespace eng
