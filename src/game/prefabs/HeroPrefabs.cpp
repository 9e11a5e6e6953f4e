/*
 * Registers a builder per hero card that puts a complete hero together on a given root. The card
 * name picks the skeleton file and is handed to the controller as heroName. The skeleton goes to
 * the animation component, and the controller to the skill and the health bar, so each of these is
 * created before the part that needs it.
 */
#include "game/prefabs/HeroPrefabs.h"

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "game/battle/BattleLayers.h"
#include "game/cards/HeroSwitchWeapon.h"
#include "game/data/GameData.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/HeroAttackEvent.h"
#include "game/heroes/HeroAttackRaycastDetection.h"
#include "game/heroes/HeroSpineAnimation.h"
#include "game/prefabs/SkillPrefabs.h"
#include "game/prefabs/WeaponPrefabs.h"

namespace lh {
namespace {

void BuildHero(eng::GameObject& root, const std::string& name) {
  root.SetTag("Hero");
  root.SetLayer(layers::kHero);
  auto& skeleton = root.AddComponent<eng::SkeletonAnimation>("skeletons/" + name + ".json");
  skeleton.loop = true;  // the first Idle starts with it: the first change to Idle changes nothing
  root.AddComponent<eng::BoxCollider2D>(eng::Vec2{kHeroColliderWidth, kHeroColliderHeight}, eng::Vec2{}, true);
  auto& animation = root.AddComponent<HeroSpineAnimation>();
  animation.skeletonAnimation = &skeleton;
  auto& hero = root.AddComponent<Controller_Hero>();
  // The controller holds the addresses of the tables, not copies, so the tables must outlive every
  // hero.
  hero.cardData = &GameData::Heroes();
  hero.weaponData = &GameData::Weapons();
  hero.heroName = name;
  hero.weapon = WeaponType::weapon_Melee_拳;
  root.AddComponent<HeroAttackEvent>();
  root.AddComponent<HeroAttackRaycastDetection>().targetLayer = static_cast<int>(layers::kEnemyMask);
  root.AddComponent<HeroSwitchWeapon>();
  AddHeroSkill(root, hero);
  eng::GameObject& bar = root.world().CreateGameObject("HealthBar", &root.transform());
  // The collider's top edge is at 1.1 / 2 = 0.55, so the bar sits 0.2 above it.
  bar.transform().SetLocalPosition({0, 0.75f, 0});
  AddHeroHealthBar(bar, hero);
}

}  // namespace

void RegisterHeroPrefabs() {
  for (std::string_view card : kHeroCardNames) {
    // The lambda keeps its own copy of this string, so the name remains valid when a hero is built
    // later.
    std::string name(card);
    eng::Prefabs::Register("Prefabs/Hero/" + name, [name](eng::GameObject& root) { BuildHero(root, name); });
  }
}

}  // namespace lh
