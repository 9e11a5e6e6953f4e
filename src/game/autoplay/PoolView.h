#pragma once
// The copies of one pooled template, seen from outside the pool: the component T of every copy,
// active or resting, in the order the pool made them. Read after every frame by the observer and
// the bot, so it costs little: the list is checked against the pool holder's children (the same
// objects, by their serial numbers) and read again only when they changed, which with pools that
// only grow is when the pool grew.

#include <cstdint>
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
    children_.clear();
    copies_.clear();
    return !Copies().empty();
  }
  /// Every copy's T (copies without one are left out), valid until the next frame.
  const std::vector<T*>& Copies() {
    eng::GameObject* holder = holder_.Get();
    if (!holder) {
      children_.clear();
      copies_.clear();
      return copies_;
    }
    const std::vector<eng::Transform*>& now = holder->transform().children();
    bool same = now.size() == children_.size();
    for (std::size_t i = 0; same && i < now.size(); ++i)
      same = now[i] == children_[i].transform && now[i]->gameObject().serial() == children_[i].serial;
    if (!same) {
      children_.clear();
      copies_.clear();
      for (eng::Transform* child : now) {
        children_.push_back({child, child->gameObject().serial()});
        if (T* c = child->gameObject().template GetComponent<T>()) copies_.push_back(c);
      }
    }
    return copies_;
  }

 private:
  struct Child {
    eng::Transform* transform;
    std::uint64_t serial;
  };
  eng::Ref<eng::GameObject> holder_;
  std::vector<Child> children_;
  std::vector<T*> copies_;
};

}  // namespace lh
