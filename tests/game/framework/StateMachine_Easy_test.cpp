// The guarded state change and the per-state dispatch.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/framework/StateMachine_Easy.h"

namespace {

using lh::State_Easy;

struct Probe : lh::StateMachine_Easy {
  std::string log;
  State_Easy requestOnExit = State_Easy::Idle;
  bool requestInExit = false;
  State_Easy requestOnEnter = State_Easy::Idle;
  bool requestInEnter = false;
  void OnState_Exit() override {
    isChangingState = true;
    log += "exit" + std::to_string(static_cast<int>(state)) + " ";
    if (requestInExit) ChangeState(requestOnExit);
  }
  void OnState_Enter() override {
    isChangingState = false;
    log += "enter" + std::to_string(static_cast<int>(state)) + " ";
    if (requestInEnter) {
      requestInEnter = false;
      ChangeState(requestOnEnter);
    }
  }
  void IdleLogic() override { log += "idle "; }
  void WalkLogic() override { log += "walk "; }
  void AttackLogic() override { log += "attack "; }
  void SkillLogic() override { log += "skill "; }
  void DieLogic() override { log += "die "; }
  void ReelingLogic() override { log += "reeling "; }
};

TEST(StateMachine, GuardedChange) {
  eng::World world;
  auto& m = world.CreateGameObject("m").AddComponent<Probe>();
  m.ChangeState(State_Easy::Idle);  // the current state: nothing
  EXPECT_EQ(m.log, "");
  m.ChangeState(State_Easy::Attack);
  EXPECT_EQ(m.log, "exit0 enter2 ");  // exit sees the old state, enter the new
  m.log.clear();
  m.requestInExit = true;
  m.requestOnExit = State_Easy::Skill;
  m.ChangeState(State_Easy::Walk);  // a change asked for inside exit is dropped
  EXPECT_EQ(m.state, State_Easy::Walk);
  EXPECT_EQ(m.log, "exit2 enter1 ");
  m.requestInExit = false;
  m.log.clear();
  m.requestInEnter = true;
  m.requestOnEnter = State_Easy::Reeling;
  m.ChangeState(State_Easy::Attack);  // one asked for inside enter, after the flag cleared, nests
  EXPECT_EQ(m.state, State_Easy::Reeling);
  EXPECT_EQ(m.log, "exit1 enter2 exit2 enter5 ");
  m.ChangeState(State_Easy::Die);
  m.log.clear();
  m.ChangeState(State_Easy::Walk);  // Die is final
  EXPECT_EQ(m.state, State_Easy::Die);
  EXPECT_EQ(m.log, "");
  m.state = State_Easy::Walk;  // a direct write is the only way out
  EXPECT_FALSE(m.IsChangingState());
}

TEST(StateMachine, FrameTickRunsExactlyTheCurrentStatesLogic) {
  eng::World world;
  auto& m = world.CreateGameObject("m").AddComponent<Probe>();
  const std::pair<int, const char*> cases[] = {{0, "idle "}, {1, "walk "},    {2, "attack "}, {3, "skill "},
                                               {4, "die "},  {5, "reeling "}, {7, ""},        {-1, ""}};
  world.Step(1 / 60.f);  // first tick
  for (auto [value, expected] : cases) {
    m.state = static_cast<State_Easy>(value);
    m.log.clear();
    world.Step(1 / 60.f);
    EXPECT_EQ(m.log, expected) << value;
  }
}

}  // namespace
