// The reward chest popup: the draining bar, the close five seconds after opening or at an earlier
// CloseThis, the attached actions run once, and the chest on the rewards screen's bar.
#include "game/rewards/BaoXiangClick.h"
#include "engine/ui/slider.h"
#include "game/rewards/rewards_fixture.h"

namespace {

class Chest : public test::RewardsTest {
 protected:
  void SetUp() override {
    parent = &world.CreateGameObject("parent");
    box = &lh::OpenRewardChest(world, parent->transform(), [this] { ++acts; });
    box->ue.AddListener([this] { ++events; });
    chest.Reset(&box->gameObject());
    slider = box->m_slider.Get();
  }

  eng::GameObject* parent = nullptr;
  lh::BaoXiangClick* box = nullptr;
  eng::Slider* slider = nullptr;
  eng::Ref<eng::GameObject> chest;
  int acts = 0, events = 0;
};

TEST_F(Chest, TheBarDrainsInTwoSecondsAndTheChestClosesAtFive) {
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  StepSeconds(1.0);
  EXPECT_NEAR(slider->value(), 0.5f, 1e-3f);
  StepSeconds(1.0);
  EXPECT_NEAR(slider->value(), 0.0f, 1e-3f);
  StepSeconds(2.9);
  EXPECT_TRUE(chest);
  EXPECT_EQ(acts + events, 0);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);  // held at the bottom of its range
  StepSeconds(0.15);
  EXPECT_FALSE(chest);
  EXPECT_EQ(acts, 1);
  EXPECT_EQ(events, 1);
  StepSeconds(3);
  EXPECT_EQ(acts, 1);
}

TEST_F(Chest, AnEarlyCloseRunsTheActionsOnceAndTheOwnCloseNeverComes) {
  StepSeconds(1.0);
  ASSERT_NE(chest->transform().Find("关闭"), nullptr);
  chest->transform().Find("关闭")->gameObject().GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_EQ(acts, 1);
  EXPECT_EQ(events, 1);
  Step();
  EXPECT_FALSE(chest);
  StepSeconds(6);
  EXPECT_EQ(acts, 1);
  EXPECT_EQ(events, 1);
}

TEST_F(Chest, TwoClosesInOneFramePayOnce) {
  // The close cross and the own close (or two buttons) in the frame before the chest is gone.
  StepSeconds(2);
  box->CloseThis();
  box->CloseThis();
  Step();
  EXPECT_EQ(acts, 1);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(chest);
}

TEST_F(Chest, PressingTheChestNeitherRefillsNorDelays) {
  StepSeconds(1.0);
  chest->transform().Find("宝箱图")->gameObject().GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_NEAR(slider->value(), 0.5f, 1e-3f);
  EXPECT_NEAR(box->openSeconds(), 1.0f, 1e-3f);
  StepSeconds(4.05);
  EXPECT_FALSE(chest);
}

TEST_F(Chest, AChestWithoutActionsJustCloses) {
  auto& bare = lh::OpenRewardChest(world, parent->transform(), nullptr);
  eng::Ref<eng::GameObject> ref(bare.gameObject());
  StepSeconds(5.1);
  EXPECT_FALSE(ref);
}

class BarChest : public test::RewardsTest {};

TEST_F(BarChest, TheBarsChestOpensOncePerVisitAndPaysWhenItCloses) {
  Seed(10);
  Open();
  Press("主页/宝箱入口");
  ASSERT_NE(At("宝箱"), nullptr);
  EXPECT_FALSE(Active("主页/宝箱入口"));
  StepSeconds(5.1);
  EXPECT_EQ(At("宝箱"), nullptr);
  EXPECT_EQ(Get("Coin"), lh::kChestCoins);
  EXPECT_EQ(CoinLabel(), std::to_string(lh::kChestCoins));
}

}  // namespace
