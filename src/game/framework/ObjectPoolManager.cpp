/*
 * Keeps a static table from template to pool, so that the static Release calls can find a pool
 * without a manager at hand. Awake empties the table and prepares the templates, and Start
 * registers and builds the pools group by group. Release then goes through Lookup to the pool's
 * PreparedObject. A template without a live pool is logged and gives nullptr, which callers must
 * expect.
 */
#include "game/framework/ObjectPoolManager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace lh {

void ObjectPoolManager::Awake() {
  // The table is static and outlives a manager, so a new one first drops the entries left by an
  // earlier one.
  dictionary = {};
  // What the copies read is read side by side while the rest of the scene is built.
  for (const auto* pools : {&enemy, &vfx, &heroWeaponAttackRange})
    for (const ObjectPool& pool : *pools)
      if (const eng::Prefab* prefab = pool.Prefab()) prefab->Prepare();
}

void ObjectPoolManager::Start() {
  // A group that fails also keeps the later groups from being built, while pools registered before
  // the failure stay usable.
  if (!Initialize(enemy)) return;
  if (!Initialize(vfx)) return;
  Initialize(heroWeaponAttackRange);
}

bool ObjectPoolManager::Initialize(std::vector<ObjectPool>& pools) {
  eng::World& world = gameObject().world();
  for (ObjectPool& pool : pools) {
    const eng::Prefab* prefab = pool.Prefab();
    if (!prefab) {
      eng::Log::Error("ObjectPoolManager: a pool has no template");
      return false;
    }
    // An entry whose manager is gone does not count as a duplicate and is overwritten below.
    if (dictionary.count(prefab) && dictionary[prefab].owner.Get()) {
      eng::Log::Error("ObjectPoolManager: template " + prefab->name() + " is registered twice; pool set-up stops here");
      return false;
    }
    // The table points into the vector itself, so the groups must not be resized or reassigned
    // after this.
    dictionary[prefab] = {&pool, eng::Ref<ObjectPoolManager>(this)};
    eng::GameObject& holder = world.CreateGameObject("Pool: " + prefab->name());
    holder.transform().SetPosition({-100, -100, -100});
    holder.transform().SetParent(&transform(), true);
    pool.Initialize(&holder.transform());
  }
  return true;
}

ObjectPool* ObjectPoolManager::Lookup(const eng::Prefab* prefab) {
  auto it = dictionary.find(prefab);
  if (it == dictionary.end() || !it->second.owner.Get()) {
    eng::Log::Error("ObjectPoolManager: no pool holds the template " +
                    (prefab ? prefab->name() : std::string("(none)")));
    return nullptr;
  }
  return it->second.pool;
}

ObjectPool* ObjectPoolManager::PoolOf(const eng::Prefab* prefab) {
  auto it = dictionary.find(prefab);
  // Unlike Lookup, this stays silent when nothing is found, and a stale entry's pool pointer is
  // never returned.
  return it == dictionary.end() || !it->second.owner.Get() ? nullptr : it->second.pool;
}

eng::GameObject* ObjectPoolManager::Release(const eng::Prefab* prefab) {
  ObjectPool* p = Lookup(prefab);
  return p ? p->PreparedObject() : nullptr;
}
eng::GameObject* ObjectPoolManager::Release(const eng::Prefab* prefab, eng::Vec3 position) {
  ObjectPool* p = Lookup(prefab);
  return p ? p->PreparedObject(position) : nullptr;
}
eng::GameObject* ObjectPoolManager::Release(const eng::Prefab* prefab, eng::Vec3 position, eng::Quat rotation) {
  ObjectPool* p = Lookup(prefab);
  return p ? p->PreparedObject(position, rotation) : nullptr;
}
eng::GameObject* ObjectPoolManager::Release(const eng::Prefab* prefab, eng::Vec3 position, eng::Quat rotation,
                                            eng::Vec3 localScale) {
  ObjectPool* p = Lookup(prefab);
  return p ? p->PreparedObject(position, rotation, localScale) : nullptr;
}

void ObjectPoolManager::CheckPoolSize(const std::vector<ObjectPool>& pools) {
  for (const ObjectPool& pool : pools) {
    // With an initial size of 5, a sixth copy brings the warning; exactly 5 does not.
    if (pool.RuntimeSize() > pool.Size()) {
      eng::Log::Warning("Pool: " + (pool.Prefab() ? pool.Prefab()->name() : std::string()) + " has a runtime size " +
                        std::to_string(pool.RuntimeSize()) + " bigger than its initial size " +
                        std::to_string(pool.Size()) + "!");
    }
  }
}

}  // namespace lh
