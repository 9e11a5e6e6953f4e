#pragma once
// The six-state machine of heroes and enemies, with the guarded state change.

#include <cstdint>

#include "engine/core/component.h"

namespace lh {

enum class State_Easy : std::int32_t { Idle = 0, Walk = 1, Attack = 2, Skill = 3, Die = 4, Reeling = 5 };

class StateMachine_Easy : public eng::Component {
 public:
  /// The current state; changed through ChangeState (the enemy's entry step writes Walk directly).
  State_Easy state = State_Easy::Idle;

  /// Dropped while a change is under way, for the current state, and once dead.
  virtual void ChangeState(State_Easy newState);

  void Start() override;   // first-tick step
  void Update() override;  // frame-tick step: the current state's logic
  bool IsChangingState() const { return isChangingState; }

 protected:
  virtual void Initialize_State() {}
  /// Overrides clear the flag as their first action (the base does only that).
  virtual void OnState_Enter() { isChangingState = false; }
  /// Overrides set the flag as their first action (the base does only that).
  virtual void OnState_Exit() { isChangingState = true; }
  virtual void IdleLogic() {}
  virtual void WalkLogic() {}
  virtual void AttackLogic() {}
  virtual void SkillLogic() {}
  virtual void DieLogic() {}
  virtual void ReelingLogic() {}

  bool isSkillState = false;
  bool isChangingState = false;
};

}  // namespace lh
