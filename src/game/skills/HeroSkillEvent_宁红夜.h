#pragma once
// 宁红夜's skill. Enemies that come into the box around her (2.0 wide, 2.8 high: her cell and the
// neighbouring rows, the "nine-square grid") while she looks for a reason to cast become her
// stagger targets. The cast shows her skill range for 3 seconds: every tick each target is held in
// Reeling (frozen, not moving) with a stagger mark on it, and once a second every staggered enemy
// on her line (a ray of 9.0 to the right) takes her skill value as damage.

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/physics_world.h"
#include "game/skills/HeroSkillEvent.h"

namespace eng {
class Collider2D;
class GameObject;
class Prefab;
}  // namespace eng

namespace lh {

class Controller_Enemy;

class HeroSkillEvent_宁红夜 : public HeroSkillEvent {
 public:
  static constexpr float kSkillSeconds = 3;
  /// Seconds of skill time between two damage steps.
  static constexpr float kDamageInterval = 1;
  /// The nine-square grid, centred on the hero.
  static constexpr float kGridWidth = 2.0f;
  static constexpr float kGridHeight = 2.8f;

  /// Length of the straight line.
  float rayDistance = 9.0f;
  /// Seconds since the last damage step; carried from one cast to the next.
  float currentSkillTime_宁红夜 = 0;
  /// Stagger targets, each once, in order of first detection.
  std::vector<eng::Ref<Controller_Enemy>> enemies_NineSquareGrid;
  /// Enemies met by the line during the skill, each once.
  std::vector<eng::Ref<Controller_Enemy>> enemies_StraightLine;
  /// The picture of the skill's range, shown only during the skill (template).
  eng::Ref<eng::GameObject> skillRange;
  /// Effect on each stagger target, every tick of the skill (template).
  const eng::Prefab* skill = nullptr;
  /// Effect on each enemy the skill damages (template).
  const eng::Prefab* skillHit = nullptr;

  void InSkillRaycastDetection() override;
  void TriggerHeroSkill() override;
  void InSkillTime() override;
  void SetSkillImageLayer() override {}
  /// Adds the enemies in the box to the stagger targets; `isSkillOK` while there is one.
  void NineSquareGridDetection();
  /// Adds the enemies on the line.
  void StraightLineDetection();
  /// After `time` seconds of game time: both lists emptied, the range hidden, the cooldown.
  void EndSkill_宁红夜(float time);

  void Awake() override;

 private:
  /// Adds the enemy on `collider`'s object to `list` unless it is there already.
  static void AddOnce(std::vector<eng::Ref<Controller_Enemy>>& list, eng::GameObject& object);
  /// Drops the enemies that went back to their pool: a copy handed out again is a new enemy.
  static void ForgetPooled(std::vector<eng::Ref<Controller_Enemy>>& list);

  std::vector<eng::Collider2D*> boxHits_;  // query buffers, kept between ticks
  std::vector<eng::RaycastHit2D> lineHits_;
};

}  // namespace lh
