#pragma once
// Builds the battle's pools on its first tick and hands out ready copies of templates.

#include <map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/framework/ObjectPool.h"

namespace lh {

class ObjectPoolManager : public eng::Component {
 public:
  /// The enemies' pools. The scene sets the three groups; they are treated alike and built in
  /// this order.
  std::vector<ObjectPool> enemy;
  /// The effects' pools.
  std::vector<ObjectPool> vfx;
  /// The pools of the heroes' attack ranges.
  std::vector<ObjectPool> heroWeaponAttackRange;

  static eng::GameObject* Release(const eng::Prefab* prefab);
  static eng::GameObject* Release(const eng::Prefab* prefab, eng::Vec3 position);
  static eng::GameObject* Release(const eng::Prefab* prefab, eng::Vec3 position, eng::Quat rotation);
  static eng::GameObject* Release(const eng::Prefab* prefab, eng::Vec3 position, eng::Quat rotation,
                                  eng::Vec3 localScale);

  /// Warns about every pool of `pools` that grew beyond its initial size.
  static void CheckPoolSize(const std::vector<ObjectPool>& pools);

  /// The pool of a template, if registered by a live manager.
  static ObjectPool* PoolOf(const eng::Prefab* prefab);

  void Awake() override;
  void Start() override;

 private:
  bool Initialize(std::vector<ObjectPool>& pools);
  static ObjectPool* Lookup(const eng::Prefab* prefab);

  struct Registered {
    /// The template's pool.
    ObjectPool* pool;
    /// The manager that holds it (the entry is stale once it is gone).
    eng::Ref<ObjectPoolManager> owner;
  };
  static inline std::map<const eng::Prefab*, Registered> dictionary;
};

}  // namespace lh
