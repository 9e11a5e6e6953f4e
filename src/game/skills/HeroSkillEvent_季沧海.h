#pragma once
// 季沧海's skill: once the first enemy in front of him (a ray of 9.0 to the right) has come as far
// left as x = 4.0, he launches one skill projectile along his row; it hits every enemy it passes
// with his skill value as damage.

#include "game/skills/HeroSkillEvent.h"

namespace eng {
class Prefab;
}

namespace lh {

class HeroSkillEvent_季沧海 : public HeroSkillEvent {
 public:
  /// The projectile is launched only at enemies that have come this far onto the lawn.
  static constexpr float kEngageMaxX = 4.0f;

  float rayDistance_季沧海 = 9.0f;
  /// The skill projectile, taken from the pool at each cast (template).
  const eng::Prefab* skillObject_季沧海 = nullptr;
  /// The skill sound has played since the last successful detection.
  bool isPlaySFX = false;

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override {}
  void SetSkillImageLayer() override {}
  /// One projectile at the hero, on his row, with the skill value as its damage.
  void GenerateSkillObjects();
};

}  // namespace lh
