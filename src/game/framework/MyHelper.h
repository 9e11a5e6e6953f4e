#pragma once
// Static toolbox: find-or-create, child search, turning towards a direction, the UI selection.

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace lh {

class MyHelper {
 public:
  /// An active T found in the loaded scenes, or a new one on a new persistent object named after T.
  template <class T>
  static T* Create() {
    eng::World& w = eng::World::Current();
    if (T* found = w.FindObjectOfType<T>()) return found;
    eng::GameObject& go = w.CreateGameObject(SimpleName(typeid(T).name()));
    T& t = go.AddComponent<T>();
    w.DontDestroyOnLoad(go);
    return &t;
  }

  /// A descendant of `trans` named `goName`: each level's direct children (or a slash path)
  /// first, then each child's subtree in child order.
  static eng::Transform* FindChild(eng::Transform* trans, std::string_view goName);

  template <class T>
  static T* FindChild(eng::Transform* trans, std::string_view childName) {
    eng::Transform* t = FindChild(trans, childName);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
  }

  /// Turns `trans` a step (frame delta × speed) towards looking along `target`.
  static void LookAtTarget(eng::Vec3 target, eng::Transform* trans, float rotationSpeed);

  /// Name of the UI object holding the UI selection, or "".
  static std::string EventSystemCurrentObj();

  /// The unqualified class name of a mangled type name ("lh::ADSS" gives "ADSS").
  static std::string SimpleName(const char* mangled);
};

}  // namespace lh
