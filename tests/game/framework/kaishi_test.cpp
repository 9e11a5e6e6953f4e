// The title screen's start button loads build index 1 through the surviving DataManager.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/framework/DataManager.h"
#include "game/framework/kaishi.h"
#include "game/prefabs/ManagerDataPrefab.h"

namespace {

TEST(kaishi, StartButtonLoadsBuildIndexOneEvenAfterTheTitleCopyWasADuplicate) {
  lh::RegisterManagerDataPrefab();
  eng::World world;
  // Title scene at 0 with its own "Manager_Data"; the next scene at 1.
  eng::SceneManager::Register(0, "Start", [](eng::World& w) {
    w.Instantiate(*eng::Prefabs::Load("Prefabs/Manager/Manager_Data"));
    eng::GameObject& start = w.CreateGameObject("kaishi");
    start.AddComponent<eng::Button>();
    start.AddComponent<lh::kaishi>();
  });
  eng::SceneManager::Register(1, "Home", [](eng::World& w) { w.CreateGameObject("home-marker"); });
  world.LoadSceneNow(0);
  world.Step(1 / 60.f);
  auto* first = lh::DataManager::Instance();
  ASSERT_NE(first, nullptr);
  // Back to the title: its copy is a duplicate and goes; the start button still works.
  world.LoadSceneNow(0);
  world.Step(1 / 60.f);
  EXPECT_EQ(lh::DataManager::Instance(), first);
  eng::GameObject* button = world.Find("kaishi");
  ASSERT_NE(button, nullptr);
  auto* k = button->GetComponent<lh::kaishi>();
  ASSERT_TRUE(k->gamedatamanager);
  EXPECT_EQ(k->gamedatamanager.Get(), &first->gameObject());
  button->GetComponent<eng::Button>()->onClick.Invoke();
  world.Step(1 / 60.f);
  EXPECT_EQ(world.activeSceneIndex(), 1);
  EXPECT_NE(world.Find("home-marker"), nullptr);
}

}  // namespace
