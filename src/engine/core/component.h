#pragma once
// The base of every behaviour attached to a scene object, with its lifecycle calls.

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/coroutine.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class World;
class Component;

/// A place in a tick list: the component and its creation number (plain data, so the list moves
/// its entries as one block when a component joins or leaves).
struct TickEntry {
  std::uint64_t seq;
  Component* component;
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  template <class T>
  T* GetComponent() const;

  bool enabled() const { return tick_.enabled; }
  /// Enabling an active component runs its activation step now; disabling runs its deactivation step.
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool started() const { return tick_.started; }

  /// Components with a smaller order tick first; within an order, in creation order.
  virtual int ExecutionOrder() const { return 0; }

  // ---- Called by the engine ----------------------------------------------------------------
  virtual void Awake() {}     ///< creation (first time the object is active)
  virtual void OnEnable() {}  ///< activation
  virtual void Start() {}     ///< first tick, once per instance
  /// Frame tick. A component whose class keeps this empty one is called once and then skipped by
  /// the world (so an override must not call it).
  virtual void Update();
  virtual void OnDisable() {}  ///< deactivation, at once inside the deactivating call
  virtual void OnDestroy() {}  ///< destruction, at the end of the frame
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  virtual void OnMouseDown() {}   ///< pointer pressed over this object's collider
  virtual void OnMouseUp() {}     ///< pointer released after a press on this collider
  virtual void OnMouseEnter() {}  ///< pointer came over this object's collider
  virtual void OnMouseExit() {}   ///< pointer left this object's collider

  // ---- Timed work, counted in scaled time; stops when the object is deactivated or destroyed ----
  /// Runs `routine` now up to its first wait; returns an id for StopCoroutine (0 if not started).
  unsigned StartCoroutine(Coroutine routine);
  void StopCoroutine(unsigned id);
  void StopAllCoroutines();
  /// Calls `fn` once after `delay` seconds of scaled time.
  void Invoke(std::function<void()> fn, float delay);
  /// Calls `fn` after `delay` seconds, then every `rate` seconds.
  void InvokeRepeating(std::function<void()> fn, float delay, float rate);
  void CancelInvoke();

  /// Makes `operation` reachable by name through host messages sent to this object.
  void RegisterHostOperation(std::string operation, std::function<void(const std::string&)> fn);
  /// Runs the registered operation; false if this component has none of that name.
  bool InvokeHostOperation(std::string_view operation, const std::string& arg);

 protected:
  /// Called once when the component is added to its object, before any lifecycle call: for the
  /// engine's components that their world keeps lists of (renderers, cameras).
  virtual void OnAttached() {}
  /// From its Update: the component has nothing to do until Wake, and gets no frame ticks until
  /// then (it stays asleep through deactivations). It leaves the ticks at once.
  void Sleep();
  /// Ends Sleep: the component ticks again in its own place in the order, in this frame when its
  /// turn is still to come.
  void Wake();

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  int order_ = 0;
  std::uint64_t seq_ = 0;  // creation order among the world's components
  /// Its tick list (by execution order) while it is in it: activated, and not known to have no
  /// frame tick.
  std::vector<TickEntry>* tickList_ = nullptr;
  bool listed_ = false;
  bool awoken_ = false;
  bool enableCalled_ = false;
  /// What a frame tick asks of a listed component, read as one word: started, enabled and not
  /// destroyed.
  struct TickFlags {
    bool started = false;
    bool enabled = true;
    bool dead = false;
    bool spare = false;  // always false
  };
  static_assert(sizeof(TickFlags) == sizeof(std::uint32_t));
  TickFlags tick_;
  bool Tickable() const {
    return std::bit_cast<std::uint32_t>(tick_) == std::bit_cast<std::uint32_t>(TickFlags{true, true, false, false});
  }
  bool ticks_ = true;  // false while asleep, and for good once the empty Update above ran
  std::vector<std::pair<std::string, std::function<void(const std::string&)>>> hostOps_;
};

}  // namespace eng
