// The host bridge and the rewards screen on the real scenes: the battle's rewarded video, the
// menu's service pages as the host answers them, and coins kept across a restart of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/scene_flow_fixture.h"
#include "engine/host/desktop_host.h"
#include "engine/host/desktop_host_overlay.h"
#include "engine/input/keyboard.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/GameManager.h"
#include "game/cards/PlacementGrid.h"

namespace {

using Strings = std::vector<std::string>;

class HostAndRewardsScenesTest : public test::SceneFlowTest {
 protected:
  void OpenBattle() {
    world().LoadSceneNow(lh::kFirstBattleSceneIndex);
    Step(2);
  }
  int Sun() { return lh::GameManager::Instance()->CurrentSunValue(); }

  struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
    /// `o` lies within, give or take a label's few pixels.
    bool Holds(const Box& o) const {
      constexpr float kSlack = 3;
      return o.left >= left - kSlack && o.right <= right + kSlack && o.bottom >= bottom - kSlack &&
             o.top <= top + kSlack;
    }
  };
  /// The screen rectangle of the UI object at `path` under `root` and of everything drawn below it.
  Box ScreenBox(const std::string& path, const char* root = "Canvas_BUTTON") {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    eng::Canvas* canvas = world().Find(root)->GetComponent<eng::Canvas>();
    std::vector<eng::RectTransform*> rects;
    Ui(path, root)->GetComponentsInChildren(rects);
    for (eng::RectTransform* rt : rects) {
      eng::Vec3 corners[4];
      rt->GetWorldCorners(corners);
      for (const eng::Vec3& c : corners)
        Grow(box, eng::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), c));
    }
    return box;
  }
  static void Grow(Box& b, eng::Vec2 p) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
  }
};

TEST_F(HostAndRewardsScenesTest, TheBattlesRewardedVideoPays500SunAndTheButtonGoes) {
  host.onCall = [](const eng::HostCall& c) {
    if (c.method == "ShowAD_JL") eng::Host::Answer("ADSS", "RVCallBack", "");
  };
  OpenBattle();
  ASSERT_EQ(Sun(), 200);
  const eng::Vec2 button = ScreenPoint("VideoButton");

  // While the battle is paused the button lies under the settings panel's cover.
  Click("PauseButton");
  Tap(button);
  EXPECT_TRUE(host.calls.empty());
  Click("SettingPanel/Board/ResumeButton");

  Click("VideoButton");
  EXPECT_EQ(host.Methods(), Strings{"ShowAD_JL"});
  EXPECT_EQ(Sun(), 700);
  EXPECT_FALSE(Ui("VideoButton")->activeSelf());  // for the rest of the battle
  Tap(button);
  EXPECT_EQ(host.Methods(), Strings{"ShowAD_JL"});

  // The next battle has its button again.
  Click("PauseButton");
  Click("SettingPanel/Board/RestartButton");
  ASSERT_EQ(SceneName(), "1");
  EXPECT_TRUE(Ui("VideoButton")->activeSelf());
  EXPECT_EQ(Sun(), 200);
}

TEST_F(HostAndRewardsScenesTest, TheVideoButtonStandsClearOfTheCardBankThePauseButtonAndTheLawn) {
  OpenBattle();
  const Box video = ScreenBox("VideoButton");
  for (const char* other : {"CardBank/HeroPanel", "CardBank/ShovelSlot", "PauseButton", "WaveCounter", "ProgressBar"})
    EXPECT_FALSE(video.Overlaps(ScreenBox(other))) << other;
  eng::Camera* camera = eng::Camera::MainOf(world());
  ASSERT_NE(camera, nullptr);
  int cells = 0;
  for (lh::PlacementGrid* cell : world().FindObjectsOfType<lh::PlacementGrid>()) {
    const eng::Vec3 at = cell->transform().position();
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (float dx : {-0.5f, 0.5f})
      for (float dy : {-0.5f, 0.5f}) {
        const eng::Vec3 s = camera->WorldToScreenPoint(
            eng::Vec3{at.x + dx * lh::layout::kCellWidth, at.y + dy * lh::layout::kCellHeight, 0});
        Grow(box, {s.x, s.y});
      }
    EXPECT_FALSE(video.Overlaps(box)) << cell->gameObject().name();
    ++cells;
  }
  EXPECT_EQ(cells, lh::layout::kRows * lh::layout::kColumns);
}

TEST_F(HostAndRewardsScenesTest, TheRewardsBarAndTheServicePagesKeepToTheirPlacesOnTheMenu) {
  world().LoadSceneNow(lh::kMenuSceneIndex);
  Step(2);
  const Box area = ScreenBox("RewardsArea");
  for (const char* part : {"主页/体力", "主页/金币", "主页/签到入口", "主页/抽奖入口", "主页/宝箱入口"}) {
    const Box b = ScreenBox(part, test::kRewardsRoot);
    EXPECT_TRUE(area.Holds(b)) << part;
  }
  const Box info = ScreenBox("InfoArea");
  const Box pages = ScreenBox("InfoArea/ServicePages/PolicyButton");
  const Box email = ScreenBox("InfoArea/ServicePages/EmailLabel");
  EXPECT_TRUE(info.Holds(pages));
  EXPECT_TRUE(info.Holds(email));
  for (const char* other : {"TitlePlaque", "StartBlock", "SettingsBoard"}) {
    EXPECT_FALSE(area.Overlaps(ScreenBox(other))) << other;
    EXPECT_FALSE(info.Overlaps(ScreenBox(other))) << other;
  }
}

TEST_F(HostAndRewardsScenesTest, APageAnsweredMinusOneLeavesTheRealMenuAndTheRowClosesUp) {
  eng::LogCapture log;
  world().LoadSceneNow(lh::kMenuSceneIndex);
  Step();
  const eng::Vec2 policyWas = ScreenPoint("InfoArea/ServicePages/PolicyButton");
  const float moreGameWas = ScreenPoint("InfoArea/ServicePages/MoreGameButton").x;
  // The host answers the requests the menu sent: no privacy policy, and the service's account.
  for (const eng::HostCall& c : host.calls) {
    if (c.method == "SetPolicy") eng::Host::Answer((*c.args)[0], (*c.args)[1], "-1");
    if (c.method == "SetEmail") eng::Host::Answer((*c.args)[0], (*c.args)[1], "help");
  }
  Step(2);
  EXPECT_FALSE(Ui("InfoArea/ServicePages/PolicyButton")->activeSelf());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "隐藏PolicyButton"));
  EXPECT_TRUE(Ui("InfoArea/ServicePages/MoreGameButton")->activeSelf());
  EXPECT_TRUE(Ui("InfoArea/ServicePages/ZhuXiaoButton")->activeSelf());
  EXPECT_EQ(Ui("InfoArea/ServicePages/EmailLabel/Text")->GetComponent<eng::Text>()->text(),
            "客服邮箱：help@example.com");
  EXPECT_LT(ScreenPoint("InfoArea/ServicePages/MoreGameButton").x, moreGameWas);

  host.Clear();
  Tap(policyWas);
  EXPECT_TRUE(host.calls.empty());
  Click("InfoArea/ServicePages/MoreGameButton");
  EXPECT_EQ(host.Methods(), Strings{"MoreGame"});
}

TEST_F(HostAndRewardsScenesTest, CoinsOutliveARestartOfTheGame) {
  FirstLaunch();
  world().LoadSceneNow(lh::kMenuSceneIndex);
  Step(2);
  ClickRewards("签到/主签到/Day1/guang");
  ClickRewards("签到/领取/双倍领取");  // 10 coins, then the video through the bridge
  EXPECT_EQ(host.Methods(), (Strings{"SetPolicy", "SetMoreGame", "SetZhuXiao", "SetEmail", "ShowAD_JL"}));
  ClickRewards("签到/签到成功/确定");
  ClickRewards("主页/金币/金币激励");  // 10 more
  EXPECT_EQ(RewardsLabel("主页/金币/Text"), "20");

  Restart();
  world().LoadSceneNow(lh::kMenuSceneIndex);
  Step(2);
  EXPECT_EQ(RewardsLabel("主页/金币/Text"), "20");
  // The sign-in opens again with the new process, but today is claimed already.
  EXPECT_TRUE(Rewards("签到")->activeSelf());
  EXPECT_TRUE(Rewards("签到/主签到/Day1/ylq")->activeSelf());
  EXPECT_FALSE(Rewards("签到/主签到/Day1/guang")->activeSelf());
  EXPECT_FALSE(Rewards("签到/主签到/Day2/guang")->activeSelf());
}

TEST_F(HostAndRewardsScenesTest, TheDesktopHostsVideoPaysInABattleAndAPauseOrAGameOverUnderItsScreensStays) {
  eng::DesktopHostSettings settings;
  settings.rewardedVideoSeconds = 2;
  eng::DesktopHost desktop(settings, [](const std::string&, std::string*) { return true; });
  eng::ScopedHost asDesktop(desktop);
  OpenBattle();
  Click("VideoButton");
  eng::DesktopHostOverlay* overlay = desktop.Overlay();
  ASSERT_TRUE(overlay->showing());
  EXPECT_EQ(world().timeScale(), 0);  // the battle waits under the video

  // The player leaves for the settings panel during the video (Esc).
  auto& keys = world().Service<eng::KeyboardService>();
  keys.Press(eng::Key::Escape);
  Step();
  keys.Release(eng::Key::Escape);
  ASSERT_TRUE(Ui("SettingPanel")->activeSelf());
  StepSeconds(2.5f);
  EXPECT_FALSE(overlay->showing());
  EXPECT_EQ(Sun(), 700);
  EXPECT_FALSE(Ui("VideoButton")->activeSelf());
  EXPECT_TRUE(Ui("SettingPanel")->activeSelf());
  EXPECT_EQ(world().timeScale(), 0);  // still paused: the panel is open
  Click("SettingPanel/Board/ResumeButton");
  EXPECT_EQ(world().timeScale(), 1);

  // The game over's advert closes over a battle that stays over.
  LetAnEnemyThrough();
  ASSERT_TRUE(Ui("GameOverPanel")->activeSelf());
  EXPECT_TRUE(overlay->showing());
  StepSeconds(settings.advertSeconds + 0.5f);
  EXPECT_FALSE(overlay->showing());
  EXPECT_EQ(world().timeScale(), 0);
}

}  // namespace
