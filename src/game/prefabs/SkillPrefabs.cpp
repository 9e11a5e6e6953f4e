#include "game/prefabs/SkillPrefabs.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/BattleLayers.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/Controller_VFX.h"
#include "game/prefabs/SunPrefab.h"
#include "game/prefabs/WeaponPrefabs.h"
#include "game/skills/HeroSkillEvent_天海.h"
#include "game/skills/HeroSkillEvent_季沧海.h"
#include "game/skills/HeroSkillEvent_宁红夜.h"
#include "game/skills/HeroSkillEvent_白泽.h"
#include "game/skills/HeroSkillEvent_胡桃.h"

#include "game/prefabs/PrefabParts.h"

namespace lh {

namespace {

// Seconds each effect stays. The stagger mark is released on every tick of the skill, so it lives
// a few frames and the marks of one target never pile up; a heal shows until the next heal step.
constexpr float kStaggerMarkSeconds = 0.05f;
constexpr float kSkillHitSeconds = 0.35f;
constexpr float kHealSeconds = 0.8f;

// Ground marks (宁红夜's range and line, 胡桃's circle) lie on the grass: above the lawn tiles, under
// every hero and enemy.
constexpr const char* kGroundLayer = "Default";
constexpr int kGroundOrder = -10;

// 天海's guard stands around his body, a little above his centre.
constexpr eng::Vec3 kGuardOffset{0.02f, 0.06f, 0};

/// A hidden child of the hero: shown only while the skill runs.
eng::GameObject& SkillObject(eng::GameObject& root, const char* name, eng::Vec3 at) {
  eng::GameObject& go = root.world().CreateGameObject(name, &root.transform());
  go.transform().SetLocalPosition(at);
  go.SetActive(false);
  return go;
}

void AddTianhai(eng::GameObject& root) {
  auto& skill = root.AddComponent<HeroSkillEvent_天海>();
  eng::GameObject& guard = SkillObject(root, "Skill_天海", kGuardOffset);
  guard.AddComponent<eng::SortingGroup>();  // on the hero's layer, one above him (first tick)
  AddPicture(guard, "Sprites/Skill/Guard_天海", "Default", 0);
  skill.skillObject_天海.Reset(&guard);
  skill.targetLayer = static_cast<int>(layers::kEnemyMask);
}

void AddJicanghai(eng::GameObject& root) {
  auto& skill = root.AddComponent<HeroSkillEvent_季沧海>();
  skill.skillObject_季沧海 = eng::Prefabs::Load(kSkillProjectilePath);
  skill.targetLayer = static_cast<int>(layers::kEnemyMask);
}

void AddNinghongye(eng::GameObject& root) {
  auto& skill = root.AddComponent<HeroSkillEvent_宁红夜>();
  // The range: the box of her stagger targets and her line, both on the grass.
  eng::GameObject& range = SkillObject(root, "SkillRange_宁红夜", {});
  eng::GameObject& grid = root.world().CreateGameObject("Grid", &range.transform());
  AddPicture(grid, "Sprites/Skill/Range_宁红夜", kGroundLayer, kGroundOrder);
  eng::GameObject& line = root.world().CreateGameObject("Line", &range.transform());
  line.transform().SetLocalPosition({skill.rayDistance / 2, 0, 0});
  AddPicture(line, "Sprites/Skill/Line_宁红夜", kGroundLayer, kGroundOrder + 1);
  skill.skillRange.Reset(&range);
  skill.skill = eng::Prefabs::Load(kVfx宁红夜Path);
  skill.skillHit = eng::Prefabs::Load(kVfx宁红夜HitPath);
  skill.targetLayer = static_cast<int>(layers::kEnemyMask);
}

void AddBaize(eng::GameObject& root) {
  auto& skill = root.AddComponent<HeroSkillEvent_白泽>();
  skill.sun = eng::Prefabs::Load(kSunPrefabPath);
  skill.targetLayer = static_cast<int>(layers::kEnemyMask);
}

void AddHutao(eng::GameObject& root) {
  auto& skill = root.AddComponent<HeroSkillEvent_胡桃>();
  // Her healing circle, as wide as her reach.
  eng::GameObject& circle = SkillObject(root, "Skill_胡桃", {});
  AddPicture(circle, "Sprites/Skill/Aura_胡桃", kGroundLayer, kGroundOrder);
  skill.skillObject_胡桃.Reset(&circle);
  skill.skillHit = eng::Prefabs::Load(kVfx胡桃Path);
  skill.heroLayer = static_cast<int>(layers::kHeroMask);
  skill.targetLayer = static_cast<int>(layers::kEnemyMask);
}

}  // namespace

void RegisterSkillPrefabs() {
  RegisterVfx(kVfx宁红夜Path, "Sprites/Skill/Stagger_宁红夜", kStaggerMarkSeconds);
  RegisterVfx(kVfx宁红夜HitPath, "Sprites/Skill/Hit_宁红夜", kSkillHitSeconds);
  RegisterVfx(kVfx胡桃Path, "Sprites/Skill/Heal_胡桃", kHealSeconds);
}

void AddHeroSkill(eng::GameObject& root, const Controller_Hero& hero) {
  const std::string& name = hero.heroName;
  if (name == "HeroCard_天海") AddTianhai(root);
  if (name == "HeroCard_季沧海") AddJicanghai(root);
  if (name == "HeroCard_宁红夜") AddNinghongye(root);
  if (name == "HeroCard_白泽") AddBaize(root);
  if (name == "HeroCard_胡桃") AddHutao(root);
}

}  // namespace lh
