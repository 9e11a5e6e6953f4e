#pragma once
// Delayed calls, repeating calls and coroutines, each owned by a component. Due work runs once
// per frame after the frame ticks, in the order it was scheduled; waits issued in a frame are
// first checked in the next frame.

#include <functional>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/handle.h"

namespace eng {

class Component;
class World;

class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();

  unsigned StartCoroutine(Component& owner, Coroutine routine);
  void StopCoroutine(Component& owner, unsigned id);
  void Invoke(Component& owner, std::function<void()> fn, float delay, float rate);
  /// Stops every coroutine and call of `owner` (kind: 1 coroutines, 2 calls, 3 both).
  void CancelOwner(const Component& owner, int kind = 3);
  /// Runs what is due.
  void RunDue();
  std::size_t PendingCount() const;

 private:
  struct Entry {
    Component* owner;
    ObjectId ownerObject;
    unsigned id;
    bool isCoroutine;
    bool cancelled = false;
    bool running = false;
    Coroutine::Handle handle{};
    std::function<void()> fn;
    double wakeTime = 0;
    float rate = 0;
    unsigned long long issuedFrame = 0;
  };
  bool Due(const Entry& e) const;
  void Resume(std::size_t index);
  void DestroyEntry(Entry& e);

  World& world_;
  std::vector<Entry> entries_;
  unsigned nextId_ = 1;
  bool running_ = false;
};

}  // namespace eng
