/*
 * Keeps coroutines and delayed calls in one list and runs those that are due, in list order. Each
 * co_await records its wait in the promise, and RunDue later tests that wait through Due and
 * continues the coroutine through Resume. User code may schedule or cancel while it runs, so
 * entries are reached by index, cancelling only marks a running entry, and entries leave the list
 * at the end of RunDue.
 */
#include "engine/core/scheduler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

// ---- awaitables ------------------------------------------------------------------------------
// A coroutine only runs inside its world's entry points, so the current world is its own.

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
  World& world = World::Current();
  // The deadline is fixed here in scaled world time, so it stands still while the time scale is 0;
  // the realtime wait below uses the unscaled clock.
  wait = {CoroutineWait::Kind::Seconds, world.time() + w.seconds, {}, world.frameCount()};
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
  World& world = World::Current();
  wait = {CoroutineWait::Kind::Realtime, world.realtime() + w.seconds, {}, world.frameCount()};
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
  wait = {CoroutineWait::Kind::Frame, 0, {}, World::Current().frameCount()};
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
  wait = {CoroutineWait::Kind::Until, 0, std::move(w.condition), World::Current().frameCount()};
  return {};
}

// ---- scheduler -------------------------------------------------------------------------------

Scheduler::~Scheduler() {
  for (Entry& e : entries_) DestroyEntry(e);
}

// Clearing the handle makes a second call harmless. Due reads the promise through the handle, so
// an entry destroyed while still listed must also be marked cancelled.
void Scheduler::DestroyEntry(Entry& e) {
  if (e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
  e.fn = nullptr;
}

// Returns 0 when nothing was started. The id is valid even if the routine finishes during its
// first run here, in which case stopping it later does nothing.
unsigned Scheduler::StartCoroutine(Component& owner, Coroutine routine) {
  if (!routine) return 0;
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("Coroutine could not be started on inactive object " + owner.gameObject().name());
    return 0;
  }
  Entry e{};
  e.owner = &owner;
  e.ownerObject = owner.gameObject().id();
  e.id = nextId_++;
  e.isCoroutine = true;
  e.handle = routine.Release();
  unsigned id = e.id;
  entries_.push_back(std::move(e));
  // The awaitables read World::Current(), so this world must be current before the routine runs.
  World::Scope scope(world_);
  Resume(entries_.size() - 1);  // runs up to its first wait
  return id;
}

void Scheduler::Resume(std::size_t index) {
  // The handle is copied out because entries_ may reallocate during the resume.
  Coroutine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  h.resume();
  // The entry list may have grown while the coroutine ran; find the entry by index again.
  Entry& e = entries_[index];
  e.running = false;
  if (h.done() || e.cancelled) {
    e.cancelled = true;
    DestroyEntry(e);
  }
}

void Scheduler::StopCoroutine(Component& owner, unsigned id) {
  for (Entry& e : entries_)
    if (e.owner == &owner && e.id == id && !e.cancelled) {
      e.cancelled = true;
      // A coroutine stopping itself is still executing, so its frame must not be destroyed here;
      // Resume does it once control returns.
      if (!e.running) DestroyEntry(e);
    }
}

void Scheduler::Invoke(Component& owner, std::function<void()> fn, float delay, float rate) {
  if (!fn) return;
  if (!owner.gameObject().activeInHierarchy()) return;
  Entry e{};
  e.owner = &owner;
  e.ownerObject = owner.gameObject().id();
  e.id = nextId_++;
  e.isCoroutine = false;
  e.fn = std::move(fn);
  e.wakeTime = world_.time() + delay;
  e.rate = rate;
  e.issuedFrame = world_.frameCount();
  entries_.push_back(std::move(e));
}

void Scheduler::CancelOwner(const Component& owner, int kind) {
  for (Entry& e : entries_) {
    if (e.owner != &owner || e.cancelled) continue;
    // The kind is a pair of bits: with 1 a coroutine passes this test and a call is skipped, with
    // 2 the reverse.
    if ((e.isCoroutine && !(kind & 1)) || (!e.isCoroutine && !(kind & 2))) continue;
    e.cancelled = true;
    if (!e.running) DestroyEntry(e);
  }
}

bool Scheduler::Due(const Entry& e) const {
  if (e.isCoroutine) {
    const CoroutineWait& w = e.handle.promise().wait;
    // Even a wait of zero seconds, or one whose condition already holds, lasts until a later
    // frame.
    if (world_.frameCount() <= w.issuedFrame) return false;
    switch (w.kind) {
      case CoroutineWait::Kind::None:
      case CoroutineWait::Kind::Frame:
        return true;
      case CoroutineWait::Kind::Seconds:
        return world_.time() >= w.until;
      case CoroutineWait::Kind::Realtime:
        return world_.realtime() >= w.until;
      case CoroutineWait::Kind::Until:
        return !w.condition || w.condition();
    }
    return true;
  }
  return world_.frameCount() > e.issuedFrame && world_.time() >= e.wakeTime;
}

void Scheduler::RunDue() {
  // The count is fixed up front, so work added during this pass is not visited until the next one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (entries_[i].cancelled) continue;
    // The owner pointer is only ever compared, since it may dangle; the object id tells whether
    // the owner still exists.
    if (!world_.Resolve(entries_[i].ownerObject)) {  // owner gone without a cancel
      entries_[i].cancelled = true;
      DestroyEntry(entries_[i]);
      continue;
    }
    if (!Due(entries_[i])) continue;
    if (entries_[i].isCoroutine) {
      Resume(i);
    } else {
      std::function<void()> fn = std::move(entries_[i].fn);  // the list may grow during the call
      if (entries_[i].rate > 0) {
        entries_[i].wakeTime += entries_[i].rate;
        // Adding the rate to the old time keeps the beat: due at 2.0 with rate 0.5 and run at 2.1,
        // the next call is at 2.5. Run at 4.0 instead, 2.5 has passed, so the next is 4.5 and the
        // missed calls are dropped.
        if (entries_[i].wakeTime <= world_.time()) entries_[i].wakeTime = world_.time() + entries_[i].rate;
      } else {
        entries_[i].cancelled = true;
      }
      entries_[i].running = true;
      fn();
      entries_[i].running = false;
      // The call may have cancelled its own entry; otherwise the function goes back for the next
      // repeat.
      if (entries_[i].cancelled)
        DestroyEntry(entries_[i]);
      else
        entries_[i].fn = std::move(fn);
    }
  }
  // Erasing only now keeps the indices used by the loop valid.
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled && !e.running; });
}

std::size_t Scheduler::PendingCount() const {
  std::size_t n = 0;
  for (const Entry& e : entries_) n += e.cancelled ? 0 : 1;
  return n;
}

}  // namespace eng
