#pragma once
// The real game in a world, as the program runs it: its templates and scenes registered, a
// recording host, a fake device clock, the rewards screen's adverts through the bridge, and a
// player's taps at the places of the buttons on screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/host/recording_host.h"
#include "engine/input/input_service.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/battle/BattleLayout.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/hostbridge/ADSS.h"
#include "game/hostbridge/Splansh2024.h"
#include "game/menus/UI_GameOver.h"
#include "game/prefabs/EnemyPrefabs.h"
#include "game/prefabs/Prefabs.h"
#include "game/rewards/ADSSRewardAdverts.h"
#include "game/rewards/AdMore.h"
#include "game/scenes/Scenes.h"

namespace test {

inline constexpr float kFlowStep = 1.0f / 60.0f;
/// The root of the rewards screen's own canvas.
inline constexpr const char* kRewardsRoot = "AdMore";

class SceneFlowTest : public ::testing::Test {
 protected:
  SceneFlowTest() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    eng::Random::Seed(5);
    eng::Random::ClearQueues();
    eng::PlayerPrefs::DeleteAll();  // a fresh installation
    // The splash and the rewards screen's sign-in were seen earlier in the process, unless a
    // test starts as a player's launch does.
    lh::Splansh2024::isNoFirst = true;
    lh::AdMore::onceGame = false;
    lh::ADSS::ADTypeNum = 0;
    std::vector<eng::HostMessage> stale;
    eng::HostMessages::TakeAll(stale);
    eng::DeviceClock::Install(&clock);
    lh::RewardAdverts::Install(&adverts);
  }
  ~SceneFlowTest() override {
    world_.reset();
    lh::RewardAdverts::Install(nullptr);
    eng::DeviceClock::Install(nullptr);
  }

  /// The process as a player's launch starts it: the splash and the sign-in still to come.
  static void FirstLaunch() {
    lh::Splansh2024::isNoFirst = false;
    lh::AdMore::onceGame = true;
    lh::ADSS::ADTypeNum = 0;
  }
  /// The program quits and starts again on the same store: a new world, the process's own state
  /// as at a launch, the store closed and opened again.
  void Restart() {
    world_.reset();
    eng::PlayerPrefs::Reset();
    FirstLaunch();
    world_ = std::make_unique<eng::World>();
  }

  eng::World& world() { return *world_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Step(kFlowStep);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFlowStep + 0.5f)); }

  /// The UI object at `path` under the root object `root` ("Canvas_BUTTON" or the rewards screen).
  eng::GameObject* Ui(const std::string& path, const char* root = "Canvas_BUTTON") {
    eng::GameObject* top = world_->Find(root);
    eng::Transform* t = top ? top->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  eng::GameObject* Rewards(const std::string& path) { return Ui(path, kRewardsRoot); }
  /// The text of the label at `path` under the rewards screen.
  std::string RewardsLabel(const std::string& path) {
    eng::GameObject* go = Rewards(path);
    auto* text = go ? go->GetComponent<eng::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  /// Where the UI object at `path` under `root` shows on screen (its pivot, the centre here).
  eng::Vec2 ScreenPoint(const std::string& path, const char* root = "Canvas_BUTTON") {
    eng::GameObject* go = Ui(path, root);
    if (!go) return {-1, -1};
    eng::Canvas* canvas = world_->Find(root)->GetComponent<eng::Canvas>();
    return eng::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), go->transform().position());
  }
  /// A press and a release at `at`, as a player's tap; then the frame of the scene it asks for.
  void Tap(eng::Vec2 at) {
    auto& input = world_->Service<eng::InputService>();
    input.Press(at);
    Step();
    input.Release(at);
    Step(2);
  }
  /// A tap at the centre of the UI object at `path` under `root`, which must show.
  void Click(const std::string& path, const char* root = "Canvas_BUTTON") {
    eng::GameObject* go = Ui(path, root);
    ASSERT_NE(go, nullptr) << path;
    ASSERT_TRUE(go->activeInHierarchy()) << path;
    Tap(ScreenPoint(path, root));
  }
  void ClickRewards(const std::string& path) { Click(path, kRewardsRoot); }
  std::string SceneName() const { return eng::SceneManager::NameOf(world_->activeSceneIndex()); }
  lh::UI_GameOver& Panels() { return *world_->FindObjectOfType<lh::UI_GameOver>(); }
  /// A 普通僵尸 from the battle's pool a step from the game-over line in row 2, and the frames
  /// until the game-over panel shows.
  void LetAnEnemyThrough() {
    eng::GameObject* go =
        lh::ObjectPoolManager::Release(eng::Prefabs::Load(lh::EnemyPrefabPath(lh::EnemyType::普通僵尸)),
                                       {lh::layout::kGameOverX + 0.4f, lh::layout::kRowY[2], 0});
    auto* enemy = go->GetComponent<lh::Controller_Enemy>();
    enemy->isHaveWeaponEnemy = false;
    enemy->row = 2;
    enemy->SetLayer(2);
    for (int i = 0; i < 120 && !Panels().panelGameOver->activeSelf(); ++i) Step();
  }

  eng::RecordingHost host;
  eng::ScopedHost installed{host};
  /// 2025-01-05 10:00:00 in UTC+8.
  eng::FakeClock clock{1736042400, 8 * 3600};
  lh::ADSSRewardAdverts adverts;

 private:
  std::unique_ptr<eng::World> world_ = std::make_unique<eng::World>();
};

}  // namespace test
