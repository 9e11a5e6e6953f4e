#pragma once
// The base of every hero skill: ready-and-has-a-target flag and the cast called by the skill
// animation's event. The skills themselves derive from it.

#include "engine/core/component.h"

namespace lh {

class HeroSkillEvent : public eng::Component {
 public:
  /// The skill is ready and has a reason to cast; the hero then enters Skill.
  bool isSkillOK = false;
  /// Casts the skill (called on the skill animation's "Event_Skill").
  virtual void TriggerHeroSkill() {}
};

}  // namespace lh
