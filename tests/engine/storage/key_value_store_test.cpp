// The key-value store: values and defaults, transactions, crash safety, damaged files, backups,
// and where the game's own store lives.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/core/app_settings.h"
#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "engine/storage/player_prefs.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::LogLevel;

class Store : public ::testing::Test {
 protected:
  Store() {
    std::string tmpl = (fs::temp_directory_path() / "lh-store-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    path = (fs::path(dir) / "store.sqlite").string();
  }
  ~Store() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void WriteFile(const std::string& file, const std::string& bytes, std::streamoff at = 0) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!f) f.open(file, std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  /// Files in the folder whose names start with `prefix`.
  int CountFiles(const std::string& prefix) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
  }

  std::string dir, path;
};

TEST_F(Store, ValuesRoundTripAndSurviveReopening) {
  const std::string tricky = "it's \"x\"; DROP TABLE prefs; --";
  {
    KeyValueStore s(path);
    ASSERT_TRUE(s.persistent());
    EXPECT_EQ(s.GetInt("Coin", 7), 7);  // missing: the default
    EXPECT_EQ(s.GetString("DAY", "none"), "none");
    EXPECT_FALSE(s.HasKey("Coin"));
    s.SetInt("Coin", 120);
    s.SetInt("TiLi", -3);
    s.SetString("beforeTime", "2024-05-01 12:00:00");
    s.SetString(tricky, tricky);
    s.SetString("体力", "满");
    s.SetString("", "empty key");
    s.SetString("blank", "");
    s.SetInt("Level", 2);
    s.SetInt("Level", 3);  // overwritten
  }
  KeyValueStore s(path);
  EXPECT_EQ(s.GetInt("Coin"), 120);
  EXPECT_EQ(s.GetInt("TiLi"), -3);
  EXPECT_EQ(s.GetInt("Level"), 3);
  EXPECT_EQ(s.GetString("beforeTime"), "2024-05-01 12:00:00");
  EXPECT_EQ(s.GetString(tricky), tricky);
  EXPECT_EQ(s.GetString("体力"), "满");
  EXPECT_EQ(s.GetString(""), "empty key");
  EXPECT_TRUE(s.HasKey("blank"));
  EXPECT_EQ(s.GetString("blank", "x"), "");
  // A value of the other kind reads as the default.
  EXPECT_EQ(s.GetInt("beforeTime", -1), -1);
  EXPECT_EQ(s.GetString("Coin", "d"), "d");
  // Keys are matched exactly, never as patterns.
  EXPECT_FALSE(s.HasKey("%"));
  EXPECT_FALSE(s.HasKey("coin"));

  s.DeleteKey("Coin");
  EXPECT_FALSE(s.HasKey("Coin"));
  EXPECT_EQ(s.GetString(tricky), tricky);
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey(tricky));
  s.SetInt("Coin", 1);  // still usable afterwards
  EXPECT_EQ(s.GetInt("Coin"), 1);
}

TEST_F(Store, TransactionKeepsAllWritesOrNone) {
  KeyValueStore s(path);
  s.SetInt("Coin", 100);
  s.SetInt("TiLi", 2);

  // Coins spent and stamina bought together.
  EXPECT_TRUE(s.Transaction([&] {
    s.SetInt("Coin", s.GetInt("Coin") - 30);
    s.SetInt("TiLi", s.GetInt("TiLi") + 5);
  }));

  eng::LogCapture log;
  EXPECT_FALSE(s.Transaction([&] {
    s.SetInt("Coin", 0);
    s.SetString("DAY", "3");
    throw std::runtime_error("payment refused");
  }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "payment refused"));

  // An inner transaction that fails takes back only its own writes.
  EXPECT_TRUE(s.Transaction([&] {
    s.SetInt("WEEK", 1);
    EXPECT_FALSE(s.Transaction([&] {
      s.SetInt("TiLi", 99);
      throw 42;
    }));
  }));

  KeyValueStore again(path);
  EXPECT_EQ(again.GetInt("Coin"), 70);
  EXPECT_EQ(again.GetInt("TiLi"), 7);
  EXPECT_FALSE(again.HasKey("DAY"));
  EXPECT_EQ(again.GetInt("WEEK"), 1);
}

TEST_F(Store, WritesSurviveAKillRightAfterTheyReturn) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eng::Log::SetConsole(false);
    KeyValueStore s(path);
    s.SetInt("Coin", 500);
    s.SetString("beforeTime", "A then B");
    kill(getpid(), SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_TRUE(fs::exists(path + "-wal"));  // the killed process never got to check it in

  KeyValueStore s(path);
  EXPECT_EQ(s.GetInt("Coin"), 500);
  EXPECT_EQ(s.GetString("beforeTime"), "A then B");
}

// A file that cannot be our store is moved aside with a warning and a fresh store takes its place.
TEST_F(Store, UnreadableFileIsMovedAsideAndReplaced) {
  struct Case {
    const char* what;
    std::string bytes;
    std::streamoff at;  // where the bytes go into a real store file (-1: the whole file)
  };
  const Case cases[] = {
      {"damaged pages", std::string(8192, '\xAB'), 4096},
      {"not a database", "Coin=100\nTiLi=10\nthis is a text file, not a store\n", -1},
      {"garbage", std::string(10000, '\x5A'), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.at >= 0) {
      KeyValueStore s(path);
      for (int i = 0; i < 200; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'v'));
      s.Close();
      WriteFile(path, c.bytes, c.at);
    } else {
      WriteFile(path, c.bytes);
    }

    eng::LogCapture log;
    KeyValueStore s(path);
    EXPECT_TRUE(s.persistent());
    ASSERT_EQ(CountFiles("store.sqlite.corrupt-"), 1);
    std::string aside;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("store.sqlite.corrupt-", 0) == 0) aside = e.path().string();
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"" + path + "\""), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"" + aside + "\""));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    if (c.at < 0) {  // the moved file is kept as it was
      std::ifstream f(aside, std::ios::binary);
      std::string kept((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      EXPECT_EQ(kept, c.bytes);
    }
    // The fresh store works and lasts.
    EXPECT_FALSE(s.HasKey("key1"));
    s.SetInt("Coin", 9);
    KeyValueStore again(path);
    EXPECT_EQ(again.GetInt("Coin"), 9);
    EXPECT_EQ(CountFiles("store.sqlite.corrupt-"), 1);
  }
}

TEST_F(Store, AFolderInTheWayKeepsValuesInMemoryAndSaysSo) {
  fs::create_directories(path);  // a directory where the file should be: not ours to move
  eng::LogCapture log;
  KeyValueStore s(path);
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Kept in memory only for this run"));
  s.SetInt("Coin", 3);
  EXPECT_EQ(s.GetInt("Coin"), 3);
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(Store, BackupIsAReadableCopy) {
  KeyValueStore s(path);
  s.SetInt("Coin", 42);
  s.SetString("DAY", "5");
  std::string copy = dir + "/backups/copy.sqlite";
  fs::create_directories(dir + "/backups");
  WriteFile(copy, "an older file in the way");
  ASSERT_TRUE(s.Backup(copy));
  s.SetInt("Coin", 0);  // later writes do not reach the copy
  {
    KeyValueStore b(copy);
    EXPECT_EQ(b.GetInt("Coin"), 42);
    EXPECT_EQ(b.GetString("DAY"), "5");
  }
  eng::LogCapture log;
  EXPECT_FALSE(s.Backup(path));
  s.Transaction([&] { EXPECT_FALSE(s.Backup(dir + "/inside.sqlite")); });
  EXPECT_FALSE(fs::exists(dir + "/inside.sqlite"));
  EXPECT_FALSE(s.Backup(dir + "/missing/folder/copy.sqlite"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing/folder/copy.sqlite"));
}

TEST_F(Store, TheGameStoreLivesInTheChosenDataFolder) {
  const eng::AppIdentity savedId = eng::AppSettings::Identity();
  eng::AppIdentity id;
  id.organisation = "Studio";
  id.application = "Game";
  id.environmentPrefix = "ENGTEST";
  eng::AppSettings::SetIdentity(id);
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  std::string savedXdg = oldXdg ? oldXdg : "";

  // The user's data folder by default, under the names the game gave.
  unsetenv("ENGTEST_DATA_DIR");
  setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
  EXPECT_EQ(KeyValueStore::DefaultPath(), dir + "/xdg/Studio/Game/store.sqlite");
  // The environment points elsewhere; the command line wins over it.
  setenv("ENGTEST_DATA_DIR", (dir + "/env").c_str(), 1);
  EXPECT_EQ(KeyValueStore::DefaultPath(), dir + "/env/store.sqlite");

  eng::PlayerPrefs::SetDataDirectory(dir + "/cli");
  eng::PlayerPrefs::SetInt("Level", 4);
  EXPECT_TRUE(fs::exists(dir + "/cli/store.sqlite"));
  EXPECT_TRUE(eng::PlayerPrefs::Transaction([] { eng::PlayerPrefs::SetString("DAY", "2"); }));
  eng::PlayerPrefs::Reset();
  EXPECT_EQ(eng::PlayerPrefs::GetInt("Level"), 4);  // opened again on first use
  EXPECT_EQ(eng::PlayerPrefs::GetString("DAY"), "2");

  eng::PlayerPrefs::UseFile(dir + "/test.sqlite");
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("Level"));
  eng::PlayerPrefs::SetInt("Coin", 1);
  EXPECT_EQ(eng::PlayerPrefs::Store().path(), dir + "/test.sqlite");

  eng::PlayerPrefs::UseFile("");
  eng::PlayerPrefs::SetDataDirectory("");
  EXPECT_EQ(eng::PlayerPrefs::Store().path(), dir + "/env/store.sqlite");
  eng::PlayerPrefs::Reset();

  // A program that named no save folder keeps nothing on disk, and says so.
  unsetenv("ENGTEST_DATA_DIR");
  eng::AppSettings::SetIdentity({});
  {
    eng::LogCapture log;
    EXPECT_EQ(KeyValueStore::DefaultPath(), "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No save folder"));
  }
  eng::AppSettings::SetIdentity(savedId);
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
