// Polling files for changes, and text assets that remember their file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/file_watcher.h"
#include "engine/core/log.h"
#include "engine/core/text_asset.h"

namespace eng {
namespace {

class WatchedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("lh_watch_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "table.csv";
    Write("a");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& text) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::last_write_time(file_,
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++tick_));
  }
  std::filesystem::path dir_, file_;
  int tick_ = 0;
};

TEST_F(WatchedFile, ChangesAreSeenAtTheNextCheckOnceASecond) {
  FileWatcher w;
  int calls = 0;
  int id = w.Watch(file_, [&] { ++calls; });
  w.Poll(10.0);  // the first poll checks: no change yet
  EXPECT_EQ(calls, 0);
  Write("b");
  w.Poll(10.5);  // within the second: not checked
  EXPECT_EQ(calls, 0);
  w.Poll(11.0);
  EXPECT_EQ(calls, 1);
  w.Poll(12.0);  // unchanged
  EXPECT_EQ(calls, 1);

  std::filesystem::remove(file_);  // an editor replacing the file: missing for a moment
  w.CheckNow();
  EXPECT_EQ(calls, 1);
  Write("c");
  w.CheckNow();
  EXPECT_EQ(calls, 2);

  w.Unwatch(id);
  Write("d");
  w.CheckNow();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(w.size(), 0u);
}

TEST_F(WatchedFile, TextAssetReadsItsFileAgain) {
  TextAsset t;
  ASSERT_TRUE(t.LoadFile(file_, "table.csv"));
  EXPECT_EQ(t.text, "a");
  EXPECT_EQ(t.displayName(), "table.csv");
  Write("x,y\r\n");
  ASSERT_TRUE(t.Reload());
  EXPECT_EQ(t.text, "x,y\r\n");

  LogCapture log;
  std::filesystem::remove(file_);
  EXPECT_FALSE(t.Reload());
  EXPECT_EQ(t.text, "x,y\r\n");  // a failed read keeps the text
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read 'table.csv'"));
  EXPECT_FALSE(t.LoadResource("../outside.csv"));
  EXPECT_EQ(t.file(), file_);

  TextAsset inMemory;
  inMemory.SetText("h\n", "memo.csv");
  EXPECT_TRUE(inMemory.file().empty());
  EXPECT_FALSE(inMemory.Reload());
}

}  // namespace
}  // namespace eng
