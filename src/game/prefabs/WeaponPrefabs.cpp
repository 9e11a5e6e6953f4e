#include "game/prefabs/WeaponPrefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/BattleLayers.h"
#include "game/data/GameData.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/Controller_VFX.h"
#include "game/heroes/HealthValueBarController.h"
#include "game/heroes/WeaponAttackRange.h"
#include "game/heroes/WeaponAttack_GameTC.h"

#include "game/prefabs/PrefabParts.h"

namespace lh {

namespace {

using Detection = WeaponAttackRange::WeaponAttackDetection;

struct RangeLook {
  std::string_view word;
  WeaponType type;
  Detection detection;
  const char* sprite;
  eng::Vec2 collider;
  float destroyTime;  // first use of a fresh copy (timed kinds)
};

// Melee blows are short areas in front of the hero; the slashes and the broad blade sweep every
// enemy they touch, the fist strikes one. Bullets and the corn shell strike the first enemy of
// their own row. The broad blade's area is as tall as its detection box.
constexpr RangeLook kLooks[] = {
    {"拳头", WeaponType::weapon_Melee_拳, Detection::Single, "Sprites/Weapon/Slash_拳头", {0.6f, 0.6f}, 0.2f},
    {"太刀", WeaponType::weapon_Melee_太刀, Detection::Multiple, "Sprites/Weapon/Slash_太刀", {0.9f, 1.0f}, 0.2f},
    {"长剑", WeaponType::weapon_Melee_长剑, Detection::Multiple, "Sprites/Weapon/Slash_长剑", {0.6f, 1.0f}, 0.2f},
    {"阔刀", WeaponType::weapon_Melee_阔刀, Detection::Multiple, "Sprites/Weapon/Slash_阔刀", {1.3f, 2.6f}, 0.25f},
    {"火铳", WeaponType::weapon_LongRange_火铳, Detection::Single, "Sprites/Weapon/Bullet_火铳", {0.3f, 0.2f}, 0.2f},
    {"豌豆五眼铳",
     WeaponType::weapon_LongRange_豌豆五眼铳,
     Detection::Single,
     "Sprites/Weapon/Bullet_豌豆五眼铳",
     {0.25f, 0.25f},
     0.2f},
};

// Damage of the corn shell's burst when the weapon table has no row for it.
constexpr float kDefaultBurstAttack = 30;

WeaponAttackRange& BuildRange(eng::GameObject& root, WeaponType type, Detection detection, eng::Vec2 collider) {
  root.SetLayer(layers::kHeroAttack);
  auto& group = root.AddComponent<eng::SortingGroup>();
  group.SetSortingLayer("Effect");
  root.AddComponent<eng::BoxCollider2D>(collider, eng::Vec2{}, true);
  auto& range = root.AddComponent<WeaponAttackRange>();
  range.weaponType = type;
  range.weaponData = &GameData::Weapons();
  range.weaponAttackDetection = detection;
  return range;
}

// Size of the bar: 0.6 long at full health (length 5), 0.08 thick.
constexpr float kBarUnitLength = 0.12f;
constexpr float kBarThickness = 0.08f;
constexpr float kBarFullLength = kBarUnitLength * 5;

HealthValueBarController& AddBar(eng::GameObject& holder, const char* fillSprite) {
  eng::World& world = holder.world();
  eng::GameObject& back = world.CreateGameObject("Back", &holder.transform());
  AddPicture(back, "Sprites/UI/HealthBar_Back", "Effect", 10).SetSize({kBarFullLength + 0.04f, kBarThickness + 0.04f});
  // The bar image: its local y is the length; turned by −90° its y runs along the screen's x. It
  // stands at the bar's left end, and its picture is shifted half a unit along y, so that the bar
  // grows to the right and drains towards the left.
  eng::GameObject& image = world.CreateGameObject("HealthImage", &holder.transform());
  image.transform().SetLocalPosition({-kBarFullLength / 2, 0, 0});
  image.transform().SetLocalEulerZ(-90);
  image.transform().SetLocalScale({1, 5, 0});
  eng::GameObject& picture = world.CreateGameObject("Picture", &image.transform());
  picture.transform().SetLocalPosition({0, kBarUnitLength / 2, 0});
  AddPicture(picture, fillSprite, "Effect", 11).SetSize({kBarThickness, kBarUnitLength});
  auto& bar = holder.AddComponent<HealthValueBarController>();
  bar.healthImage = &image;
  return bar;
}

}  // namespace

void RegisterWeaponPrefabs() {
  for (const RangeLook& look : kLooks) {
    eng::Prefabs::Register(kAttackRangePathPrefix + std::string(look.word), [look](eng::GameObject& root) {
      WeaponAttackRange& range = BuildRange(root, look.type, look.detection, look.collider);
      range.destroyTime = look.destroyTime;
      AddPicture(root, look.sprite);
    });
  }

  // The corn shell: its picture on a child that turns along the arc; its burst on a hit.
  eng::Prefabs::Register(kCornBurstPath, [](eng::GameObject& root) {
    WeaponAttackRange& range = BuildRange(root, WeaponType::weapon_火炮炸开, Detection::Multiple, {1.6f, 1.6f});
    range.destroyTime = 0.3f;
    const WeaponData* row = GameData::Weapons().Find(WeaponType::weapon_火炮炸开);
    range.attack = row ? static_cast<float>(row->attack) : kDefaultBurstAttack;
    AddPicture(root, "Sprites/Effect/CornBurst");
  });
  eng::Prefabs::Register(kAttackRangePathPrefix + std::string("玉米炮"), [](eng::GameObject& root) {
    WeaponAttackRange& range = BuildRange(root, WeaponType::weapon_LongRange_玉米炮, Detection::Single, {0.4f, 0.4f});
    range.weaponAttackRange_火炮爆炸物 = eng::Prefabs::Find(kCornBurstPath);
    eng::GameObject& shell = root.world().CreateGameObject("Shell", &root.transform());
    AddPicture(shell, "Sprites/Weapon/CornShell");
    range.childTransform = &shell.transform();
  });

  // The 季沧海 skill projectile passes through every enemy and marks each one it hits.
  RegisterVfx(kVfx季沧海Path, "Sprites/Skill/Hit_季沧海", 0.4f);
  eng::Prefabs::Register(kSkillProjectilePath, [](eng::GameObject& root) {
    WeaponAttackRange& range = BuildRange(root, WeaponType::weapon_Skill_季沧海, Detection::Multiple, {1.0f, 0.8f});
    range.vfx_季沧海 = eng::Prefabs::Find(kVfx季沧海Path);
    AddPicture(root, "Sprites/Skill/Projectile_季沧海");
  });
}

void AddHeroHealthBar(eng::GameObject& holder, Controller_Hero& owner) {
  HealthValueBarController& bar = AddBar(holder, "Sprites/UI/HealthBar_Hero");
  bar.healthValueType = HealthValueBarType::Hero;
  bar.heroController = &owner;
  owner.healthBar.Reset(&bar);
}

void AddEnemyHealthBar(eng::GameObject& holder, Controller_Enemy& owner) {
  HealthValueBarController& bar = AddBar(holder, "Sprites/UI/HealthBar_Enemy");
  bar.healthValueType = HealthValueBarType::Enemy;
  bar.enemyController = &owner;
  owner.healthBar.Reset(&bar);
}

eng::GameObject& CreateRowClearer(eng::World& world, int row, eng::Vec3 position) {
  eng::GameObject& go = world.CreateGameObject("RowClearer_" + std::to_string(row));
  go.SetLayer(layers::kRowClearer);
  go.transform().SetPosition(position);
  const std::string layer = "Plant_" + std::to_string(row);
  AddPicture(go, "Sprites/Battle/LawnMower", layer.c_str(), row);
  // Low enough that a giant of the next row (2.2 tall) does not start it.
  go.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.3f}, eng::Vec2{}, true);
  go.AddComponent<WeaponAttack_GameTC>();
  return go;
}

}  // namespace lh
