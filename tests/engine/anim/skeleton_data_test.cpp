// Skeleton files: what a good file yields, and broken files that must be logged and harmless.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/test_skeleton.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

// The expected counts, indices and sizes below are read off anim_test::kSkeleton, so a change to
// that text has to be matched here.
TEST(SkeletonData, ReadsBonesSlotsSkinsEventsAndAnimations) {
  eng::LogCapture log;
  auto data = eng::SkeletonData::FromJson(anim_test::kSkeleton, "skeletons/Test.json");
  ASSERT_TRUE(data->ok());
  // The capture is set up before the parse, so a complaint about the fixture itself would be
  // counted here.
  EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0u);
  ASSERT_EQ(data->bones().size(), 3u);
  // A parent is held as an index into bones(): hand is bone 2 and its parent arm is bone 1.
  EXPECT_EQ(data->bones()[2].parent, 1);
  EXPECT_EQ(data->bones()[1].x, 1.0f);
  EXPECT_EQ(data->bones()[1].scaleX, 1.0f);  // absent fields take the setup defaults
  ASSERT_EQ(data->slots().size(), 3u);
  EXPECT_EQ(data->slots()[2].name, "阔刀");  // draw order is the file order
  // The fixture writes this colour as ff000080; its last pair, hex 80, is the alpha 128.
  EXPECT_NEAR(data->slots()[1].color.a, 128 / 255.0f, 1e-6);
  EXPECT_NE(data->FindSkin("太刀"), nullptr);
  ASSERT_NE(data->defaultSkin(), nullptr);
  // Find takes the slot's index, not its name, so 2 must stay the place of this slot in the file.
  EXPECT_NE(data->defaultSkin()->Find(2, "阔刀"), nullptr);
  EXPECT_EQ(data->events().size(), 3u);
  ASSERT_NE(data->FindAnimation("Attack"), nullptr);
  EXPECT_FLOAT_EQ(data->FindAnimation("Attack")->duration, 0.8f);
  // NoDuration gives no duration, and its scale keys lie at 0 and 0.6.
  EXPECT_FLOAT_EQ(data->FindAnimation("NoDuration")->duration, 0.6f);  // the last key's time
  // A region is centred at its offset and turned by its rotation in the bone's space.
  const eng::RegionAttachment* taidao = data->FindSkin("太刀")->Find(1, "weapon");
  ASSERT_NE(taidao, nullptr);
  // The unturned corner is (-0.5, -0.1). Turning it by 90° gives (0.1, -0.5), and the offset x of
  // 0.5 moves it to (0.6, -0.5).
  EXPECT_NEAR(taidao->corners[0].x, 0.6f, 1e-5);  // bottom-left of a 1 x 0.2 image turned 90°
  EXPECT_NEAR(taidao->corners[0].y, -0.5f, 1e-5);
}

// One broken file: a label for the trace, the text to parse, and a part of the error that must be
// logged.
struct BrokenCase {
  const char* what;
  // A std::string rather than a literal pointer, because some cases are joined from pieces at run
  // time.
  std::string json;
  const char* message;
};

TEST(SkeletonData, BrokenFilesAreLoggedNamingFileAndFaultAndShowNothing) {
  // A valid slot for the cases whose fault lies in an attachment. Without it they would stop at
  // the missing slot and never reach the fault they test.
  const std::string slots = R"("slots": [{"name": "s", "bone": "root"}])";
  const BrokenCase cases[] = {
      {"bad JSON", R"({"bones": [{"name": "root"},]})", "not valid JSON"},
      {"not an object", R"([1, 2])", "expected a JSON object"},
      {"unknown parent bone", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "torso"}]})",
       "bone 'arm': parent bone 'torso' does not exist"},
      {"parent after child", R"({"bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})",
       "parent bone 'root' must come before its children"},
      {"duplicate bone", R"({"bones": [{"name": "root"}, {"name": "root"}]})", "used twice"},
      {"unknown slot bone", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "hip"}]})",
       "slot 's': bone 'hip' does not exist"},
      {"skin names a missing slot",
       R"({"bones": [{"name": "root"}], "skins": {"default": {"x": {"a": {"image": "a.png", "width": 1, "height": 1}}}}})",
       "skin 'default': slot 'x' does not exist"},
      {"region without size",
       R"({"bones": [{"name": "root"}], )" + slots + R"(, "skins": {"default": {"s": {"a": {"image": "a.png"}}}}})",
       "attachment 'a': 'width' is missing"},
      {"image leaving the asset root",
       R"({"bones": [{"name": "root"}], )" + slots +
           R"(, "skins": {"default": {"s": {"a": {"image": "../a.png", "width": 1, "height": 1}}}}})",
       "is not a path inside the asset root"},
      {"animation naming a missing bone",
       R"({"bones": [{"name": "root"}], "animations": {"A": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 1}]}}}}})",
       "skeletons/Broken.json: animation 'A': bone 'arm' does not exist"},
      {"animation naming a missing slot",
       R"({"bones": [{"name": "root"}], "animations": {"A": {"slots": {"s": {"attachment": []}}}}})",
       "animation 'A': slot 's' does not exist"},
      {"undeclared event", R"({"animations": {"A": {"events": [{"time": 0, "name": "Event_Attack"}]}}})",
       "event 'Event_Attack' is not listed"},
      {"keys out of order",
       R"({"bones": [{"name": "root"}], "animations": {"A": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
       "animation 'A': bone 'root': rotate key 1: the keys are not in time order"},
      {"unsupported curve",
       R"({"bones": [{"name": "root"}], "animations": {"A": {"bones": {"root": {"rotate": [{"time": 0, "curve": "bezier"}]}}}}})",
       "curve 'bezier' is not supported"},
      {"a number that is text", R"({"bones": [{"name": "root", "x": "1.5"}]})", "'x' must be a number"},
      {"bad colour", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "color": "red"}]})",
       "color 'red' must be RRGGBBAA"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so that a message logged by an earlier one cannot satisfy the
    // checks.
    eng::LogCapture log;
    auto data = eng::SkeletonData::FromJson(c.json, "skeletons/Broken.json");
    // A failed parse still returns an object, just one that is not ok. The check has to be an
    // ASSERT because the next lines dereference it.
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->ok());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "skeletons/Broken.json: ")) << c.what;
    // The file name and the fault are looked for separately; on a mismatch the last logged entry
    // is printed to show what was said instead.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message))
        << (log.Entries().empty() ? std::string("no log") : log.Entries().back().text);
    // Nothing half-read survives, and using the empty skeleton is harmless.
    EXPECT_TRUE(data->bones().empty());
    EXPECT_TRUE(data->animations().empty());
    // From here the failed data goes through the steps of a normal frame: start, advance, apply,
    // pose, build quads. Each must cope with having no bones, slots or animations.
    eng::Skeleton skeleton(data);
    eng::AnimationState state(data);
    // Several of the cases do declare an animation A, so null here also shows that it was dropped
    // with the rest.
    EXPECT_EQ(state.SetAnimation("A", true), nullptr);
    state.Update(0.5f);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    std::vector<eng::SkeletonQuad> quads;
    skeleton.BuildQuads({}, quads);
    EXPECT_TRUE(quads.empty());
    // Slot s is valid in some of the cases, yet it must be unknown once the file has been
    // rejected.
    EXPECT_FALSE(skeleton.SetAttachment("s", "a"));
  }
}

// The event at 0.9 lies past the duration of 0.5, and no skin exists to hold ghost. Both are
// reported, but the data stays usable, unlike in the broken cases above.
TEST(SkeletonData, KeysPastTheEndAndUnknownAttachmentsAreWarningsOnly) {
  eng::LogCapture log;
  auto data = eng::SkeletonData::FromJson(
      R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root"}], "events": ["E"],
          "animations": {"A": {"duration": 0.5, "events": [{"time": 0.9, "name": "E"}],
                               "slots": {"s": {"attachment": [{"time": 0, "name": "ghost"}]}}}}})",
      "skeletons/Lenient.json");
  EXPECT_TRUE(data->ok());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "skeletons/Lenient.json: animation 'A': keys after the end"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no skin has attachment 'ghost'"));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
}

// Gives each test its own asset root on disk, for the tests that go through Load instead of
// FromJson.
class SkeletonFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is shared by the whole process, so the old one is kept here and put back in
    // TearDown for the tests that follow.
    oldRoot_ = eng::Resources::Root();
    // The process id keeps test programs running at the same time out of each other's folder.
    root_ = std::filesystem::temp_directory_path() / ("lh_anim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "skeletons");
    eng::Resources::SetRoot(root_);
  }
  void TearDown() override {
    eng::Resources::SetRoot(oldRoot_);
    std::filesystem::remove_all(root_);
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a Load can read it. The folder must already exist; SetUp makes only skeletons.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
  std::filesystem::path oldRoot_, root_;
};

TEST_F(SkeletonFiles, LoadingByPathGivesTheSameDataEveryTime) {
  Write("skeletons/Cached.json", anim_test::kSkeleton);
  auto a = eng::SkeletonData::Load("skeletons/Cached.json");
  EXPECT_TRUE(a->ok());
  EXPECT_EQ(a->source(), "skeletons/Cached.json");
  // Compares the returned pointers, not the contents: the second call must hand back the very same
  // object.
  EXPECT_EQ(eng::SkeletonData::Load("skeletons/Cached.json"), a);
}

TEST_F(SkeletonFiles, AMissingFileIsLoggedOnceAndShowsNothing) {
  eng::LogCapture log;
  auto a = eng::SkeletonData::Load("skeletons/Nobody.json");
  auto b = eng::SkeletonData::Load("skeletons/Nobody.json");
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a->ok());
  // The failed result is kept like a good one, so the second Load neither tries again nor logs
  // again. The capture has to start before the first Load to see the one error.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "skeletons/Nobody.json"), 1u);
  EXPECT_TRUE(a->slots().empty());
}

}  // namespace
