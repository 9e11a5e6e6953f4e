// Keyframe clips: named events reach the handlers the object's components registered, once per
// pass; curves move the object; a handler may put the object away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_animator.h"
#include "engine/core/engine.h"

namespace {

// Stands for an enemy's clip-event receiver.
class Receiver : public eng::Component {
 public:
  std::vector<std::string> calls;
  void Awake() override {
    auto* animator = GetComponent<eng::ClipAnimator>();
    animator->RegisterEvent(*this, "Event_Attcak", [this] { calls.push_back("Event_Attcak"); });
    animator->RegisterEvent(*this, "Event_Die", [this] {
      calls.push_back("Event_Die");
      gameObject().SetActive(false);
    });
  }
};

class ClipAnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto attack = std::make_shared<eng::KeyframeClip>("Attack", 1.0f, true);
    attack->AddEvent(0.5f, "Event_Attcak").AddEvent(0.5f, "Event_Unheard");
    attack->AddCurve(eng::ClipProperty::PositionY, {{0, 0}, {0.5f, 1}, {1, 0}});
    auto die = std::make_shared<eng::KeyframeClip>("Die", 1.0f, false);
    die->AddEvent(1.0f, "Event_Attcak").AddEvent(0.2f, "Event_PlaySFX_Die").AddEvent(0.9f, "Event_Die");
    die->AddCurve(eng::ClipProperty::RotationZ, {{0, 0}, {0.6f, 90, true}, {1, 0}});
    world.BeginConstruction();  // as a template builds it
    eng::GameObject& made = world.CreateGameObject("普通僵尸");
    go = &made;
    animator = &made.AddComponent<eng::ClipAnimator>();
    animator->AddClip(attack);
    animator->AddClip(die);
    animator->defaultClip = "Attack";
    receiver = &made.AddComponent<Receiver>();
    world.EndConstruction();
    world.Step(0);
  }
  eng::World world;
  eng::GameObject* go = nullptr;
  eng::ClipAnimator* animator = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(ClipAnimatorTest, EventsCallRegisteredHandlersOncePerPass) {
  for (int i = 0; i < 180; ++i) world.Step(1 / 60.0f);  // 3 s of a 1 s loop
  EXPECT_EQ(receiver->calls.size(), 3u);
  receiver->calls.clear();
  world.Step(2.0f);  // one large delta spanning two passes
  EXPECT_EQ(receiver->calls.size(), 2u);
  EXPECT_NEAR(go->transform().localPosition().y, 0.0f, 1e-4);
}

TEST_F(ClipAnimatorTest, CurvesMoveTheObject) {
  world.Step(0.25f);
  EXPECT_NEAR(go->transform().localPosition().y, 0.5f, 1e-5);
  ASSERT_TRUE(animator->Play("Die"));
  world.Step(0.7f);  // the stepped key at 0.6 holds 90 degrees
  EXPECT_NEAR(go->transform().localEulerZ(), 90, 1e-3);
}

TEST_F(ClipAnimatorTest, AHandlerThatPutsTheObjectAwayEndsThePass) {
  ASSERT_TRUE(animator->Play("Die"));
  world.Step(3.0f);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Event_Die"}));  // the blow at 1.0 never lands
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(animator->IsComplete());
  // Handed out again by its pool: the default clip starts over.
  receiver->calls.clear();
  go->SetActive(true);
  EXPECT_EQ(animator->currentClip()->name(), "Attack");
  world.Step(0.6f);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Event_Attcak"}));
}

TEST_F(ClipAnimatorTest, UnknownClipIsAWarningAndUnregisteredHandlersAreNotCalled) {
  eng::LogCapture log;
  EXPECT_FALSE(animator->Play("Jump"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no clip 'Jump'"));
  EXPECT_EQ(animator->currentClip()->name(), "Attack");
  animator->UnregisterEvents(*receiver);
  world.Step(0.6f);
  EXPECT_TRUE(receiver->calls.empty());
  world.SetTimeScale(0);
  const double t = animator->time();
  world.Step(1.0f);
  EXPECT_EQ(animator->time(), t);
}

}  // namespace
