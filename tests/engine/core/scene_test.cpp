// Scenes by build index and name, loaded at the end of the frame; persistent objects survive.
#include <gtest/gtest.h>

#include "support/recorder.h"

namespace {

// Drives scene changes through the static SceneManager and a World. Scenes are registered as
// builder functions under an index and a name; LoadScene files a request that Step carries out at
// the end of the frame, while LoadSceneNow builds at once. This component makes its request from
// inside Update and notes through a caller's flag whether the active scene was still the old one,
// so the flag has to outlive it.
struct LoadOnUpdate : eng::Component {
  int target;
  bool* notYet;
  LoadOnUpdate(int t, bool* flag) : target(t), notYet(flag) {}
  void Update() override {
    eng::SceneManager::LoadScene(target);
    *notYet = eng::SceneManager::ActiveSceneIndex() != target;  // not yet: at the end of the frame
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SceneManager::Register(900, "TestA", [](eng::World& w) { w.CreateGameObject("a-object"); });
    eng::SceneManager::Register(901, "TestB", [](eng::World& w) { w.CreateGameObject("b-object"); });
  }
  eng::World world;
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  world.LoadSceneNow(900);
  EXPECT_EQ(world.activeSceneIndex(), 900);
  EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "TestA");
  eng::GameObject& keeper = world.CreateGameObject("keeper");
  eng::GameObject& child = world.CreateGameObject("keeper-child", &keeper.transform());
  world.DontDestroyOnLoad(child);  // marks the root
  bool notYet = false;
  auto& loader = world.CreateGameObject("loader").AddComponent<LoadOnUpdate>(901, &notYet);
  // The loader is not persistent and goes with its scene. The Ref can be asked about that
  // afterwards, where the plain reference would dangle.
  eng::Ref<LoadOnUpdate> loaderRef(loader);
  world.Step(test::kDt);
  EXPECT_TRUE(notYet);  // the load had not happened inside the tick
  EXPECT_EQ(world.activeSceneIndex(), 901);
  EXPECT_EQ(world.Find("a-object"), nullptr);
  EXPECT_NE(world.Find("b-object"), nullptr);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_NE(world.Find("keeper-child"), nullptr);
  EXPECT_FALSE(loaderRef);
}

TEST_F(SceneTest, LoadByNameAndUnknownScenesAreLogged) {
  eng::LogCapture log;
  eng::SceneManager::LoadScene("TestB");
  world.Step(test::kDt);
  EXPECT_EQ(world.activeSceneIndex(), 901);
  // Neither request matches a registered scene, so the step leaves 901 active and both are
  // reported by what was asked for.
  eng::SceneManager::LoadScene("NoSuchScene");
  eng::SceneManager::LoadScene(12345);
  world.Step(test::kDt);
  EXPECT_EQ(world.activeSceneIndex(), 901);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "NoSuchScene"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "12345"));
}

TEST_F(SceneTest, SceneObjectsAreCreatedTogetherAfterTheBuild) {
  static test::Journal j;  // outlives the fixture's world
  j.Clear();
  // The lambda can use j without capturing it because j is static.
  eng::SceneManager::Register(902, "TestC", [](eng::World& w) {
    w.CreateGameObject("x").AddComponent<test::Recorder>(j, "X");
    j.Add("built-x");
    w.CreateGameObject("y").AddComponent<test::Recorder>(j, "Y");
  });
  world.LoadSceneNow(902);
  // "built-x" comes before X.Awake, so adding a component during the build does not wake it.
  // Afterwards each Awake runs before the first OnEnable, which lets OnEnable count on the other
  // objects being awake.
  EXPECT_EQ(j.Joined(), "built-x X.Awake Y.Awake X.OnEnable Y.OnEnable");
}

}  // namespace
