#pragma once
// 胡桃's skill: when a hero within 1.5 of her (herself included) is below full health, the cast
// shows her skill object for 5 seconds and heals every hero she found by her skill value once a
// second, with a heal effect on each drawn just above her.

#include <vector>

#include "engine/core/handle.h"
#include "game/skills/HeroSkillEvent.h"

namespace eng {
class Collider2D;
class GameObject;
class Prefab;
}  // namespace eng

namespace lh {

class HeroSkillEvent_胡桃 : public HeroSkillEvent {
 public:
  static constexpr float kSkillSeconds = 5;
  /// Seconds of skill time between two heal steps.
  static constexpr float kHealInterval = 1;
  /// How near a hero must stand to be healed (in all three coordinates).
  static constexpr float kHealDistance = 1.5f;
  /// From this many heroes on, the list is kept until the skill ends.
  static constexpr std::size_t kFrozenListSize = 9;

  /// The skill's picture, shown only during the skill (template).
  eng::Ref<eng::GameObject> skillObject_胡桃;
  /// Seconds since the last heal step; carried from one cast to the next.
  float currentSkillTime_胡桃 = 0;
  /// The heroes near her found by the detection, herself included.
  std::vector<eng::Ref<Controller_Hero>> heroList;
  /// Heal effect released at each healed hero (template).
  const eng::Prefab* skillHit = nullptr;
  /// Physics layers of the heroes' bodies, where the detection looks for them (template).
  int heroLayer = 0;

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override;
  void SetSkillImageLayer() override {}
  /// After `time` seconds of game time: the picture hidden, the list emptied, the cooldown.
  void EndSkill_胡桃(float time);

  void Awake() override;

 private:
  /// The heroes tagged "Hero" within kHealDistance, in creation order, into `heroList`.
  void ListHeroesNear();
  std::vector<eng::Collider2D*> bodies_;  // query buffer, kept between ticks
};

}  // namespace lh
