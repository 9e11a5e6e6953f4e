#include "game/framework/StateMachine_Easy.h"

namespace lh {

void StateMachine_Easy::ChangeState(State_Easy newState) {
  if (isChangingState) return;
  if (newState == state) return;
  if (state == State_Easy::Die) return;
  OnState_Exit();
  state = newState;
  OnState_Enter();
}

void StateMachine_Easy::Start() { Initialize_State(); }

void StateMachine_Easy::Update() {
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

}  // namespace lh
