#pragma once
// 天海's skill: when an enemy stands right in front of him (a ray of 1.0 to the right) while he
// attacks (he casts from Attack alone, so he looks only then), he raises his guard for 10
// seconds: his skill object shows, the damage he takes is scaled by his skill value, and at the
// end he regains 5 % of his current health.

#include "engine/core/handle.h"
#include "game/skills/HeroSkillEvent.h"

namespace eng {
class GameObject;
class PhysicsWorld;
}  // namespace eng

namespace lh {

class HeroSkillEvent_天海 : public HeroSkillEvent {
 public:
  /// Seconds the guard lasts.
  static constexpr float kSkillSeconds = 10;
  /// Share of the current health regained when the guard ends.
  static constexpr float kHealShare = 0.05f;

  float rayDistance_天海 = 1.0f;
  /// The guard's picture, shown only during the skill; it carries a sorting group (template).
  eng::Ref<eng::GameObject> skillObject_天海;

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void SetSkillImageLayer() override;
  /// After `time` seconds of game time: the guard drops, the heal, and the cooldown.
  void EndSkill_天海(float time);

 private:
  eng::PhysicsWorld* physics_ = nullptr;  // his world's, fetched at the first look
};

}  // namespace lh
