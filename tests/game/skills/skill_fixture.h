#pragma once
// The real hero templates with their real skills, pooled effects, suns and projectiles, on the
// battle's rows (fight_fixture.h), with each hero's skill numbers set by the test before its first
// tick.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "game/heroes/Controller_VFX.h"
#include "game/heroes/fight_fixture.h"
#include "game/skills/HeroSkillEvent.h"
#include "game/skills/HeroSkillEvent_天海.h"
#include "game/skills/HeroSkillEvent_季沧海.h"
#include "game/skills/HeroSkillEvent_宁红夜.h"
#include "game/skills/HeroSkillEvent_白泽.h"
#include "game/skills/HeroSkillEvent_胡桃.h"

namespace test {

using SkillState = lh::HeroSkillEvent::SkillState;

/// A hero's skill numbers. The defaults keep the cycle out of the way: no start wait or cooldown
/// ends within a test unless it asks for one.
struct SkillNumbers {
  float start = 1000;
  float play = 1000;
  float value = 10;
  float health = 100;
};

struct SkillRig : FightRig {
  /// A hero of `card` from its real template at (x, row), with `n` in place of its table numbers.
  lh::Controller_Hero& Hero(const std::string& card, int row, float x, SkillNumbers n = {}) {
    lh::Controller_Hero& hero = FightRig::Hero(card, row, x);
    hero.heroSkillCDInStart = n.start;
    hero.heroSkillCDInPlay = n.play;
    hero.heroSkillValue = n.value;
    hero.heroMaxHealth = n.health;
    hero.HeroHealth(n.health);
    return hero;
  }
  /// A hero, stepped once so that its skill has taken its numbers (its first tick).
  lh::Controller_Hero& Ready(const std::string& card, int row, float x, SkillNumbers n = {}) {
    lh::Controller_Hero& hero = Hero(card, row, x, n);
    b.Step();
    return hero;
  }
  template <class S = lh::HeroSkillEvent>
  static S& Skill(lh::Controller_Hero& h) {
    return *h.GetComponent<S>();
  }
  /// Active effects whose template is named `name` ("VFX_宁红夜").
  std::vector<eng::GameObject*> Effects(const std::string& name) {
    std::vector<eng::GameObject*> out;
    for (lh::Controller_VFX* v : b.world.FindObjectsOfType<lh::Controller_VFX>())
      if (v->gameObject().name() == name) out.push_back(&v->gameObject());
    return out;
  }
  /// Steps until `done` holds, at most `seconds` of game time; whether it held.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f) && !done(); ++i) b.Step();
    return done();
  }
};

}  // namespace test
