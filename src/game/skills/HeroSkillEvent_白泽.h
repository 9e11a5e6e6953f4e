#pragma once
// 白泽's skill: he always wants to cast, and each cast drops one sun at his feet. He yields a sun
// when his start wait ends and then one per cooldown, with or without enemies near.

#include "game/skills/HeroSkillEvent.h"

namespace eng {
class Prefab;
}

namespace lh {

class HeroSkillEvent_白泽 : public HeroSkillEvent {
 public:
  /// Depth of a produced sun, as the sky's suns.
  static constexpr float kSunZ = -5;

  /// The sun released by each cast (template).
  const eng::Prefab* sun = nullptr;

  void InSkillRaycastDetection() override { isSkillOK = true; }
  void TriggerHeroSkill() override;
  void InSkillTime() override {}
  void SetSkillImageLayer() override {}
};

}  // namespace lh
