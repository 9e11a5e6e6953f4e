#include "game/enemies/Controller_Enemy.h"
#include "game/heroes/HealthValueBarController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider2d.h"
#include "game/battle/GameManager.h"
#include "game/data/GameData.h"
#include "game/enemies/EnemySpineAnimation.h"
#include "game/framework/EventChannels.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {

namespace {

// The giant has no slot per blade. Its own weapon (slot and attachment "巨人僵尸/僵尸武器") is what
// it holds unarmed and with a 太刀; the broad blade "阔刀" in slot "阔刀2" stands for the 长剑 and the 阔刀.
constexpr std::string_view kGiantWeaponSlot = "巨人僵尸/僵尸武器";
constexpr std::string_view kGiantBladeSlot = "阔刀2";
constexpr std::string_view kBroadBlade = "阔刀";

void SetGiantSlots(eng::SkeletonAnimation* skeleton, bool ownWeapon, bool broadBlade) {
  if (!skeleton) return;
  skeleton->skeleton().SetAttachment(kGiantBladeSlot, broadBlade ? kBroadBlade : std::string_view{});
  skeleton->skeleton().SetAttachment(kGiantWeaponSlot, ownWeapon ? kGiantWeaponSlot : std::string_view{});
}

/// The battle score plus a kill's points, the points' fraction dropped as before; at the ends of
/// the score's range it stays there (a long battle, or an odd table, must not overflow it).
int AddScore(int score, float points) {
  const double sum = static_cast<double>(score) + std::trunc(static_cast<double>(std::isnan(points) ? 0.0f : points));
  return static_cast<int>(std::clamp(sum, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

void Controller_Enemy::Awake() {
  enemySpineAnimation = GetComponent<EnemySpineAnimation>();
  boxCollider2 = GetComponent<eng::BoxCollider2D>();
}

void Controller_Enemy::OnEnable() {
  // Every activation of every pooled copy: a line for whoever debugs the speeds, not for the console.
  if (eng::Log::Enabled(eng::LogLevel::Debug))
    eng::Log::Debug(enemyName + " initiaSpeed " + std::to_string(initiaSpeed));
  enemyWeaponType = EnemyWeapon::无;
  if (isPlayEnterSFX) {
    static constexpr const char* kEnter[] = {"Enter1", "Enter2", "Enter3", "Enter4"};
    const int r = eng::Random::Range(0, 20);
    if (r >= 0 && r < 4) PlaySFX("Enemy", kEnter[r]);
    isPlayEnterSFX = false;
  }
  enemyHealth = intalieHealth;
  if (boxCollider2) boxCollider2->SetEnabled(true);
}

void Controller_Enemy::Start() {
  StateMachine_Easy::Start();  // Initialize_State
  InitializeHeroData();
  changeSpeed = eng::Random::Range(0.0f, enemyChangeSpeed);
  const float m = enemyMoveSpeed;
  enemyInitiaSpeed = m;
  initiaSpeed = m;
  enemyMoveSpeed = changeSpeed + m + m;
  ChangeState(State_Easy::Walk);
}

void Controller_Enemy::InitializeHeroData() {
  const SOData_EnemyData& table = enemyData ? *enemyData : GameData::Enemies();
  const EnemyData* data = table.Find(enemyName);
  if (!data) {
    // The enemy keeps zero health, speed and attack: it creeps at the minimum speed and dies at once.
    eng::Log::Warning("Controller_Enemy: the enemy table has no row named '" + enemyName + "'");
    return;
  }
  enemyHealth = static_cast<float>(data->health);
  intalieHealth = static_cast<float>(data->health);
  enemyAttack = data->attack;
  enemyAttack_太刀 = data->attack_太刀;
  enemyAttack_长剑 = data->attack_长剑;
  enemyAttack_阔刀 = data->attack_阔刀;
  score = data->score;
  attackScore = data->attackScore;
  weaponHealth = data->weaponHealth;
  enemyMoveSpeed = data->moveSpeed * 0.1f;
  enemyChangeSpeed = data->changeSpeed;
}

void Controller_Enemy::Update() {
  // Each life is prepared at the start of its first tick, after the activation that began it and
  // the wave manager's settings, and before any state logic (a re-used enemy still reads Die).
  if (!isInScene) EntryStep();
  StateMachine_Easy::Update();
  // The death animation ended and the enemy went back to its pool: nothing more this life.
  if (!gameObject().activeInHierarchy()) return;
  UpdateHealthValueImageLenght();
  if (state != State_Easy::Reeling && enemyMoveSpeed < 0.1f) enemyMoveSpeed = 0.1f;
}

void Controller_Enemy::EntryStep() {
  state = State_Easy::Walk;
  if (enemySpineAnimation) enemySpineAnimation->PlayAnimaton_Move(enemyType);
  SetLoop(true);
  changeSpeed = eng::Random::Range(0.0f, enemyChangeSpeed);
  enemyMoveSpeed = enemyMoveSpeed + (changeSpeed + initiaSpeed);
  enemyInitiaSpeed = enemyMoveSpeed;

  if (isHaveWeaponEnemy) {
    x = static_cast<float>(eng::Random::Range(0, 100));
    if (generateProbability_HaveWeapon > x) {
      y = eng::Random::Range(0, 3);
      enemyWeaponType = y == 0 ? EnemyWeapon::太刀 : (y == 1 ? EnemyWeapon::长剑 : EnemyWeapon::阔刀);
      ShowBlade(enemyWeaponType);
    }
  }
  if (enemyWeaponType == EnemyWeapon::无) ShowBlade(EnemyWeapon::无);
  isInScene = true;
}

void Controller_Enemy::ShowBlade(EnemyWeapon blade) {
  if (IsGiant()) {
    const bool broad = blade == EnemyWeapon::长剑 || blade == EnemyWeapon::阔刀;
    SetGiantSlots(enemySpineAnimation ? enemySpineAnimation->skeletonAnimation : nullptr, !broad, broad);
  } else if (enemySpineAnimation) {
    if (blade == EnemyWeapon::无)
      enemySpineAnimation->DeactivateAllWeaponSlots();
    else
      enemySpineAnimation->DeactivateAllWeaponSlots_WWW(blade);
  }
}

void Controller_Enemy::ShowAllBlades() {
  if (IsGiant())
    SetGiantSlots(enemySpineAnimation ? enemySpineAnimation->skeletonAnimation : nullptr, true, true);
  else if (enemySpineAnimation)
    enemySpineAnimation->ActivateAllWeaponSlots();
}

void Controller_Enemy::UpdateHealthValueImageLenght() {
  // Nothing changed since the last update: the clamp and the length would come out the same (a
  // full health below the clamp's floor makes the clamp swing between its ends, so it runs).
  if (intalieHealth >= -0.5f && barInputs_.Same(enemyHealth, intalieHealth, healthBarLength)) return;
  enemyHealth = eng::Clamp(enemyHealth, -0.5f, intalieHealth);
  const float before = healthBarLength;
  healthBarLength = intalieHealth > 0 ? enemyHealth / intalieHealth * 5.0f : 0.0f;  // no row: no bar
  barInputs_.Keep(enemyHealth, intalieHealth, healthBarLength);
  if (healthBarLength != before)
    if (HealthValueBarController* bar = healthBar.Get()) bar->HealthChanged();
}

void Controller_Enemy::OnDisable() {
  ShowAllBlades();
  isInScene = false;
  isPlayEnterSFX = true;
  enemyHealth = intalieHealth;
  enemyMoveSpeed = 0;
}

void Controller_Enemy::SetLoop(bool on) {
  if (enemySpineAnimation && enemySpineAnimation->skeletonAnimation) enemySpineAnimation->skeletonAnimation->loop = on;
}

void Controller_Enemy::SetAnimationTimeScale(float s) {
  if (enemySpineAnimation && enemySpineAnimation->skeletonAnimation)
    enemySpineAnimation->skeletonAnimation->timeScale = s;
}

void Controller_Enemy::WalkLogic() {
  transform().Translate({-enemyMoveSpeed * gameObject().world().deltaTime(), 0, 0}, eng::Space::Self);
  if (enemySpineAnimation) enemySpineAnimation->PlayAnimaton_Move(enemyType);
}

void Controller_Enemy::AttackLogic() {
  if (enemySpineAnimation) {
    if (enemyWeaponType != EnemyWeapon::无) {
      if (enemySpineAnimation->skeletonAnimation)
        enemySpineAnimation->skeletonAnimation->AnimationName(enemySpineAnimation->animation_Weapon);
    } else {
      enemySpineAnimation->PlayAnimaton_Attack(enemyType);
    }
  }
  if (!controller_Hero) ChangeState(State_Easy::Walk);
}

void Controller_Enemy::DieLogic() {
  if (enemySpineAnimation) enemySpineAnimation->PlayAnimaton_Die();
  if (enemySpineAnimation && enemySpineAnimation->SpineAnimationIsComplete()) {
    if (boxCollider2) boxCollider2->SetEnabled(false);
    PlaySFX("Enemy", "Die");
    gameObject().SetActive(false);
  }
}

void Controller_Enemy::ReelingLogic() {
  stateTime_Reeling += gameObject().world().deltaTime();
  if (stateTime_Reeling >= 3.0f) ChangeState(State_Easy::Attack);
}

void Controller_Enemy::OnState_Enter() {
  isChangingState = false;
  switch (state) {
    case State_Easy::Idle:
    case State_Easy::Walk:
    case State_Easy::Attack:
      SetLoop(true);
      break;
    case State_Easy::Reeling:
      enemyMoveSpeed = 0;
      stateTime_Reeling = 0;
      SetAnimationTimeScale(0);
      break;
    default:
      break;
  }
}

void Controller_Enemy::OnState_Exit() {
  isChangingState = true;
  switch (state) {
    case State_Easy::Idle:
    case State_Easy::Walk:
    case State_Easy::Attack:
      SetLoop(false);
      break;
    case State_Easy::Reeling:
      enemyMoveSpeed = enemyInitiaSpeed;
      SetAnimationTimeScale(1);
      break;
    default:
      break;
  }
}

void Controller_Enemy::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::GameObject& go = other.gameObject();
  if (go.CompareTag("Hero")) {
    Controller_Hero* hero = go.GetComponent<Controller_Hero>();
    if (hero && hero->row == row) {
      controller_Hero.Reset(hero);
      ChangeState(State_Easy::Attack);
    }
  }
  if (go.CompareTag("GameOver")) {
    if (GameManager* gm = GameManager::Instance()) gm->isGameOver = true;
    if (eventChannel_GameOver) eventChannel_GameOver->Broadcast();
  }
}

void Controller_Enemy::OnTriggerExit2D(eng::Collider2D& other) {
  eng::GameObject& go = other.gameObject();
  if (!go.CompareTag("Hero")) return;
  Controller_Hero* hero = go.GetComponent<Controller_Hero>();
  if (!hero || hero->row != row) return;
  controller_Hero.Reset();
  if (state != State_Easy::Reeling) ChangeState(State_Easy::Walk);
}

void Controller_Enemy::Event_Attack() {
  if (IsGiant()) PlaySFX("Enemy", "巨人叫");
  Controller_Hero* hero = controller_Hero.Get();
  if (!hero) {
    ChangeState(State_Easy::Walk);
    return;
  }
  if (eng::Random::Range(0, 5) > 1) return;  // two blows in five hit
  switch (enemyWeaponType) {
    case EnemyWeapon::无:
      hero->BeHit(enemyAttack);
      PlaySFX("Enemy", "Attack");
      break;
    case EnemyWeapon::太刀:
      hero->BeHit(static_cast<int>(enemyAttack_太刀));
      PlaySFX("Weapon", "太刀");
      break;
    case EnemyWeapon::长剑:
      hero->BeHit(static_cast<int>(enemyAttack_长剑));
      PlaySFX("Weapon", "长剑");
      break;
    case EnemyWeapon::阔刀:
      hero->BeHit(static_cast<int>(enemyAttack_阔刀));
      PlaySFX("Weapon", "阔刀");
      break;
  }
}

void Controller_Enemy::BeHit(float damage) {
  enemyHealth -= damage;
  if (enemyHealth <= 0) {
    ChangeState(State_Easy::Die);
    if (GameManager* gm = GameManager::Instance())
      gm->gameScore = AddScore(gm->gameScore, enemyWeaponType != EnemyWeapon::无 ? attackScore : score);
  }
}

void Controller_Enemy::SetLayer(int row) {
  if (enemySpineAnimation) enemySpineAnimation->SetSpineSortingLayer("Zombie_" + std::to_string(row), 0);
}

}  // namespace lh
