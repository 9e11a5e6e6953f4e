/*
 * Registers for each enemy kind a builder that assembles the enemy on a given root, and a preparer
 * that loads its skeleton in the background. BuildEnemy links the parts by pointer: the animation
 * component gets the skeleton, the controller its data table and game-over channel, and the health
 * bar the controller. Prefab path, skeleton file, skin and walk clip are named after the kind, so
 * renaming a kind means renaming its assets.
 */
#include "game/prefabs/EnemyPrefabs.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/BattleLayout.h"
#include "game/data/GameData.h"
#include "game/enemies/ClipAnimationEvent_Enemy.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/enemies/EnemySpineAnimation.h"
#include "game/framework/EventChannels.h"
#include "game/prefabs/HeroPrefabs.h"
#include "game/prefabs/WeaponPrefabs.h"

namespace lh {
namespace {

constexpr eng::Vec2 kBodySize{0.7f, 1.3f};
constexpr eng::Vec2 kGiantBodySize{1.1f, 2.2f};
// An enemy touching a hero of the last column stands within the reach of that hero's gun.
static_assert(layout::kLastColumnX + kHeroColliderWidth / 2 + kGiantBodySize.x / 2 < layout::kRayEngageMaxX - 0.1f);
// From the last column's centre an enemy in contact stands 0.4 + 0.35 = 0.75 away here, and 0.4 +
// 0.55 = 0.95 for the giant.
static_assert(layout::kLastColumnX + kHeroColliderWidth / 2 + kBodySize.x / 2 < layout::kRayEngageMaxX - 0.1f);

// Used by both the builder and the preparer, so the file loaded ahead is the one the enemy asks
// for.
std::string SkeletonFile(EnemyType kind) { return "skeletons/" + std::string(ToString(kind)) + ".json"; }

void BuildEnemy(eng::GameObject& root, EnemyType kind) {
  const std::string name(ToString(kind));
  const bool giant = kind == EnemyType::巨人僵尸;
  root.SetTag("Enemy");
  root.SetLayer(layers::kEnemy);
  auto& skeleton = root.AddComponent<eng::SkeletonAnimation>(SkeletonFile(kind));
  skeleton.loop = true;
  if (giant) {
    skeleton.initialAnimation = "MOVE_巨人僵尸";  // the giant has no skin of its own
  } else {
    skeleton.initialSkinName = "僵尸皮肤/" + name;
    skeleton.initialAnimation = "MOVE/MOVE_" + name;
  }
  eng::Vec2 body = giant ? kGiantBodySize : kBodySize;
  root.AddComponent<eng::BoxCollider2D>(body, eng::Vec2{}, true);
  auto& animation = root.AddComponent<EnemySpineAnimation>();
  animation.skeletonAnimation = &skeleton;
  auto& enemy = root.AddComponent<Controller_Enemy>();
  enemy.enemyType = kind;
  enemy.enemyName = name;
  enemy.enemyData = &GameData::Enemies();
  enemy.eventChannel_GameOver = &eng::Assets::Get<VoidEventChannel>(kGameOverChannelPath);
  root.AddComponent<ClipAnimationEvent_Enemy>();
  eng::GameObject& bar = root.world().CreateGameObject("HealthBar", &root.transform());
  // Places the bar 0.1 above the body box: 1.3 / 2 + 0.1 = 0.75 for the common body, 2.2 / 2 + 0.1
  // = 1.2 for the giant.
  bar.transform().SetLocalPosition({0, body.y / 2 + 0.1f, 0});
  AddEnemyHealthBar(bar, enemy);
}

}  // namespace

std::string EnemyPrefabPath(EnemyType kind) { return "Prefabs/Enemy/" + std::string(ToString(kind)); }

void RegisterEnemyPrefabs() {
  // Both lambdas run after the loop has moved on, so they capture the kind by value.
  for (EnemyType kind : kEnemyWeightSlotOrder)
    eng::Prefabs::Register(EnemyPrefabPath(kind), [kind](eng::GameObject& root) {
      BuildEnemy(root, kind);
    }).SetPreparer([kind] { eng::SkeletonData::LoadInBackground(SkeletonFile(kind)); });
}

}  // namespace lh
