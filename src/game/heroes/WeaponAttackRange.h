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

  WeaponType weaponType = WeaponType::weapon_Melee_拳;  // template
  const SOData_WeaponData* weaponData = nullptr;  // template (the shared table when empty)
  WeaponAttackDetection weaponAttackDetection = WeaponAttackDetection::Single;  // template
  int row = 0;
  float attack = 0;
  float currentDestroyTime = 0;
  float destroyTime = 0.2f;  // the template's value serves a fresh copy's first use only
  float moveSpeed = 0;       // units per second; the corn shell's flight time in seconds
  /// Enemies hit in this use (Multiple); emptied on every activation, never reallocated.
  std::vector<Controller_Enemy*> attackedEnemies;
  eng::Vec3 initialPosition_长剑{};
  bool isActivate_长剑 = false;
  float maxDistance_长剑 = 2;
  const eng::Prefab* weaponAttackRange_火炮爆炸物 = nullptr;  // the corn shell's burst (template)
  eng::Transform* childTransform = nullptr;                  // the corn shell's picture (template)
  float progress = 0;
  bool isActivate_火炮 = false;
  eng::Vec3 startPoint{}, endPoint{}, controlPoint{};
  float elapsedTime = 0;
  const eng::Prefab* vfx_季沧海 = nullptr;  // the mark on each enemy the skill projectile hits (template)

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
