#pragma once
// The copies of one pooled template, seen from outside the pool: the component T of every copy,
// active or resting, in the order the pool made them. Pools only grow, so the list is read again
// only when the pool's holder has more children than last time.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace lh {

template <class T>
class PoolView {
 public:
  /// Finds the holder of `prefab`'s pool ("Pool: " + its name); false when the battle has none
  /// or its copies carry no T.
  bool Bind(eng::World& world, const eng::Prefab* prefab) {
    holder_.Reset(prefab ? world.Find("Pool: " + prefab->name()) : nullptr);
    copies_.clear();
    seen_ = -1;
    return !Copies().empty();
  }
  /// Every copy's T (copies without one are left out); a copy destroyed since reads absent.
  const std::vector<eng::Ref<T>>& Copies() {
    eng::GameObject* holder = holder_.Get();
    if (!holder) {
      copies_.clear();
      return copies_;
    }
    const eng::Transform& t = holder->transform();
    if (t.childCount() != seen_) {
      seen_ = t.childCount();
      copies_.clear();
      for (eng::Transform* child : t.children())
        if (T* c = child->gameObject().template GetComponent<T>()) copies_.emplace_back(c);
    }
    return copies_;
  }

 private:
  eng::Ref<eng::GameObject> holder_;
  std::vector<eng::Ref<T>> copies_;
  int seen_ = -1;
};

}  // namespace lh
