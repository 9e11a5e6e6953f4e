/*
 * Drives one attack range from spawn to return: OnEnable resets it, the spawner sets its row,
 * damage and target, Update moves it or counts it down, and trigger contacts deal the damage. The
 * weapon type selects the movement and the way it expires, while weaponAttackDetection selects
 * between one hit and many. All endings go through End, which deactivates the object so that the
 * pool can reuse it.
 */
#include "game/heroes/WeaponAttackRange.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sorting_group.h"
#include "game/data/GameData.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/BezierCurve.h"
#include "game/heroes/Controller_VFX.h"

namespace lh {

namespace {

// World x at which bullets and the skill projectile are gone.
constexpr float kBulletEndX = 5.5f;
constexpr float kSkillEndX = 5.0f;

}  // namespace

void WeaponAttackRange::Awake() {
  attackedEnemies.reserve(64);  // a burst in a crowd hits dozens
  sortingGroup = GetComponent<eng::SortingGroup>();
}

void WeaponAttackRange::OnEnable() {
  // Everything gathered during the last use is dropped here: old targets can be hit again, and the
  // wave and the shell record a new start. The landing point is not reset.
  attackedEnemies.clear();
  isActivate_长剑 = false;
  isActivate_火炮 = false;
  currentDestroyTime = destroyTime;
  elapsedTime = 0;
  // The burst sounds from its second activation on; the one inside its creation stays silent.
  if (isPlaySFXXX && weaponType == WeaponType::weapon_火炮炸开) PlaySFX("Weapon", "玉米炮炮弹爆炸");
}

void WeaponAttackRange::Start() {
  const SOData_WeaponData& table = weaponData ? *weaponData : GameData::Weapons();
  // A type missing from the table keeps the moveSpeed it already has.
  if (const WeaponData* data = table.Find(weaponType)) moveSpeed = data->moveSpeed;
  // Reaches the countdown at the next OnEnable, which copies it; a countdown already running keeps
  // the value it began with.
  destroyTime = 0.2f;
}

void WeaponAttackRange::OnDisable() { isPlaySFXXX = true; }

void WeaponAttackRange::SetWeaponData(int row_, float attack_, std::string_view sortingLayer, int sortingOrder) {
  row = row_;
  attack = attack_;
  if (sortingGroup) {
    sortingGroup->SetSortingLayer(sortingLayer);
    // One above the hero: a hero at order 10 gets its range at 11.
    sortingGroup->SetSortingOrder(sortingOrder + 1);
  }
}

void WeaponAttackRange::SetMoveData_玉米炮(const eng::Transform* target) {
  if (!target) {
    eng::Log::Warning("WeaponAttackRange: the corn shell " + gameObject().name() +
                      " has no target; it keeps its last landing point");
    return;
  }
  // Copies the position, so the shell does not follow an enemy that moves after the shot.
  endPoint = target->position();
}

void WeaponAttackRange::End() { gameObject().SetActive(false); }

void WeaponAttackRange::Update() {
  switch (weaponType) {
    case WeaponType::weapon_Melee_长剑:
      MoveWave();
      break;
    case WeaponType::weapon_LongRange_火铳:
    case WeaponType::weapon_LongRange_豌豆五眼铳:
      MoveStraight(kBulletEndX);
      break;
    case WeaponType::weapon_LongRange_玉米炮:
      MoveCornShell();
      break;
    case WeaponType::weapon_Skill_季沧海:
      MoveStraight(kSkillEndX);
      break;
    default:
      break;
  }
  // No type appears in both switches: a range either travels or expires by time.
  switch (weaponType) {
    case WeaponType::weapon_Melee_拳:
    case WeaponType::weapon_Melee_太刀:
    case WeaponType::weapon_Melee_阔刀:
    case WeaponType::weapon_火炮炸开:
      currentDestroyTime -= gameObject().world().deltaTime();
      if (currentDestroyTime <= 0) End();
      break;
    default:
      break;
  }
}

void WeaponAttackRange::MoveWave() {
  if (!isActivate_长剑) {
    // Recorded in the first tick after activation, since the distance flown is measured from here.
    initialPosition_长剑 = transform().position();
    isActivate_长剑 = true;
  }
  transform().Translate({moveSpeed * gameObject().world().deltaTime(), 0, 0}, eng::Space::Self);
  if (eng::Vec3::Distance(transform().position(), initialPosition_长剑) > maxDistance_长剑) End();
}

void WeaponAttackRange::MoveStraight(float endX) {
  transform().Translate({moveSpeed * gameObject().world().deltaTime(), 0, 0}, eng::Space::Self);
  if (transform().position().x >= endX) End();
}

// Flies along a quadratic curve, with moveSpeed serving as the flight time in seconds rather than
// a speed. From (0, 0) to (4, 0) the control point is (2, 2), so halfway through the shell is at
// (2, 1).
void WeaponAttackRange::MoveCornShell() {
  if (!isActivate_火炮) {
    startPoint = transform().position();
    controlPoint = {(startPoint.x + endPoint.x) * 0.5f, transform().position().y + 2.0f, 0};
    isActivate_火炮 = true;
  }
  elapsedTime += gameObject().world().deltaTime();
  // A flight time of 0 lands at once rather than dividing by zero.
  const float t = moveSpeed > 0 ? eng::Clamp01(elapsedTime / moveSpeed) : 1.0f;
  transform().SetPosition(BezierCurve::QuadraticPoint(startPoint, endPoint, controlPoint, t));
  if (childTransform) {
    // The curve's derivative at t gives the flight direction. In the example above it is (4, 4) at
    // the start, an angle of 45 and a rotation of 135; at the top it is (4, 0), a rotation of 90.
    const float dx = 2 * (1 - t) * (controlPoint.x - startPoint.x) + 2 * t * (endPoint.x - controlPoint.x);
    const float dy = 2 * (1 - t) * (controlPoint.y - startPoint.y) + 2 * t * (endPoint.y - controlPoint.y);
    const float angle = std::atan2(dy, dx) * eng::kRad2Deg;
    childTransform->SetRotation(eng::Quat::FromEulerZ(angle + 90));
  }
  if (t >= 1) {
    elapsedTime = 0;
    End();  // landed without touching an enemy of its row: no burst
  }
}

void WeaponAttackRange::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Enemy")) return;
  if (weaponAttackDetection == WeaponAttackDetection::Multiple)
    MultipleHit(other);
  else
    SingleHit(other);
}

// Damages the first enemy of the range's own row, then ends. An enemy of another row leaves the
// range active.
void WeaponAttackRange::SingleHit(eng::Collider2D& other) {
  Controller_Enemy* enemy = other.gameObject().GetComponent<Controller_Enemy>();
  if (!enemy) {
    eng::Log::Error("WeaponAttackRange: the enemy " + other.gameObject().name() + " has no Controller_Enemy");
    return;
  }
  if (enemy->row != row) return;  // another row's enemy: fly on
  if (weaponType == WeaponType::weapon_LongRange_玉米炮)
    ObjectPoolManager::Release(weaponAttackRange_火炮爆炸物, transform().position());
  enemy->BeHit(attack);
  End();
}

// Hits each enemy at most once per activation, whatever its row. It does not call End, so the
// range goes on until Update ends it.
void WeaponAttackRange::MultipleHit(eng::Collider2D& other) {
  Controller_Enemy* enemy = other.gameObject().GetComponent<Controller_Enemy>();
  if (!enemy || std::find(attackedEnemies.begin(), attackedEnemies.end(), enemy) != attackedEnemies.end()) return;
  attackedEnemies.push_back(enemy);
  enemy->BeHit(attack);
  if (weaponType == WeaponType::weapon_Skill_季沧海) {
    eng::GameObject* fx = ObjectPoolManager::Release(vfx_季沧海, enemy->transform().position());
    if (!fx) return;
    // The effect is drawn one above the range: hero 10, range 11, effect 12. Without a sorting
    // group it gets layer "Default" and order 1.
    if (auto* vfx = fx->GetComponent<Controller_VFX>())
      vfx->SetSorting(sortingGroup ? sortingGroup->sortingLayerName() : std::string_view("Default"),
                      (sortingGroup ? sortingGroup->sortingOrder() : 0) + 1);
  }
}

}  // namespace lh
