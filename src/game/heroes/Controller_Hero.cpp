/*
 * Runs a hero from its table row to its removal. Awake finds the sibling components and loads the
 * numbers, and each tick then runs the current state's logic, refreshes the health bar's length
 * and puts the hero to sleep if nothing is left to do. Since a sleeping hero does not tick,
 * whatever changes its state, health, weapon or pointer must wake it. Attacks and casts are passed
 * on to the sibling components, while hits come in through BeHit. Death and the shovel both end in
 * DestroyHero, which frees the cell.
 */
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/HealthValueBarController.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "game/battle/GameManager.h"
#include "game/cards/PlacementGrid.h"
#include "game/cards/RemoveHero.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/data/Weapon/SOData_WeaponData.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/HeroAttackEvent.h"
#include "game/heroes/HeroSpineAnimation.h"
#include "game/skills/HeroSkillEvent.h"

namespace lh {
namespace {

/// The hero's own sound list, or nullptr for 白泽, who has none.
const char* SoundListOf(const std::string& heroName) {
  // The match is on the exact card name, and any name not listed here leaves the hero silent.
  if (heroName == "HeroCard_季沧海") return "Hero_季沧海";
  if (heroName == "HeroCard_天海") return "Hero_天海";
  if (heroName == "HeroCard_胡桃") return "Hero_胡桃";
  if (heroName == "HeroCard_宁红夜") return "Hero_宁红夜";
  return nullptr;
}

constexpr float kLowHealthShare = 0.3f;
constexpr float kHealthBarFull = 5.0f;

}  // namespace

void Controller_Hero::HeroHealth(float value) {
  // The inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds in
  // order.
  heroHealth = std::clamp(value, 0.0f, std::max(0.0f, heroMaxHealth));
  Wake();
}

bool Controller_Hero::IsSkillOK() const {
  const HeroSkillEvent* skill = heroSkillEvent;
  return skill && skill->isSkillOK;  // a hero without a skill component never casts
}

void Controller_Hero::Awake() {
  heroAttackEvent = GetComponent<HeroAttackEvent>();
  heroBoxCollider2D = GetComponent<eng::BoxCollider2D>();
  heroSkillEvent = GetComponent<HeroSkillEvent>();
  heroSpineAnimation = GetComponent<HeroSpineAnimation>();
  // 天海 starts the skill only from Attack.
  skillFromIdle = heroName == "HeroCard_胡桃" || heroName == "HeroCard_宁红夜" || heroName == "HeroCard_季沧海" ||
                  heroName == "HeroCard_白泽";
  // The hero row must be read first, because the weapon maps copy the multipliers it sets.
  InitializeHeroData();
  InitializeWenponData();
}

void Controller_Hero::InitializeHeroData() {
  const HeroData* data = cardData ? cardData->Find(heroName) : nullptr;
  // Without a row the numbers stay as they were; a maximum left at 0 then clamps the health to 0
  // as well.
  if (!data) return;
  heroHealth = heroMaxHealth = static_cast<float>(data->health);
  heroAttack = static_cast<float>(data->attack);
  heroSkillValue = data->skillValue;
  heroeapon_MeleeAttack = data->weapon_MeleeAttack;
  heroWeapon_LongRangeAttack = data->weapon_LongRangeAttack;
  heroSkillCDInStart = data->skillCDInStart;
  heroSkillCDInPlay = data->skillCDInPlay;
}

void Controller_Hero::InitializeWenponData() {
  // The maps hold copies, so a later change to the multiplier fields does not reach them until
  // this runs again. Weapons in neither map, such as 拳, get no multiplier.
  meleeMultiplier = {{WeaponType::weapon_Melee_太刀, heroeapon_MeleeAttack},
                     {WeaponType::weapon_Melee_长剑, heroeapon_MeleeAttack},
                     {WeaponType::weapon_Melee_阔刀, heroeapon_MeleeAttack}};
  longRangeMultiplier = {{WeaponType::weapon_LongRange_火铳, heroWeapon_LongRangeAttack},
                         {WeaponType::weapon_LongRange_玉米炮, heroWeapon_LongRangeAttack}};
}

void Controller_Hero::PlayHeroSound(const char* clip) const {
  const char* list = SoundListOf(heroName);
  if (!list) return;
  PlaySFX(list, clip);
}

void Controller_Hero::Start() {
  StateMachine_Easy::Start();  // Initialize_State
  ChangeState(State_Easy::Idle);
  PlayHeroSound("Enter");
}

void Controller_Hero::Update() {
  StateMachine_Easy::Update();
  UpdateHealthValueImageLenght();
  if (isMouseIn && eng::Input::GetMouseButtonUp(0)) RemoveHero();
  // This comes last because the steps above can wake the hero, by a state change or by storing the
  // health, and sleep must be decided on the state they leave behind.
  if (AtRest()) Sleep();
}

bool Controller_Hero::AtRest() const {
  // Idle or attacking, its animation playing, no cast wanted and the pointer away: the next ticks
  // would ask for the animation that plays and find the health as it is. The skill must be one
  // that wakes the hero when it becomes ready (its own cycle runs).
  if (state != State_Easy::Idle && state != State_Easy::Attack) return false;
  // With the pointer over it the hero has to keep ticking, as Update looks for the mouse release
  // itself.
  if (isMouseIn || IsSkillOK()) return false;
  // A skill that does not wake its hero can only be noticed by asking it on each tick.
  if (heroSkillEvent && !heroSkillEvent->WakesItsHero()) return false;
  HeroSpineAnimation* anim = heroSpineAnimation;
  return anim &&
         anim->Plays(state == State_Easy::Idle ? HeroSpineAnimation::Look::Idle : HeroSpineAnimation::Look::Attack,
                     weapon);
}

void Controller_Hero::ChangeState(State_Easy newState) {
  const State_Easy before = state;
  StateMachine_Easy::ChangeState(newState);
  // A change that the base refused leaves the state as it was and wakes nobody.
  if (state != before) Wake();
}

void Controller_Hero::UpdateHealthValueImageLenght() {
  // The same health and maximum as at the last update, and the length still as it left it: the
  // clamp and the length would come out the same again.
  if (barInputs_.Same(heroHealth, heroMaxHealth, healthBarLength)) return;
  // Health or maximum may have been changed since the last tick, so the health is clamped again
  // before the division.
  HeroHealth(heroHealth);
  // A hero without a table row has no maximum: its bar shows empty rather than 0 ÷ 0.
  const float before = healthBarLength;
  // Health 60 of 200 gives 0.3 × 5 = 1.5.
  healthBarLength = heroMaxHealth > 0 ? heroHealth / heroMaxHealth * kHealthBarFull : 0.0f;
  // Kept after the clamp, so that the next tick compares with the values actually stored.
  barInputs_.Keep(heroHealth, heroMaxHealth, healthBarLength);
  if (healthBarLength != before)
    if (HealthValueBarController* bar = healthBar.Get()) bar->HealthChanged();
}

// A hero that is enabled again can play its low-health sound once more.
void Controller_Hero::OnDisable() { isPlayLowHealthSFX = false; }

void Controller_Hero::OnState_Enter() {
  // If the flag stayed set, ChangeState would drop every later change, even the one to Die.
  isChangingState = false;
  if (state == State_Easy::Idle || state == State_Easy::Attack)
    if (HeroSpineAnimation* anim = heroSpineAnimation) anim->SetAnimationLoop(true);
}

void Controller_Hero::OnState_Exit() {
  isChangingState = true;
  // The state is still the one being left here. Looping ends with it, as SkillLogic and DieLogic
  // wait for their animation to complete.
  if (state == State_Easy::Idle || state == State_Easy::Attack)
    if (HeroSpineAnimation* anim = heroSpineAnimation) anim->SetAnimationLoop(false);
}

void Controller_Hero::IdleLogic() {
  if (HeroSpineAnimation* anim = heroSpineAnimation) anim->PlayAnimation_Idle(weapon);
  if (skillFromIdle && IsSkillOK()) ChangeState(State_Easy::Skill);
}

void Controller_Hero::AttackLogic() {
  if (HeroSpineAnimation* anim = heroSpineAnimation) anim->PlayAnimaton_Attack(weapon);
  if (IsSkillOK()) ChangeState(State_Easy::Skill);
}

void Controller_Hero::SkillLogic() {
  HeroSpineAnimation* anim = heroSpineAnimation;
  if (!anim) return;
  anim->PlayAnimaton_Skill(weapon);
  // The skill ends in Idle even when it was cast from Attack.
  if (anim->SpineAnimationIsComplete()) ChangeState(State_Easy::Idle);
}

void Controller_Hero::DieLogic() {
  HeroSpineAnimation* anim = heroSpineAnimation;
  if (anim) anim->PlayAnimaton_Die(weapon);
  // Enemies lose contact and the pointer no longer reaches a dying hero.
  if (eng::BoxCollider2D* box = heroBoxCollider2D) box->SetEnabled(false);
  // The hero stays until the death animation has ended; without an animation component it goes at
  // once.
  if (!anim || anim->SpineAnimationIsComplete()) DestroyHero();
}

void Controller_Hero::BeHit(int damage) {
  Wake();
  float d = static_cast<float>(damage);
  // With heroSkillValue 0.5, a hit of 20 takes only 10 while the guard stands.
  if (heroName == "HeroCard_天海" && isInSkillTime_天海) d = heroSkillValue * d;
  heroHealth = std::clamp(heroHealth - d, 0.0f, std::max(0.0f, heroMaxHealth));
  // Further hits on a dying hero come here too, but the base drops a change out of Die.
  if (heroHealth <= 0) ChangeState(State_Easy::Die);
  // With a maximum of 100, a hit from 35 down to 25 plays the sound and the next hit does not. A
  // single deadly blow plays it as well.
  if (heroHealth <= kLowHealthShare * heroMaxHealth && !isPlayLowHealthSFX) {
    PlayHeroSound("lowHealth");
    isPlayLowHealthSFX = true;
  }
}

void Controller_Hero::UpdateWeaponData() {
  Wake();  // the weapon's animations from the next tick on
  const WeaponData* data = weaponData ? weaponData->Find(weapon) : nullptr;
  // A weapon without a table row leaves skin, attack and range as they were.
  if (!data) return;
  if (HeroSpineAnimation* anim = heroSpineAnimation) anim->SwicthSkin(weapon);
  // Starting from the table value keeps multipliers from piling up over several weapon changes.
  // Attack 20 with a melee multiplier of 1.5 gives 30 each time. No weapon is in both maps, so at
  // most one multiplier applies.
  heroAttack = static_cast<float>(data->attack);
  if (auto it = meleeMultiplier.find(weapon); it != meleeMultiplier.end()) heroAttack *= it->second;
  if (auto it = longRangeMultiplier.find(weapon); it != longRangeMultiplier.end()) heroAttack *= it->second;
  attack_Range = data->attackRange;
}

void Controller_Hero::SetSpineSortingLayer(const std::string& layer, int order) {
  sortingLayer = layer;
  sortingOrder = order;
  if (HeroSpineAnimation* anim = heroSpineAnimation) anim->SetSpineSortingLayer(layer, order);
}

void Controller_Hero::AttackEvent() {
  if (HeroAttackEvent* attack = heroAttackEvent) attack->AttackEvent();
}

void Controller_Hero::SkillEvent() {
  if (HeroSkillEvent* skill = heroSkillEvent) skill->TriggerHeroSkill();
}

void Controller_Hero::RemoveHero() {
  GameManager* gm = GameManager::Instance();
  // The lh:: is needed because inside this class RemoveHero names the method, not the component.
  lh::RemoveHero* shovel = gm ? gm->removeHero.Get() : nullptr;
  if (shovel && shovel->gameObject().activeInHierarchy()) DestroyHero();
}

void Controller_Hero::DestroyHero() {
  // The cell has to be marked free here, or it would still count as occupied after the hero is
  // gone.
  if (PlacementGrid* cell = placementGrid.Get()) cell->isPlacement = false;
  gameObject().world().Destroy(&gameObject());
}

}  // namespace lh
