// Resource paths stay inside the asset root; templates load by path as the same object.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"

namespace {

// Exercises the static resource and prefab look-ups, and the placement of instances made from a
// prefab. A path has to pass a safety check before it is resolved under the current root or looked
// up among the registered prefabs. A failure gives an empty result or nullptr and a logged error.
// The root is shared by the whole process, so the test that points it at a temporary folder puts
// the old one back at its end.
TEST(Resources, UnsafePathsAreRefusedWithAnErrorNamingThem) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of the last entry; as a plain literal it would end at the
  // NUL and the part behind it would never be tested.
  const std::string unsafe[] = {"../secret", "Prefabs/../../etc/passwd", "/etc/passwd", "Prefabs/..", "a\\b", "C:/x",
                                ""s,         "Prefabs/Hero\0/x"s};
  for (const std::string& p : unsafe) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::Resources::IsSafePath(p)) << p;
    EXPECT_FALSE(eng::Resources::Resolve(p).has_value()) << p;
    EXPECT_EQ(eng::Prefabs::Load(p), nullptr);
    // The capture is made anew for each path, so 2 counts the refusals logged by the three calls
    // above for this path alone.
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Refused resource path"), 2u) << p;
  }
  EXPECT_TRUE(eng::Resources::IsSafePath("Prefabs/Hero/HeroCard_天海"));
  EXPECT_TRUE(eng::Resources::IsSafePath("data/cards..csv"));  // dots inside a name are fine
}

TEST(Resources, TheHeadOfAFileComesWithItsSizeAndTheChecksOfAWholeRead) {
  namespace fs = std::filesystem;
  const fs::path oldRoot = eng::Resources::Root();
  const fs::path dir = fs::temp_directory_path() / "lh_resources_head_test";
  fs::create_directories(dir / "folder.bin");
  std::ofstream(dir / "ten.bin", std::ios::binary) << "0123456789";
  eng::Resources::SetRoot(dir);
  struct Case {
    const char* path;
    std::size_t head, limit;
    const char* bytes;  // nullptr: refused with a logged error
    std::size_t size;
  };
  // The size is that of the whole file even when fewer bytes come back: head 4 gives "0123" with
  // size 10. A head of 64 is longer than the file and yields just its 10 bytes.
  const Case cases[] = {
      {"ten.bin", 4, 64, "0123", 10},    {"ten.bin", 64, 64, "0123456789", 10},
      {"ten.bin", 4, 8, nullptr, 0},  // larger than the limit, although the head fits
      {"folder.bin", 4, 64, nullptr, 0}, {"none.bin", 4, 64, nullptr, 0},
      {"../ten.bin", 4, 64, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " head " + std::to_string(c.head) + " limit " + std::to_string(c.limit));
    eng::LogCapture log;
    const auto got = eng::Resources::ReadHead(c.path, c.head, c.limit);
    ASSERT_EQ(got.has_value(), c.bytes != nullptr);
    if (got) {
      EXPECT_EQ(got->bytes, c.bytes);
      EXPECT_EQ(got->fileSize, c.size);
    } else {
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 1u);
    }
  }
  eng::Resources::SetRoot(oldRoot);
  fs::remove_all(dir);
}

TEST(Resources, TemplateIsTheSameObjectEveryTimeAndAMissingOneIsLogged) {
  eng::Prefab& p = eng::Prefabs::Register("Test/Resources/Thing", [](eng::GameObject&) {});
  EXPECT_EQ(eng::Prefabs::Load("Test/Resources/Thing"), &p);
  EXPECT_EQ(p.name(), "Thing");
  eng::LogCapture log;
  EXPECT_EQ(eng::Prefabs::Load("Test/Resources/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Test/Resources/Nothing"));
  // Registering again keeps the identity pools rely on.
  eng::Prefab& again = eng::Prefabs::Register("Test/Resources/Thing", [](eng::GameObject&) {});
  EXPECT_EQ(&again, &p);
}

TEST(Resources, InstancesKeepTheTemplateNameAndPlacement) {
  eng::World world;
  eng::Prefab& p = eng::Prefabs::Register("Test/Resources/Placed", [](eng::GameObject& root) {
    root.transform().SetLocalPosition({1, 2, 0});
    root.SetTag("Hero");
  });
  eng::GameObject& parent = world.CreateGameObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  eng::GameObject* a = world.Instantiate(p, &parent.transform());
  EXPECT_EQ(a->name(), "Placed");
  EXPECT_EQ(a->transform().position(), (eng::Vec3{11, 2, 0}));  // template values relative to the parent
  // A position passed in is a world position even with a parent: {3, 4, -1} is kept, which under a
  // parent at x = 10 means a local x of -7.
  eng::GameObject* b = world.Instantiate(p, {3, 4, -1}, eng::Quat::Identity(), &parent.transform());
  EXPECT_EQ(b->transform().position(), (eng::Vec3{3, 4, -1}));
  EXPECT_EQ(b->transform().parent(), &parent.transform());
  EXPECT_TRUE(b->CompareTag("Hero"));
}

}  // namespace
