#pragma once
// The base of every hero skill: the cycle all skills share. A start wait after the hero arrives,
// then detection of a reason to cast (each hero its own), `isSkillOK` for the hero controller,
// the cast at the skill animation's "Event_Skill", an optional timed phase, and a cooldown before
// detection starts again. The base owns the timers and the dispatch; each hero's skill owns its
// geometry and effects.
//
// Frame order: skill components tick before every other component (kExecutionOrder), so each
// frame the detection refreshes `isSkillOK` before the hero controller reads it. The `true` left
// by the start wait therefore starts a cast only if that frame's detection keeps it (白泽 and 胡桃
// always do; 季沧海 does while its first enemy is still beyond x = 4.0); a hero never casts at
// nothing just because its start wait ended.

#include <string>

#include "engine/core/component.h"

namespace lh {

class Controller_Hero;

class HeroSkillEvent : public eng::Component {
 public:
  enum class SkillState : int {
    InCD = 0,              ///< cooling down
    InSkillDetection = 1,  ///< looking for a reason to cast
    InSkillTime = 2,       ///< a timed skill is running
  };

  /// Before the hero controller, its animation and its attack detection (all at 0).
  static constexpr int kExecutionOrder = -10;

  /// A cast is wanted; the hero enters Skill from Attack (any hero) or Idle (all but 天海).
  bool isSkillOK = false;
  /// Physics layers the detection queries look at: the enemies' layer (template).
  int targetLayer = 0;

  /// Each frame tick while detecting: sets `isSkillOK`.
  virtual void InSkillRaycastDetection() {}
  /// The cast, at the hero's skill event. The base plays the hero's skill sound; every skill
  /// calls it first.
  virtual void TriggerHeroSkill();
  /// Each frame tick while the timed skill runs.
  virtual void InSkillTime() {}
  /// Once on the first tick: the skill's picture on the hero's sorting layer.
  virtual void SetSkillImageLayer() {}
  /// The start wait: after `time` seconds of game time, detection opens with `isSkillOK` set,
  /// whatever the state is then.
  void EnterSkill(float time);

  // ---- read-only views (tests) --------------------------------------------------------------
  SkillState GetSkillState() const { return skillState; }
  float CurrentSkillCD() const { return currentSkillCD; }
  float SkillCD() const { return skillCD; }
  float SkillValue() const { return skillValue; }
  const std::string& HeroName() const { return heroName; }

  /// Whether this skill's own cycle runs, which wakes its hero at rest whenever the skill is
  /// wanted (a hero whose skill does not may not rest).
  bool WakesItsHero() const { return cycles_; }

  int ExecutionOrder() const override { return kExecutionOrder; }
  void Awake() override;
  /// Copies the hero's name, cooldown and skill value, sets the picture's layer, starts the start
  /// wait.
  void Start() override;
  /// The dispatch by state; the cooldown counts here from the first tick on, beside the start wait.
  void Update() override;
  /// The hero can no longer count on the cycle to wake it.
  void OnDisable() override;

 protected:
  Controller_Hero* controller_Hero = nullptr;  // on this object, fetched on creation
  SkillState skillState = SkillState::InCD;
  std::string heroName;
  float skillValue = 0;

 private:
  void RouseHero();

  float currentSkillCD = 0;
  float skillCD = 0;
  bool cycles_ = false;  // the base frame tick has run since the last disabling
};

}  // namespace lh
