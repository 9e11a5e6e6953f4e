/*
 * Gathers the registration functions of the separate prefab families into one call; a new family
 * joins the game's templates by adding its function to this list.
 */
#include "game/prefabs/Prefabs.h"

#include "game/prefabs/CardPrefabs.h"
#include "game/prefabs/EnemyPrefabs.h"
#include "game/prefabs/HeroPrefabs.h"
#include "game/prefabs/ManagerDataPrefab.h"
#include "game/prefabs/RewardsPrefabs.h"
#include "game/prefabs/SkillPrefabs.h"
#include "game/prefabs/SunPrefab.h"
#include "game/prefabs/WeaponPrefabs.h"

namespace lh {

void RegisterGamePrefabs() {
  RegisterManagerDataPrefab();
  RegisterCardPrefabs();
  RegisterHeroPrefabs();
  RegisterEnemyPrefabs();
  RegisterSunPrefab();
  RegisterWeaponPrefabs();
  RegisterRewardsPrefabs();
  RegisterSkillPrefabs();
}

}  // namespace lh
