#include "game/skills/HeroSkillEvent.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {

void HeroSkillEvent::Awake() { controller_Hero = GetComponent<Controller_Hero>(); }

void HeroSkillEvent::Start() {
  if (controller_Hero) {
    heroName = controller_Hero->heroName;
    skillCD = controller_Hero->heroSkillCDInPlay;
    skillValue = controller_Hero->heroSkillValue;
  }
  SetSkillImageLayer();
  EnterSkill(controller_Hero ? controller_Hero->heroSkillCDInStart : 0);
}

void HeroSkillEvent::EnterSkill(float time) {
  // A delayed call in game time: it stops while the battle is paused and ends with the hero.
  Invoke(
      [this] {
        currentSkillCD = 0;
        isSkillOK = true;
        skillState = SkillState::InSkillDetection;
        RouseHero();
      },
      time);
}

void HeroSkillEvent::Update() {
  cycles_ = true;
  switch (skillState) {
    case SkillState::InSkillTime:
      InSkillTime();
      break;
    case SkillState::InSkillDetection:
      InSkillRaycastDetection();
      break;
    case SkillState::InCD:
      currentSkillCD += gameObject().world().deltaTime();
      if (currentSkillCD >= skillCD) {
        skillState = SkillState::InSkillDetection;  // the detection decides isSkillOK
        currentSkillCD = 0;
      }
      break;
  }
  // Before the hero's own tick: a hero at rest acts on the wish in this frame, as it would have.
  if (isSkillOK) RouseHero();
}

void HeroSkillEvent::OnDisable() {
  cycles_ = false;
  RouseHero();
}

void HeroSkillEvent::RouseHero() {
  if (controller_Hero) controller_Hero->Rouse();
}

void HeroSkillEvent::TriggerHeroSkill() {
  // 季沧海 plays its own sound once per successful detection; 白泽 has none.
  const char* list = nullptr;
  if (heroName == "HeroCard_天海") list = "Hero_天海";
  if (heroName == "HeroCard_胡桃") list = "Hero_胡桃";
  if (heroName == "HeroCard_宁红夜") list = "Hero_宁红夜";
  if (!list) return;
  if (System_Audio_SFX* sfx = System_Audio_SFX::Instance()) sfx->PlaySFX(list, "Skill");
}

}  // namespace lh
