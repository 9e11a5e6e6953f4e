#include "game/framework/ObjectPool.h"

#include "engine/core/log.h"
#include "engine/core/pool_census.h"
#include "engine/core/world.h"

namespace lh {

void ObjectPool::Initialize(eng::Transform* parent) {
  queue_.clear();
  head_ = 0;
  parent_.Reset(parent);
  if (size_ >= 1) {
    queue_.reserve(static_cast<std::size_t>(size_));
    for (int i = 0; i < size_; ++i) queue_.emplace_back(Copy());
  }
  Count();
}

void ObjectPool::Count() {
  if (!prefab_) return;
  eng::Transform* parent = parent_.Get();
  eng::World& world = parent ? parent->gameObject().world() : eng::World::Current();
  world.Service<eng::PoolCensus>().Report(prefab_->name(), RuntimeSize());
}

eng::GameObject* ObjectPool::Copy() {
  if (!prefab_) return nullptr;
  // Copies live in the world of the pool's parent (the pool manager's).
  eng::Transform* parent = parent_.Get();
  eng::World& world = parent ? parent->gameObject().world() : eng::World::Current();
  eng::GameObject* copy = world.Instantiate(*prefab_, parent);
  copy->SetActive(false);
  return copy;
}

eng::GameObject* ObjectPool::AvailableObject() {
  if (!queue_.empty()) {
    eng::GameObject* front = queue_[head_].Get();
    if (front && !front->activeSelf()) {
      head_ = (head_ + 1) % queue_.size();  // front moves to the back
      return front;
    }
    if (!front) {
      // A copy destroyed behind the pool's back: forget it rather than hand out nothing.
      eng::Log::Warning("Pool: " + (prefab_ ? prefab_->name() : std::string("?")) + " lost a copy; making a new one");
      queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(head_));
      if (head_ >= queue_.size()) head_ = 0;
    }
  }
  eng::GameObject* fresh = Copy();
  if (!fresh) return nullptr;
  // Append at the back, which in the ring is just before the front.
  queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(head_), eng::Ref<eng::GameObject>(fresh));
  head_ = (head_ + 1) % queue_.size();
  Count();
  return fresh;
}

eng::GameObject* ObjectPool::Prepare(const eng::Vec3* position, const eng::Quat* rotation, const eng::Vec3* scale) {
  eng::GameObject* go = AvailableObject();
  if (!go) return nullptr;
  go->SetActive(true);  // activation steps see the copy where it was last left
  if (position) go->transform().SetPosition(*position);
  if (rotation) go->transform().SetRotation(*rotation);
  if (scale) go->transform().SetLocalScale(*scale);
  return go;
}

eng::GameObject* ObjectPool::PreparedObject() { return Prepare(nullptr, nullptr, nullptr); }
eng::GameObject* ObjectPool::PreparedObject(eng::Vec3 position) { return Prepare(&position, nullptr, nullptr); }
eng::GameObject* ObjectPool::PreparedObject(eng::Vec3 position, eng::Quat rotation) {
  return Prepare(&position, &rotation, nullptr);
}
eng::GameObject* ObjectPool::PreparedObject(eng::Vec3 position, eng::Quat rotation, eng::Vec3 localScale) {
  return Prepare(&position, &rotation, &localScale);
}

}  // namespace lh
