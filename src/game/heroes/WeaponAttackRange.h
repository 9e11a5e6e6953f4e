#pragma once
// What actually deals a hero's damage: a short melee blow, the long sword's wave, a bullet, the
// corn shell flying its arc (and its burst), or the 季沧海 skill projectile. One class configured
// per template; copies come from the pool and go back by deactivating themselves.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/data/DataEnums.h"

namespace eng {
class Collider2D;
class Prefab;
class SortingGroup;
class Transform;
}  // namespace eng

namespace lh {

class Controller_Enemy;
class SOData_WeaponData;

class WeaponAttackRange : public eng::Component {
 public:
  enum class WeaponAttackDetection : int {
    Single = 0,    ///< hits the first enemy of its own row, then ends
    Multiple = 1,  ///< hits every enemy it touches once, in any row, until its time or path ends
  };

  /// The weapon this range belongs to; its weapon-table row (set in the template).
  WeaponType weaponType = WeaponType::weapon_Melee_拳;
  /// The weapon table (the shared one when left empty).
  const SOData_WeaponData* weaponData = nullptr;
  /// One hit in its row, or every enemy it touches (set in the template).
  WeaponAttackDetection weaponAttackDetection = WeaponAttackDetection::Single;
  /// The firing hero's row.
  int row = 0;
  /// Damage of a hit: the firing hero's `heroAttack`.
  float attack = 0;
  /// Seconds left before a blow (fist, 太刀, 阔刀, burst) ends.
  float currentDestroyTime = 0;
  /// How long a blow lasts; the template's value serves a fresh copy's first use only.
  float destroyTime = 0.2f;
  /// Speed in units per second, from the weapon row; the corn shell's flight time in seconds.
  float moveSpeed = 0;
  /// Enemies hit in this use (Multiple); emptied on every activation, never reallocated.
  std::vector<Controller_Enemy*> attackedEnemies;
  /// Where the 长剑's wave started.
  eng::Vec3 initialPosition_长剑{};
  /// The 长剑's wave has noted its start in this use.
  bool isActivate_长剑 = false;
  /// How far the 长剑's wave travels before it ends.
  float maxDistance_长剑 = 2;
  /// The corn shell's burst (火炮爆炸物), released where it lands (set in the template).
  const eng::Prefab* weaponAttackRange_火炮爆炸物 = nullptr;
  /// The corn shell's picture, turned along its path (set in the template).
  eng::Transform* childTransform = nullptr;
  /// No rule reads or writes it; the corn shell's flight counts `elapsedTime`.
  float progress = 0;
  /// The corn shell has noted its start and its arc in this use.
  bool isActivate_火炮 = false;
  /// The corn shell's arc: start, landing point and the control point above their middle.
  eng::Vec3 startPoint{}, endPoint{}, controlPoint{};
  /// Seconds the corn shell has flown.
  float elapsedTime = 0;
  /// The mark on each enemy the 季沧海 skill projectile hits (set in the template).
  const eng::Prefab* vfx_季沧海 = nullptr;

  /// The firing hero's row and damage; drawn one order above the hero.
  void SetWeaponData(int row, float attack, std::string_view sortingLayer, int sortingOrder);
  /// The corn shell lands where `endPoint` stands now.
  void SetMoveData_玉米炮(const eng::Transform* endPoint);

  bool IsPlaySFXXX() const { return isPlaySFXXX; }
  eng::SortingGroup* SortingGroup() const { return sortingGroup; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

 private:
  void MoveWave();
  void MoveStraight(float endX);
  void MoveCornShell();
  void SingleHit(eng::Collider2D& other);
  void MultipleHit(eng::Collider2D& other);
  void End();

  eng::SortingGroup* sortingGroup = nullptr;  // on this object
  bool isPlaySFXXX = false;
};

}  // namespace lh
