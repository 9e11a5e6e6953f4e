#pragma once
// The brain of one zombie: walks left along its row, attacks the first hero of its row it touches
// (two blows in five hit), may carry a blade, is staggered by skills, dies with a score, and ends
// the battle at the game-over line. Enemies are pooled: every per-life value is reset on
// activation, on deactivation or by the entry step at the start of each life.

#include <string>

#include "engine/core/handle.h"
#include "game/data/DataEnums.h"
#include "game/framework/StateMachine_Easy.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
}  // namespace eng

namespace lh {

class Controller_Hero;
class EnemySpineAnimation;
class SOData_EnemyData;
class VoidEventChannel;

class Controller_Enemy : public StateMachine_Easy {
 public:
  EnemyType enemyType = EnemyType::普通僵尸;  // one template per kind
  EnemyWeapon enemyWeaponType = EnemyWeapon::无;
  const SOData_EnemyData* enemyData = nullptr;  // the enemy table (the shared one when left empty)
  std::string enemyName;                        // key of this kind's row
  float enemyHealth = 0;
  float intalieHealth = 0;
  int enemyAttack = 0;
  float enemyAttack_太刀 = 0;
  float enemyAttack_长剑 = 0;
  float enemyAttack_阔刀 = 0;
  float enemyMoveSpeed = 0;
  float enemyInitiaSpeed = 0;
  float enemyChangeSpeed = 0;
  float changeSpeed = 0;
  float initiaSpeed = 0;
  float score = 0;
  float attackScore = 0;
  float weaponHealth = 0;
  eng::Ref<Controller_Hero> controller_Hero;  // the hero being attacked
  int row = 0;
  bool isHaveWeaponEnemy = false;
  float generateProbability_HaveWeapon = 0;  // percent
  float x = 0;                               // last percent roll
  int y = 0;                                 // last blade roll
  bool isInScene = false;
  float stateTime_Reeling = 0;
  EnemySpineAnimation* enemySpineAnimation = nullptr;  // on this object
  VoidEventChannel* eventChannel_GameOver = nullptr;   // set on the template
  bool isPlayEnterSFX = false;
  eng::BoxCollider2D* boxCollider2 = nullptr;  // on this object
  float healthBarLength = 0;

  /// Lowers the health; at or below zero the enemy dies and the score is added (again on every
  /// such hit, also while the death animation plays).
  void BeHit(float damage);
  /// Draws the skeleton on "Zombie_" + row, order 0.
  void SetLayer(int row);
  /// One blow of the attack animation on the held hero.
  void Event_Attack();
  /// Clamps the health to −0.5..full and recomputes `healthBarLength`.
  void UpdateHealthValueImageLenght();
  /// Copies this kind's row of the enemy table.
  void InitializeHeroData();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

 protected:
  void WalkLogic() override;
  void AttackLogic() override;
  void DieLogic() override;
  void ReelingLogic() override;
  void OnState_Enter() override;
  void OnState_Exit() override;

 private:
  /// Prepares a life: walking, its speed and maybe a blade.
  void EntryStep();
  /// Shows the blade of this life and hides the others (`无`: none).
  void ShowBlade(EnemyWeapon blade);
  /// Shows every blade again, as the pooled object rests between lives.
  void ShowAllBlades();
  bool IsGiant() const { return enemyType == EnemyType::巨人僵尸; }
  void SetLoop(bool on);
  void SetAnimationTimeScale(float s);
};

}  // namespace lh
