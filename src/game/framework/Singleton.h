#pragma once
// Singleton bases: one static access point per closed type, for each world (a battle on another
// world has its own instances).

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace lh {

namespace detail {
/// The instance of T in the current world, if any.
template <class T>
T* CurrentInstance() {
  eng::World* w = eng::World::CurrentOrNull();
  return w ? w->Instance<T>() : nullptr;
}
}  // namespace detail

/// The most recently created instance wins; it does not survive scene loads.
template <class T>
class Singleton : public eng::Component {
 public:
  static T* Instance() { return detail::CurrentInstance<T>(); }
  void Awake() override { gameObject().world().template SetInstance<T>(static_cast<T*>(this)); }
};

/// The first instance stays and persists across scene loads; later copies destroy their object.
template <class T>
class PersistentSingleton : public eng::Component {
 public:
  static T* Instance() { return detail::CurrentInstance<T>(); }
  void Awake() override {
    eng::World& w = gameObject().world();
    if (!w.Instance<T>()) {
      w.SetInstance<T>(static_cast<T*>(this));
    } else if (w.Instance<T>() != this) {
      w.Destroy(&gameObject());
    }
    w.DontDestroyOnLoad(gameObject());
  }
};

/// Like Singleton, read through GetInstance().
template <class T>
class MonoSingleton : public eng::Component {
 public:
  static T* GetInstance() { return detail::CurrentInstance<T>(); }
  void Awake() override { gameObject().world().template SetInstance<T>(static_cast<T*>(this)); }
};

}  // namespace lh
