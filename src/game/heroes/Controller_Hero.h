#pragma once
// The root component of every hero: its numbers from the hero table, its health, the state machine
// (Idle, Attack, Skill, Die) and the animation of each state, damage taken from enemies, the attack
// recomputed on a weapon change, and removal (death or shovel) that frees its cell.

#include <map>
#include <string>

#include "engine/core/handle.h"
#include "game/data/DataEnums.h"
#include "game/framework/StateMachine_Easy.h"
#include "game/heroes/HealthBarInputs.h"

namespace eng {
class BoxCollider2D;
}

namespace lh {

class HeroAttackEvent;
class HealthValueBarController;
class HeroSkillEvent;
class HeroSpineAnimation;
class PlacementGrid;
class SOData_HeroData;
class SOData_WeaponData;

class Controller_Hero : public StateMachine_Easy {
 public:
  /// The hero table and the weapon table (set in the template).
  const SOData_HeroData* cardData = nullptr;
  /// The weapon table, read on every weapon change.
  const SOData_WeaponData* weaponData = nullptr;
  /// The hero's card name ("HeroCard_天海"), also its hero-table row.
  std::string heroName;

  /// Current health.
  float HeroHealth() const { return heroHealth; }
  /// Stores `value` clamped into 0..heroMaxHealth.
  void HeroHealth(float value);

  /// Full health, from the hero row's `health`. A hero at rest sees a change once woken (by
  /// setting the health after it).
  float heroMaxHealth = 0;
  /// Damage of one attack, handed to every attack range the hero spawns.
  float heroAttack = 0;
  /// The skill's strength (its meaning depends on the hero), from the row's `skillValue`.
  float heroSkillValue = 0;
  /// Multiplier of melee weapons (太刀, 长剑, 阔刀).
  float heroeapon_MeleeAttack = 0;
  /// Multiplier of long-range weapons (火铳, 玉米炮).
  float heroWeapon_LongRangeAttack = 0;
  /// Seconds before the first skill use.
  float heroSkillCDInStart = 0;
  /// Seconds between later skill uses.
  float heroSkillCDInPlay = 0;
  /// The hero's row (set by its cell).
  int row = 0;
  /// The current weapon (the template gives the first; weapon cards change it). A change takes
  /// effect through UpdateWeaponData, which also wakes a hero at rest.
  WeaponType weapon = WeaponType::weapon_Melee_拳;
  /// The weapon's reach from the weapon table.
  float attack_Range = 1;
  /// The hero's cell (set by the cell).
  eng::Ref<PlacementGrid> placementGrid;
  /// Sorting layer and order, handed to the hero's attack ranges and skill objects.
  std::string sortingLayer;
  /// Order in the sorting layer (the row).
  int sortingOrder = 0;
  /// 天海's guard stands: BeHit scales the damage by heroSkillValue (set by his skill).
  bool isInSkillTime_天海 = false;
  /// health ÷ maximum × 5, read by the health bar.
  float healthBarLength = 0;
  /// The bar showing it, woken when the length changes (set in the template).
  eng::Ref<HealthValueBarController> healthBar;

  /// An enemy's hit: lowers the health (clamped at 0), enters Die at 0, and plays the low-health
  /// sound once at 30 % or less.
  void BeHit(int damage);
  /// Skin, attack and attack range for the current `weapon` (after a weapon card set it).
  void UpdateWeaponData();
  /// Stores the layer and order and passes them to the skeleton.
  void SetSpineSortingLayer(const std::string& sortingLayer, int sortingOrder);
  /// The attack animation's event: strikes through the hero's attack component.
  virtual void AttackEvent();
  /// The skill animation's event: casts through the hero's skill component.
  virtual void SkillEvent();
  /// A release over the hero: removed if the shovel cursor is active.
  void RemoveHero();
  /// Frees the cell and destroys the hero.
  void DestroyHero();
  /// Clamps the health and recomputes healthBarLength.
  void UpdateHealthValueImageLenght();

  /// Whether the skill component reports its skill ready (false without one).
  bool IsSkillOK() const;
  /// Something the hero acts on changed (its skill became ready): a hero at rest ticks again, in
  /// this frame when its turn is still to come. Idle or attacking with nothing to change, it
  /// rests; every change of its state, health, weapon or pointer wakes it the same way.
  void Rouse() { Wake(); }
  /// The state change, waking a hero at rest when the state changes.
  void ChangeState(State_Easy newState) override;
  bool IsPlayLowHealthSFX() const { return isPlayLowHealthSFX; }

  /// On creation: the sibling components, the hero row, the multiplier maps.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override { Wake(); }
  void OnDisable() override;
  void OnMouseEnter() override {
    isMouseIn = true;
    Wake();
  }
  void OnMouseExit() override {
    isMouseIn = false;
    Wake();
  }

 protected:
  void OnState_Enter() override;
  void OnState_Exit() override;
  void IdleLogic() override;
  void AttackLogic() override;
  void SkillLogic() override;
  void DieLogic() override;

 private:
  void InitializeHeroData();
  void InitializeWenponData();
  /// Plays one of the hero's own sounds ("Enter", "lowHealth"); 白泽 has none.
  void PlayHeroSound(const char* clip) const;
  /// After a tick: whether the next ones would change nothing until something wakes the hero.
  bool AtRest() const;

  float heroHealth = 0;
  std::map<WeaponType, float> meleeMultiplier;
  std::map<WeaponType, float> longRangeMultiplier;
  // The hero's own components, found on creation: they live as long as the hero does.
  HeroSpineAnimation* heroSpineAnimation = nullptr;
  HeroAttackEvent* heroAttackEvent = nullptr;
  eng::BoxCollider2D* heroBoxCollider2D = nullptr;
  HeroSkillEvent* heroSkillEvent = nullptr;
  bool isPlayLowHealthSFX = false;
  bool isMouseIn = false;
  bool skillFromIdle = false;  // the hero (by its name, read on creation) may cast from Idle
  HealthBarInputs barInputs_;
};

}  // namespace lh
