#pragma once
// A world with the real rewards screen, a fake device clock, a temporary store and a captured log.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/prefabs/RewardsPrefabs.h"
#include "game/rewards/AdMore.h"
#include "game/rewards/RewardAdverts.h"

namespace test {

/// 2025-01-05 10:00:00 in UTC+8.
constexpr std::int64_t kJan5 = 1736042400;
constexpr std::int64_t kDay = 86400;
constexpr int kUtc8 = 8 * 3600;

/// Records every paid press passed to the advert bridge.
struct AdvertRecorder : lh::RewardAdverts {
  std::vector<std::string> shown;
  void ShowRewardVideo(std::string_view button) override { shown.emplace_back(button); }
};

/// A temporary store file for PlayerPrefs, gone with the fixture.
struct TempStore {
  std::filesystem::path dir;
  std::string path;
  TempStore() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "lh-rewards-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    path = (dir / "store.sqlite").string();
    eng::PlayerPrefs::UseFile(path);
  }
  ~TempStore() {
    eng::PlayerPrefs::UseFile("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

class RewardsTest : public ::testing::Test {
 protected:
  RewardsTest() {
    lh::AdMore::onceGame = true;
    eng::DeviceClock::Install(&clock);
    lh::RewardAdverts::Install(&adverts);
    eng::Random::ClearQueues();
  }
  ~RewardsTest() override {
    eng::DeviceClock::Install(nullptr);
    lh::RewardAdverts::Install(nullptr);
    eng::Random::ClearQueues();
  }

  /// A new rewards screen, through its first tick.
  lh::AdMore& Open() {
    lh::AdMore& screen = lh::CreateRewardsScreen(world);
    Step();
    return screen;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  /// Steps whole frames until `seconds` of game time have passed.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  eng::GameObject* At(std::string_view path) {
    eng::GameObject* root = world.Find("AdMore");
    if (!root) return nullptr;
    eng::Transform* t = root->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  bool Active(std::string_view path) {
    eng::GameObject* go = At(path);
    return go && go->activeSelf();
  }
  /// Clicks the button at `path` (as a player's press and release over it would).
  void Press(std::string_view path) {
    eng::GameObject* go = At(path);
    ASSERT_NE(go, nullptr) << path;
    auto* b = go->GetComponent<eng::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->onClick.Invoke();
  }
  std::string LabelAt(std::string_view path) {
    eng::GameObject* go = At(path);
    auto* t = go ? go->GetComponent<eng::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  std::string CoinLabel() { return LabelAt("主页/金币/Text"); }
  std::string TiLiLabel() { return LabelAt("主页/体力/Text"); }
  std::string Cell(int i) { return "签到/主签到/Day" + std::to_string(i + 1); }
  /// One day's claim on a fresh screen, as a player makes it.
  void ClaimToday(bool isDouble) {
    ReopenScreen();
    Press(Cell(Get("WEEK")) + "/guang");
    Press(isDouble ? "签到/领取/双倍领取" : "签到/领取/单倍领取");
  }
  /// The screen as the game opens it anew (a day later, say): the old one gone, a new one built.
  lh::AdMore& ReopenScreen() {
    if (eng::GameObject* old = world.Find("AdMore")) world.Destroy(old);
    Step();
    return Open();
  }

  static int Get(const char* key, int def = 0) { return eng::PlayerPrefs::GetInt(key, def); }
  static void Set(const char* key, int v) { eng::PlayerPrefs::SetInt(key, v); }
  /// A player past the first run with `tiLi` stamina, regenerated just now.
  void Seed(int tiLi) {
    Set("TiLiFirst", 1);
    Set("TiLi", tiLi);
    eng::PlayerPrefs::SetString("beforeTime", std::to_string(NowMs()));
  }
  /// Local milliseconds of the fake clock.
  std::int64_t NowMs() const { return clock.LocalMilliseconds(); }

  static constexpr float kFrame = 1.0f / 60.0f;
  TempStore store;
  eng::FakeClock clock{kJan5, kUtc8};
  AdvertRecorder adverts;
  eng::LogCapture log;
  eng::World world;
};

}  // namespace test
