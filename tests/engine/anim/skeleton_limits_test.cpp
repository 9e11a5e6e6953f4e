// Skeleton files a hostile or careless hand made very large: refused at once with their size or
// count named, or read in time proportional to their size; never millions of objects built.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

/// A chain of `n` bones (each the parent of the next), one slot on the last.
std::string Chain(int n) {
  // The first bone stands outside the loop because it has no parent. Chain(3) gives b0, b1 under
  // b0 and b2 under b1, with the slot on b2, so parents come before their children as the reader
  // demands.
  std::string json = R"({"bones": [{"name": "b0"})";
  for (int i = 1; i < n; ++i)
    json += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + R"(", "x": 0.01})";
  json += R"(], "slots": [{"name": "s", "bone": "b)" + std::to_string(n - 1) + R"("}]})";
  return json;
}

TEST(SkeletonLimits, CountsBeyondAnyCharacterAreRefusedNamingTheCount) {
  struct Case {
    const char* what;
    std::string json;
    const char* message;
  };
  // The slots have distinct names and an existing bone, which leaves their number as the only
  // fault.
  std::string manySlots = R"({"bones": [{"name": "root"}], "slots": [)";
  for (int i = 0; i < 5000; ++i)
    manySlots += std::string(i ? "," : "") + R"({"name": "s)" + std::to_string(i) + R"(", "bone": "root"})";
  manySlots += "]}";
  std::string manySkins = R"({"skins": {)";
  for (int i = 0; i < 20000; ++i) manySkins += std::string(i ? "," : "") + "\"k" + std::to_string(i) + "\": {}";
  manySkins += "}}";
  const Case cases[] = {
      {"100,000 bones", Chain(100000), "has 100000 bones; a skeleton may have at most 1024"},
      {"5000 slots", manySlots, "has 5000 slots; a skeleton may have at most 1024"},
      {"20,000 skins", manySkins, "has 20000 skins; a skeleton may have at most 256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::LogCapture log;
    auto data = eng::SkeletonData::FromJson(c.json, "skeletons/Big.json");
    EXPECT_FALSE(data->ok());
    EXPECT_TRUE(data->bones().empty());
    // Exactly one error is expected, however many items the file holds.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, c.message), 1u) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  }
}

// 1024 is the limit named in the refusal above, so this pins the boundary from the allowed side.
TEST(SkeletonLimits, TheLargestAllowedSkeletonReadsAndPoses) {
  auto data = eng::SkeletonData::FromJson(Chain(1024), "skeletons/Chain.json");
  ASSERT_TRUE(data->ok());
  ASSERT_EQ(data->bones().size(), 1024u);
  EXPECT_EQ(data->bones()[1023].parent, 1022);
  eng::Skeleton skeleton(data);
  skeleton.UpdateWorldTransform();
  // Bones 1 to 1023 each add 0.01 and none is turned: 1023 x 0.01 = 10.23. The tolerance leaves
  // room for float rounding summed along the chain.
  EXPECT_NEAR(skeleton.bones()[1023].world().tx, 10.23f, 1e-3f);
}

TEST(SkeletonLimits, ManyKeysInOneObjectAndAWarningPerKeyStayCheap) {
  // 100,000 attachments on one slot and 20,000 keys naming attachments no skin has.
  std::string json =
      R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "skins": {"default": {"s": {)";
  // The attachment names all differ but share one image path, so images() must end up with a
  // single entry.
  for (int i = 0; i < 100000; ++i)
    json +=
        std::string(i ? "," : "") + "\"a" + std::to_string(i) + R"(": {"image": "art/x.png", "width": 1, "height": 1})";
  json += R"(}}}, "animations": {"A": {"slots": {"s": {"attachment": [)";
  // Keys with equal times count as being in order, so these bring warnings and no error.
  for (int i = 0; i < 20000; ++i) json += std::string(i ? "," : "") + R"({"time": 0, "name": "ghost"})";
  json += "]}}}}}";
  eng::LogCapture log;
  auto data = eng::SkeletonData::FromJson(json, "skeletons/Keys.json");
  ASSERT_TRUE(data->ok());
  EXPECT_EQ(data->defaultSkin()->slots[0].size(), 100000u);
  EXPECT_EQ(data->images().size(), 1u);
  // The first 10 warnings are logged in full and the rest only counted: 10 + 19990 = 20000, one
  // for each key.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "no skin has attachment 'ghost'"), 10u);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "skeletons/Keys.json: 19990 more warnings"), 1u);
}

TEST(SkeletonLimits, AFileTooLargeOrNoFileIsRefusedBeforeReading) {
  const std::filesystem::path oldRoot = eng::Resources::Root();
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("lh_anim_big_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "skeletons");
  eng::Resources::SetRoot(root);
  std::ofstream(root / "skeletons/Huge.json").close();
  // 5 << 20 bytes is 5 MiB, just over the 4 MiB limit. Resizing sets the length without writing
  // the content out here.
  std::filesystem::resize_file(root / "skeletons/Huge.json", std::uintmax_t{5} << 20);
  // This source never ends, so reading until the end would never return. The error must name the
  // device the link leads to, not the link.
  std::filesystem::create_symlink("/dev/zero", root / "skeletons/Zero.json");
  // A plain open for reading waits until a writer appears, and none does here, so the file's type
  // has to be checked first.
  mkfifo((root / "skeletons/Fifo.json").c_str(), 0644);
  eng::LogCapture log;
  EXPECT_FALSE(eng::SkeletonData::Load("skeletons/Huge.json")->ok());
  EXPECT_FALSE(eng::SkeletonData::Load("skeletons/Zero.json")->ok());
  EXPECT_FALSE(eng::SkeletonData::Load("skeletons/Fifo.json")->ok());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeletons/Huge.json") &&
              log.Contains(eng::LogLevel::Error, "it is larger than 4 MiB"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "it is a character device"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "it is a FIFO"));
  // The checks above are EXPECTs, which carry on after a failure, so the root is put back and the
  // folder removed even then.
  eng::Resources::SetRoot(oldRoot);
  std::filesystem::remove_all(root);
}

}  // namespace
