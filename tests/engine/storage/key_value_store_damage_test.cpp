// Damaged and unwritable store files: each one ends in a recovered or a fresh store with one
// message; when nothing can be written the values live in memory for the run (a value written is
// read back); a file moved aside is never overwritten.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/crash_vfs.h"
#include "engine/storage/key_value_store.h"
#include "support/file_permissions.h"

namespace {

namespace fs = std::filesystem;
using eng::KeyValueStore;
using eng::LogLevel;

std::string ReadAll(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedStore : public ::testing::Test {
 protected:
  DamagedStore() {
    std::string tmpl = (fs::temp_directory_path() / "lh-damage-XXXXXX").string();
    root = mkdtemp(tmpl.data());
    NewFolder();
  }
  ~DamagedStore() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }
  /// A fresh folder for the store (a folder is told of a store kept in memory once per run).
  void NewFolder() {
    dir = root + "/" + std::to_string(++folders);
    fs::create_directories(dir);
    path = dir + "/store.sqlite";
  }
  /// A store of a few pages, closed (its write-ahead log checked in and gone).
  void MakeStore() {
    KeyValueStore s(path);
    s.SetInt("Coin", 120);
    s.SetString("DAY", "3");
    for (int i = 0; i < 60; ++i)
      s.SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
  }
  /// Files of the folder whose names start with "store.sqlite.corrupt-".
  std::vector<std::string> Aside() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("store.sqlite.corrupt-", 0) == 0 &&
          e.path().filename().string().find("-wal") == std::string::npos &&
          e.path().filename().string().find("-shm") == std::string::npos)
        out.push_back(e.path().string());
    return out;
  }
  static std::size_t Messages(const eng::LogCapture& log) {
    return log.Count(LogLevel::Warning) + log.Count(LogLevel::Error);
  }

  std::string root, dir, path;
  int folders = 0;
};

// Cut short, garbled or never a store: moved aside (kept byte for byte) and replaced, or read
// as far as SQLite can tell it whole; one message; the store that results works and lasts.
TEST_F(DamagedStore, EveryDamagedFileEndsInARecoveredOrFreshStoreWithOneMessage) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> damage;
  };
  auto truncateTo = [](std::uintmax_t size) {
    return
        [size](const std::string& file) { fs::resize_file(file, std::min<std::uintmax_t>(size, fs::file_size(file))); };
  };
  const Case cases[] = {
      {"cut to 10 bytes", truncateTo(10)},
      {"cut to 100 bytes (inside the header page)", truncateTo(100)},
      {"cut to one page", truncateTo(4096)},
      {"cut inside the second page", truncateTo(4096 + 1000)},
      {"cut to half", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"cut one byte short", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
      {"garbled header",
       [](const std::string& f) {
         std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
         s.write("Not SQLite at al", 16);
       }},
      {"garbled page size",
       [](const std::string& f) {
         std::fstream s(f, std::ios::in | std::ios::out | std::ios::binary);
         s.seekp(16);
         s.write("\x12\x34", 2);
       }},
      {"zero bytes throughout", [](const std::string& f) { WriteAll(f, std::string(8192, '\0')); }},
      {"not a database", [](const std::string& f) { WriteAll(f, "Coin=120\nDAY=3\nsaved by hand\n"); }},
      {"an empty file", [](const std::string& f) { WriteAll(f, ""); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFolder();
    MakeStore();
    c.damage(path);
    const std::string damaged = ReadAll(path);

    eng::LogCapture log;
    KeyValueStore s(path);
    EXPECT_TRUE(s.persistent());
    EXPECT_LE(Messages(log), 1u);
    std::vector<std::string> aside = Aside();
    ASSERT_LE(aside.size(), 1u);
    if (aside.empty()) {
      // Read as it stands: SQLite found it whole.
      EXPECT_EQ(Messages(log), 0u);
    } else {
      EXPECT_EQ(log.Count(LogLevel::Warning, "\"" + aside[0] + "\""), 1u);
      EXPECT_EQ(ReadAll(aside[0]), damaged);
      EXPECT_FALSE(s.HasKey("key1"));
    }
    s.SetInt("Coin", 9);
    s.Close();
    KeyValueStore again(path);
    EXPECT_EQ(again.GetInt("Coin"), 9);
    EXPECT_EQ(Aside().size(), aside.size());
  }
}

TEST_F(DamagedStore, AMovedAsideFileIsNeverOverwritten) {
  MakeStore();
  WriteAll(path, "damaged");
  // Whatever names the store picks this second or the next are taken already.
  std::vector<std::string> taken;
  for (std::time_t t : {std::time(nullptr), std::time(nullptr) + 1}) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string name = path + ".corrupt-" + stamp;
    taken.push_back(name);
    WriteAll(name, "older damaged file " + name);
  }
  {
    eng::LogCapture log;
    KeyValueStore s(path);
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(Messages(log), 1u);
  }
  for (const std::string& name : taken) EXPECT_EQ(ReadAll(name), "older damaged file " + name);
  int holdsTheNewOne = 0;
  for (const std::string& name : Aside()) holdsTheNewOne += ReadAll(name) == "damaged";
  EXPECT_EQ(holdsTheNewOne, 1);
}

// A file, or a folder, the game may not write: the values saved before are read, values written
// now are read back in the same run, the store says it does not save, once per folder.
TEST_F(DamagedStore, AStoreThatCannotBeWrittenKeepsItsValuesInMemoryAndSaysSoOncePerFolder) {
  struct Case {
    const char* what;
    bool fileReadOnly, folderReadOnly;
    bool damaged = false;
    bool savedValuesRead = true;
  };
  const Case cases[] = {
      {"a read-only file in a writable folder", true, false},
      {"a writable file in a read-only folder", false, true},
      {"a read-only file in a read-only folder", true, true},
      {"a damaged file in a read-only folder", false, true, true, false},
      {"no file in a read-only folder", false, true, false, false},
  };
  const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewFolder();
    if (c.savedValuesRead || c.damaged) MakeStore();
    if (c.damaged) WriteAll(path, "damaged beyond repair");
    if (c.fileReadOnly) fs::permissions(path, write, fs::perm_options::remove);
    if (c.folderReadOnly) fs::permissions(dir, write, fs::perm_options::remove);
    const std::string before = fs::exists(path) ? ReadAll(path) : "";
    {
      test::ObeyFilePermissions asAPlayer;
      eng::LogCapture log;
      KeyValueStore s(path);
      EXPECT_FALSE(s.persistent());
      EXPECT_EQ(Messages(log), 1u);
      EXPECT_EQ(log.Count(LogLevel::Error, "Kept in memory only for this run"), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "\"" + path + "\""));
      if (c.savedValuesRead) {
        EXPECT_EQ(s.GetInt("Coin"), 120);
        EXPECT_EQ(s.GetString("key1"), std::string(200, 'b'));
      }
      s.SetInt("Coin", 7);
      EXPECT_EQ(s.GetInt("Coin"), 7);  // the new value, not the saved one
      EXPECT_TRUE(s.Transaction([&] { s.SetString("DAY", "4"); }));
      EXPECT_EQ(s.GetString("DAY"), "4");
      s.Close();

      // The same folder again in this run (the game's store opened anew): no second message.
      KeyValueStore again(path);
      EXPECT_FALSE(again.persistent());
      EXPECT_EQ(log.Count(LogLevel::Error, "Kept in memory only for this run"), 1u);
      EXPECT_EQ(Messages(log), 1u);
    }
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    // Nothing reached the disk, and nothing was moved.
    EXPECT_EQ(fs::exists(path) ? ReadAll(path) : "", before);
    EXPECT_TRUE(Aside().empty());
  }
}

TEST_F(DamagedStore, AFullDiskKeepsLaterValuesInMemoryAndTheSavedOnesOnDisk) {
  test::CrashVfs disk;
  {
    eng::LogCapture log;
    KeyValueStore s(path);
    ASSERT_TRUE(s.persistent());
    s.SetInt("Coin", 100);
    s.SetString("DAY", "2");
    disk.SetSpaceLeft(0);
    // A group of writes that needs room: taken back whole, then the store goes on in memory.
    EXPECT_FALSE(s.Transaction([&] {
      s.SetInt("Coin", 70);
      s.SetString("big", std::string(20000, 'x'));
    }));
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(s.GetInt("Coin"), 100);
    EXPECT_FALSE(s.HasKey("big"));
    // Single writes after it are made in memory and read back.
    s.SetString("big", std::string(20000, 'y'));
    s.SetInt("Coin", 50);
    EXPECT_EQ(s.GetInt("Coin"), 50);
    EXPECT_EQ(s.GetString("big").size(), 20000u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Kept in memory only for this run"), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "full"));
    EXPECT_EQ(Messages(log), 1u);
  }
  disk.Reset();
  KeyValueStore after(path);
  EXPECT_TRUE(after.persistent());
  EXPECT_EQ(after.GetInt("Coin"), 100);
  EXPECT_EQ(after.GetString("DAY"), "2");
  EXPECT_FALSE(after.HasKey("big"));
}

TEST_F(DamagedStore, AFullDiskOnASingleWriteMakesThatWriteInMemory) {
  test::CrashVfs disk;
  eng::LogCapture log;
  KeyValueStore s(path);
  s.SetInt("Coin", 100);
  disk.SetSpaceLeft(0);
  s.SetString("big", std::string(50000, 'z'));
  EXPECT_FALSE(s.persistent());
  EXPECT_EQ(s.GetString("big").size(), 50000u);
  EXPECT_EQ(s.GetInt("Coin"), 100);
  EXPECT_EQ(Messages(log), 1u);
}

}  // namespace
