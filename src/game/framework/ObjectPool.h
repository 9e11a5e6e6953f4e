#pragma once
// The copies of one object template. Every copy it ever made stays in its queue, ordered from the
// one handed out longest ago to the newest; only the front copy is considered for re-use.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace lh {

class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(const eng::Prefab* prefab, int size) : prefab_(prefab), size_(size) {}

  const eng::Prefab* Prefab() const { return prefab_; }
  int Size() const { return size_; }
  /// Copies now in the queue; never below Size, never shrinks.
  int RuntimeSize() const { return static_cast<int>(queue_.size()); }

  /// Builds the pool under `parent`: `size` inactive copies.
  void Initialize(eng::Transform* parent);
  /// One new inactive copy under the pool's parent.
  eng::GameObject* Copy();
  /// The copy to hand out next: the front one if it is free, otherwise a new one.
  eng::GameObject* AvailableObject();
  /// An activated copy, placed after its activation.
  eng::GameObject* PreparedObject();
  eng::GameObject* PreparedObject(eng::Vec3 position);
  eng::GameObject* PreparedObject(eng::Vec3 position, eng::Quat rotation);
  eng::GameObject* PreparedObject(eng::Vec3 position, eng::Quat rotation, eng::Vec3 localScale);

 private:
  eng::GameObject* Prepare(const eng::Vec3* position, const eng::Quat* rotation, const eng::Vec3* scale);
  /// Tells the world's pool census how many copies the pool holds now.
  void Count();

  const eng::Prefab* prefab_ = nullptr;
  int size_ = 1;
  // A ring: queue_[head_] is the front, queue_[head_ - 1] the back.
  std::vector<eng::Ref<eng::GameObject>> queue_;
  std::size_t head_ = 0;
  eng::Ref<eng::Transform> parent_;
};

}  // namespace lh
