#pragma once
// Singleton bases: one static access point per closed type.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace lh {

/// The most recently created instance wins; it does not survive scene loads.
template <class T>
class Singleton : public eng::Component {
 public:
  static T* Instance() { return instance_.Get(); }
  void Awake() override { instance_.Reset(static_cast<T*>(this)); }

 private:
  static inline eng::Ref<T> instance_;
};

/// The first instance stays and persists across scene loads; later copies destroy their object.
template <class T>
class PersistentSingleton : public eng::Component {
 public:
  static T* Instance() { return instance_.Get(); }
  void Awake() override {
    if (!instance_) {
      instance_.Reset(static_cast<T*>(this));
    } else if (instance_.Get() != this) {
      gameObject().world().Destroy(&gameObject());
    }
    gameObject().world().DontDestroyOnLoad(gameObject());
  }

 private:
  static inline eng::Ref<T> instance_;
};

/// Like Singleton, read through GetInstance().
template <class T>
class MonoSingleton : public eng::Component {
 public:
  static T* GetInstance() { return instance.Get(); }
  void Awake() override { instance.Reset(static_cast<T*>(this)); }

 private:
  static inline eng::Ref<T> instance;
};

}  // namespace lh
