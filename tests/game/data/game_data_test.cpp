// The game's shipped tables, and rebuilding them when their files change while the game runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/core/data_asset.h"
#include "engine/core/file_watcher.h"
#include "engine/core/log.h"
#include "engine/core/text_asset.h"
#include "engine/core/world.h"
#include "game/data/GameData.h"
#include "game/data/data_test_util.h"

namespace lh {
namespace {

const std::filesystem::path kShipped = std::filesystem::path(LH_SOURCE_DIR) / "assets" / "data";

TEST(GameData, ShippedTablesAreOneAssetEach) {
  SOData_HeroData& heroes = GameData::Heroes();
  EXPECT_EQ(&heroes, eng::Assets::Find<SOData_HeroData>("Data/SOData_HeroData"));
  EXPECT_EQ(&eng::Assets::Get<SOData_GameLevelData>("Data/SOData_GameLevelData"), &GameData::Levels());
  EXPECT_EQ(GameData::Cards().cardDatas.size(), 11u);
  EXPECT_EQ(GameData::Weapons().weaponDatas.size(), 9u);
  EXPECT_GE(GameData::Levels().gameLevalDatas.size(), 15u);
  for (const char* hero : {"HeroCard_天海", "HeroCard_季沧海", "HeroCard_宁红夜", "HeroCard_白泽", "HeroCard_胡桃"}) {
    EXPECT_NE(GameData::Heroes().Find(hero), nullptr) << hero;
    EXPECT_NE(GameData::Cards().Find(hero), nullptr) << hero;
  }
  for (const char* card : {"WeaponCard_太刀", "WeaponCard_长剑", "WeaponCard_阔刀", "WeaponCard_火铳",
                           "WeaponCard_豌豆五眼铳", "WeaponCard_玉米炮"})
    EXPECT_NE(GameData::Cards().Find(card), nullptr) << card;
  for (WeaponType t : kAllWeaponTypes) EXPECT_NE(GameData::Weapons().Find(t), nullptr) << ToString(t);
  for (EnemyType t : kAllEnemyTypes) EXPECT_NE(GameData::Enemies().Find(ToString(t)), nullptr) << ToString(t);
  EXPECT_EQ(GameData::Heroes().dataFile()->displayName(), "data/heroes.csv");
}

// Reads the data from a scratch copy while it is alive, watched by its own watcher.
class LiveData : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyDataFolder(kShipped, dir_.path());
    GameData::SetFolder(dir_.path());
    GameData::WatchFiles(watcher_);
  }
  void TearDown() override {
    GameData::UnwatchFiles();
    GameData::SetFolder({});
  }
  // Rewrites `file` and moves its time on, so that the change shows whatever the clock's grain.
  void Edit(const char* file, const std::string& text) {
    std::filesystem::path p = dir_.path() / file;
    auto before = std::filesystem::last_write_time(p);
    WriteFileText(p, text);
    std::filesystem::last_write_time(p, before + std::chrono::seconds(2));
  }
  TempDir dir_;
  eng::FileWatcher watcher_;
};

TEST_F(LiveData, EditedFileRebuildsItsTableAndCopiedValuesStay) {
  ASSERT_NE(GameData::Heroes().Find("HeroCard_天海"), nullptr);
  int copiedHealth = GameData::Heroes().Find("HeroCard_天海")->health;  // what a hero on the lawn holds
  std::size_t cards = GameData::Cards().cardDatas.size();

  eng::LogCapture log;
  Edit("heroes.csv", "h\n1,HeroCard_天海,777,20,0.5,1.2,0.8,8,25\r\n");
  watcher_.CheckNow();
  ASSERT_NE(GameData::Heroes().Find("HeroCard_天海"), nullptr);
  EXPECT_EQ(GameData::Heroes().Find("HeroCard_天海")->health, 777);
  EXPECT_EQ(GameData::Heroes().heroDatas.size(), 1u);
  EXPECT_NE(copiedHealth, 777);
  EXPECT_EQ(GameData::Cards().cardDatas.size(), cards);  // other tables untouched
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Reloaded " + (dir_.path() / "heroes.csv").string() + ": 1 row"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

TEST_F(LiveData, FailedReloadKeepsTheRowsBeforeTheBadLineAndLogsTheReport) {
  eng::LogCapture log;
  Edit("enemies.csv",
       "h\n1,普通僵尸,100,10,1.5,0.05,16,18,24,10,20,50\n2,伴舞僵尸,lots,10,1.8,0.06,16,18,24,15,25,50\n"
       "3,嘟嘟僵尸,80,8,2.4,0.08,14,16,20,15,25,40");
  watcher_.CheckNow();
  ASSERT_EQ(GameData::Enemies().enemyDatas.size(), 1u);
  EXPECT_EQ(GameData::Enemies().enemyDatas[0].name, "普通僵尸");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "enemies.csv:3: column 2: 'lots' is not a whole number for health"));
}

TEST_F(LiveData, UnreadableFileKeepsTheTable) {
  std::size_t weapons = GameData::Weapons().weaponDatas.size();
  std::filesystem::remove(dir_.path() / "weapons.csv");
  watcher_.CheckNow();  // gone: nothing to read yet
  EXPECT_EQ(GameData::Weapons().weaponDatas.size(), weapons);
  eng::LogCapture log;
  GameData::Reload();
  EXPECT_EQ(GameData::Weapons().weaponDatas.size(), weapons);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "weapons.csv"));
}

// A table that never ends, one that blocks its reader, or one with no rows: a logged error naming
// the file and the reason, and the game goes on (the unreadable ones keep their rows).
TEST_F(LiveData, TablesThatAreNoFilesOrHaveNoRowsAreLoggedAndTheGameGoesOn) {
  namespace fs = std::filesystem;
  std::size_t heroes = GameData::Heroes().heroDatas.size(), enemies = GameData::Enemies().enemyDatas.size();
  fs::remove(dir_.path() / "heroes.csv");
  ASSERT_EQ(mkfifo((dir_.path() / "heroes.csv").c_str(), 0644), 0);
  fs::remove(dir_.path() / "enemies.csv");
  fs::create_symlink("/dev/zero", dir_.path() / "enemies.csv");
  WriteFileText(dir_.path() / "cards.csv", "");
  eng::LogCapture log;
  GameData::Reload();
  EXPECT_EQ(GameData::Heroes().heroDatas.size(), heroes);
  EXPECT_EQ(GameData::Enemies().enemyDatas.size(), enemies);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, (dir_.path() / "heroes.csv").string() + "): it is a FIFO"));
  EXPECT_TRUE(
      log.Contains(eng::LogLevel::Error, (dir_.path() / "enemies.csv").string() + "): it is a character device"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, (dir_.path() / "cards.csv").string() + ": the file is empty"));
  EXPECT_TRUE(GameData::Cards().cardDatas.empty());
}

TEST_F(LiveData, TheRunningGameNoticesWithinASecond) {
  GameData::UnwatchFiles();
  GameData::WatchFiles();  // the shared watcher, polled by the service at the end of each frame
  eng::World world;
  world.Service<eng::FileWatchService>();
  world.Step(1 / 60.f);
  Edit("cards.csv", "h\n1,HeroCard_天海,100,7.5");
  auto start = std::chrono::steady_clock::now();
  while (GameData::Cards().cardDatas.size() != 1 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    world.Step(1 / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(GameData::Cards().cardDatas.size(), 1u);  // the once-a-second pace is tested on the watcher
}

}  // namespace
}  // namespace lh
