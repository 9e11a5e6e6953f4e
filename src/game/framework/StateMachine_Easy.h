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

  void Start() override;                  // first-tick step
  void Update() override { RunState(); }  // frame-tick step: the current state's logic
  bool IsChangingState() const { return isChangingState; }

 protected:
  /// The current state's logic (inline, so the subclasses' own frame ticks run it without a call).
  void RunState() {
    switch (state) {
      case State_Easy::Idle:
        IdleLogic();
        break;
      case State_Easy::Walk:
        WalkLogic();
        break;
      case State_Easy::Attack:
        AttackLogic();
        break;
      case State_Easy::Skill:
        SkillLogic();
        break;
      case State_Easy::Die:
        DieLogic();
        break;
      case State_Easy::Reeling:
        ReelingLogic();
        break;
      default:
        break;
    }
  }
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
