/*
 * Lets a state change through unless one is running, then exits the old state before entering the
 * new.
 */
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

}  // namespace lh
