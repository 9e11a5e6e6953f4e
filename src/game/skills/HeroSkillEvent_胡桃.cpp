#include "game/skills/HeroSkillEvent_胡桃.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/Controller_VFX.h"

namespace lh {

namespace {

// Room for every hero that can stand around her (a hero fills a cell), so that no tick allocates.
constexpr std::size_t kListCapacity = 16;

bool Hurt(const Controller_Hero& hero) { return hero.HeroHealth() < hero.heroMaxHealth; }

}  // namespace

void HeroSkillEvent_胡桃::Awake() {
  HeroSkillEvent::Awake();
  heroList.reserve(kListCapacity);
  bodies_.reserve(kListCapacity);
}

void HeroSkillEvent_胡桃::ListHeroesNear() {
  heroList.clear();
  const eng::Vec3 p = transform().position();
  // The heroes' bodies in the square around the circle, then the distance itself: the heroes a
  // search of every object tagged "Hero" would find, without walking the whole scene each tick,
  // except a dying hero (its body is off).
  const float side = 2 * kHealDistance;
  eng::Physics2D::OverlapBoxAll(p.xy(), {side, side}, 0, heroLayer, bodies_);
  for (eng::Collider2D* body : bodies_) {
    eng::GameObject& go = body->gameObject();
    if (!go.CompareTag("Hero") || eng::Vec3::Distance(go.transform().position(), p) > kHealDistance) continue;
    Controller_Hero* hero = go.GetComponent<Controller_Hero>();
    if (!hero) continue;
    const bool listed = std::any_of(heroList.begin(), heroList.end(),
                                    [hero](const eng::Ref<Controller_Hero>& h) { return h.Get() == hero; });
    if (!listed) heroList.emplace_back(hero);
  }
}

void HeroSkillEvent_胡桃::InSkillRaycastDetection() {
  // Once nine heroes are listed the list is kept until the skill ends.
  if (heroList.size() < kFrozenListSize) {
    ListHeroesNear();
    if (heroList.empty()) return;
  }
  // Only the cast clears the flag.
  for (const eng::Ref<Controller_Hero>& ref : heroList)
    if (const Controller_Hero* hero = ref.Get(); hero && Hurt(*hero)) isSkillOK = true;
}

void HeroSkillEvent_胡桃::TriggerHeroSkill() {
  HeroSkillEvent::TriggerHeroSkill();
  isSkillOK = false;
  skillState = SkillState::InSkillTime;
  if (eng::GameObject* picture = skillObject_胡桃.Get()) picture->SetActive(true);
  EndSkill_胡桃(kSkillSeconds);
}

void HeroSkillEvent_胡桃::InSkillTime() {
  currentSkillTime_胡桃 += eng::Time::deltaTime();
  if (currentSkillTime_胡桃 < kHealInterval) return;
  // The list as the detection left it: heroes placed since are not healed, removed ones are skipped.
  for (const eng::Ref<Controller_Hero>& ref : heroList) {
    Controller_Hero* hero = ref.Get();
    if (!hero) continue;
    hero->HeroHealth(hero->HeroHealth() + skillValue);
    eng::GameObject* fx = ObjectPoolManager::Release(skillHit, hero->transform().position());
    Controller_VFX* vfx = fx ? fx->GetComponent<Controller_VFX>() : nullptr;
    // Drawn on the caster's layer, just above her, whoever is healed.
    if (vfx && controller_Hero) vfx->SetSorting(controller_Hero->sortingLayer, controller_Hero->sortingOrder + 1);
  }
  currentSkillTime_胡桃 = 0;
}

void HeroSkillEvent_胡桃::EndSkill_胡桃(float time) {
  Invoke(
      [this] {
        if (eng::GameObject* picture = skillObject_胡桃.Get()) picture->SetActive(false);
        heroList.clear();
        skillState = SkillState::InCD;
      },
      time);
}

}  // namespace lh
