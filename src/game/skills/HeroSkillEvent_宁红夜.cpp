#include "game/skills/HeroSkillEvent_宁红夜.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"

namespace lh {

namespace {

// Room for every enemy a skill meets, so that a battle frame allocates nothing.
constexpr std::size_t kListCapacity = 32;

}  // namespace

void HeroSkillEvent_宁红夜::Awake() {
  HeroSkillEvent::Awake();
  enemies_NineSquareGrid.reserve(kListCapacity);
  enemies_StraightLine.reserve(kListCapacity);
  boxHits_.reserve(kListCapacity);
  lineHits_.reserve(kListCapacity);
}

void HeroSkillEvent_宁红夜::AddOnce(std::vector<eng::Ref<Controller_Enemy>>& list, eng::GameObject& object) {
  Controller_Enemy* enemy = object.GetComponent<Controller_Enemy>();
  if (!enemy) return;
  const bool listed =
      std::any_of(list.begin(), list.end(), [enemy](const eng::Ref<Controller_Enemy>& e) { return e.Get() == enemy; });
  if (!listed) list.emplace_back(enemy);
}

void HeroSkillEvent_宁红夜::ForgetPooled(std::vector<eng::Ref<Controller_Enemy>>& list) {
  std::erase_if(list, [](const eng::Ref<Controller_Enemy>& e) {
    const Controller_Enemy* enemy = e.Get();
    return !enemy || !enemy->gameObject().activeInHierarchy();
  });
}

void HeroSkillEvent_宁红夜::InSkillRaycastDetection() { NineSquareGridDetection(); }

void HeroSkillEvent_宁红夜::NineSquareGridDetection() {
  const eng::Vec3 p = transform().position();
  eng::Physics2D::OverlapBoxAll(p.xy(), {kGridWidth, kGridHeight}, 0, targetLayer, boxHits_);
  // The list is kept between ticks: an enemy that passed through the box stays a target.
  ForgetPooled(enemies_NineSquareGrid);
  for (eng::Collider2D* c : boxHits_) AddOnce(enemies_NineSquareGrid, c->gameObject());
  isSkillOK = !enemies_NineSquareGrid.empty();
}

void HeroSkillEvent_宁红夜::StraightLineDetection() {
  const eng::Vec3 p = transform().position();
  eng::Physics2D::RaycastAll(p.xy(), {1, 0}, rayDistance, targetLayer, lineHits_);
  ForgetPooled(enemies_StraightLine);
  for (const eng::RaycastHit2D& hit : lineHits_)
    if (hit.gameObject) AddOnce(enemies_StraightLine, *hit.gameObject);
}

void HeroSkillEvent_宁红夜::TriggerHeroSkill() {
  HeroSkillEvent::TriggerHeroSkill();
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* range = skillRange.Get()) range->SetActive(true);
  EndSkill_宁红夜(kSkillSeconds);
}

void HeroSkillEvent_宁红夜::InSkillTime() {
  StraightLineDetection();
  const float dt = eng::Time::deltaTime();
  // Damage first: at the first tick of a cast the targets are not staggered yet.
  currentSkillTime_宁红夜 += dt;
  if (currentSkillTime_宁红夜 >= kDamageInterval) {
    for (const eng::Ref<Controller_Enemy>& ref : enemies_StraightLine) {
      Controller_Enemy* enemy = ref.Get();
      if (!enemy || enemy->state != State_Easy::Reeling) continue;
      enemy->BeHit(skillValue);
      ObjectPoolManager::Release(skillHit, enemy->transform().position());
    }
    currentSkillTime_宁红夜 = 0;
  }
  ForgetPooled(enemies_NineSquareGrid);
  for (const eng::Ref<Controller_Enemy>& ref : enemies_NineSquareGrid) {
    Controller_Enemy* enemy = ref.Get();
    if (!enemy) continue;
    enemy->ChangeState(State_Easy::Reeling);
    // A mark per target per tick; none while the game stands still (paused or over), when marks
    // would pile up without ever ending.
    if (dt > 0) ObjectPoolManager::Release(skill, enemy->transform().position());
  }
}

void HeroSkillEvent_宁红夜::EndSkill_宁红夜(float time) {
  Invoke(
      [this] {
        enemies_NineSquareGrid.clear();
        enemies_StraightLine.clear();
        if (eng::GameObject* range = skillRange.Get()) range->SetActive(false);
        skillState = SkillState::InCD;
      },
      time);
}

}  // namespace lh
