#pragma once
// The copies of one pooled template, seen from outside the pool: the component T of every copy,
// active or resting, in the order the pool made them. Read after every frame by the observer and
// the bot, so it costs little: while the world's hierarchy stands as it was, the list is the one of
// last time; after a change it is checked against the pool holder's children (the same objects, by
// their serial numbers) and read again only when they changed, which with pools that only grow is
// when the pool grew.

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
    seenHolder_ = nullptr;
    children_.clear();
    copies_.clear();
    return !Copies().empty();
  }
  /// The copies as Copies() last gave them: still right while the world's hierarchy has not
  /// changed since.
  const std::vector<T*>& LastCopies() const { return copies_; }
  /// Every copy's T (copies without one are left out), valid until the next frame.
  const std::vector<T*>& Copies() {
    eng::GameObject* holder = holder_.Get();
    if (!holder) {
      seenHolder_ = nullptr;
      children_.clear();
      copies_.clear();
      return copies_;
    }
    const unsigned long long epoch = holder->world().hierarchyEpoch();
    if (holder == seenHolder_ && epoch == seenEpoch_) return copies_;
    seenHolder_ = holder;
    seenEpoch_ = epoch;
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
  // The holder and its world's hierarchy count when the list was last checked.
  const eng::GameObject* seenHolder_ = nullptr;
  unsigned long long seenEpoch_ = 0;
  std::vector<Child> children_;
  std::vector<T*> copies_;
};

}  // namespace lh
