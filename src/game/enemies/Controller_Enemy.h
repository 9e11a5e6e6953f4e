#pragma once
// The brain of one zombie: walks left along its row, attacks the first hero of its row it touches
// (two blows in five hit), may carry a blade, is staggered by skills, dies with a score, and ends
// the battle at the game-over line. Enemies are pooled: every per-life value is reset on
// activation, on deactivation or by the entry step at the start of each life.

#include <string>

#include "engine/core/handle.h"
#include "game/data/DataEnums.h"
#include "game/framework/StateMachine_Easy.h"
#include "game/heroes/HealthBarInputs.h"

namespace eng {
class BoxCollider2D;
class Collider2D;
}  // namespace eng

namespace lh {

class Controller_Hero;
class EnemySpineAnimation;
class HealthValueBarController;
class SOData_EnemyData;
class VoidEventChannel;

class Controller_Enemy : public StateMachine_Easy {
 public:
  /// The zombie kind; set on the template (one template per kind).
  EnemyType enemyType = EnemyType::普通僵尸;
  /// The blade carried in this life (`无`: none); drawn at the start of each life.
  EnemyWeapon enemyWeaponType = EnemyWeapon::无;
  /// The enemy table (the shared one when left empty).
  const SOData_EnemyData* enemyData = nullptr;
  /// Key of this kind's row in the enemy table ("普通僵尸"); set on the template.
  std::string enemyName;
  /// Current health.
  float enemyHealth = 0;
  /// Full health ("intalie": initial), from the row's `health`.
  float intalieHealth = 0;
  /// Damage of one unarmed blow.
  int enemyAttack = 0;
  /// Damage of one blow with a 太刀.
  float enemyAttack_太刀 = 0;
  /// Damage of one blow with a 长剑.
  float enemyAttack_长剑 = 0;
  /// Damage of one blow with a 阔刀.
  float enemyAttack_阔刀 = 0;
  /// Current walking speed in world units per second.
  float enemyMoveSpeed = 0;
  /// Walking speed of this life, restored when a stagger ends.
  float enemyInitiaSpeed = 0;
  /// Upper bound of the random speed addition, from the row's `changeSpeed`.
  float enemyChangeSpeed = 0;
  /// The random speed addition last drawn.
  float changeSpeed = 0;
  /// Base speed: the row's `moveSpeed` × 0.1.
  float initiaSpeed = 0;
  /// Score for a kill while unarmed.
  float score = 0;
  /// Score for a kill while carrying a blade.
  float attackScore = 0;
  /// The row's `weaponHealth`; copied, but no rule uses it.
  float weaponHealth = 0;
  /// The hero being attacked; empty when none.
  eng::Ref<Controller_Hero> controller_Hero;
  /// Lawn row, from 0; set by the wave manager.
  int row = 0;
  /// This spawn may carry a blade; set by the wave manager.
  bool isHaveWeaponEnemy = false;
  /// Percent chance that a spawn allowed a blade gets one; set by the wave manager.
  float generateProbability_HaveWeapon = 0;
  /// The last percent roll (0 to 99).
  float x = 0;
  /// The last blade roll (0 太刀, 1 长剑, 2 阔刀).
  int y = 0;
  /// The entry step of the current life has run.
  bool isInScene = false;
  /// Seconds spent in the current stagger.
  float stateTime_Reeling = 0;
  /// The animation component on this object.
  EnemySpineAnimation* enemySpineAnimation = nullptr;
  /// The game-over channel, broadcast at the game-over line; set on the template.
  VoidEventChannel* eventChannel_GameOver = nullptr;
  /// Roll for an entry sound at the next activation; set on every deactivation.
  bool isPlayEnterSFX = false;
  /// The trigger collider on this object.
  eng::BoxCollider2D* boxCollider2 = nullptr;
  /// Health-bar length: 5 at full health, 0 (or just below) at none.
  float healthBarLength = 0;
  /// The bar showing it, woken when the length changes (set in the template).
  eng::Ref<HealthValueBarController> healthBar;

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

  HealthBarInputs barInputs_;
};

}  // namespace lh
