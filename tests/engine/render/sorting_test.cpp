// Drawing order: sorting layer, order in layer, distance, creation; sorting groups as one unit.
#include <gtest/gtest.h>

#include "engine/render/render_service.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/render_support.h"

namespace {

std::string Names(const std::vector<eng::Renderer*>& order) {
  std::string out;
  for (auto* r : order) out += (out.empty() ? "" : " ") + r->gameObject().name();
  return out;
}

class SortingTest : public ::testing::Test {
 protected:
  eng::World world;
  eng::Camera& cam = test::AddMainCamera(world);
  eng::RenderService& render = world.Service<eng::RenderService>();
  std::string Order() { return Names(render.DrawOrder(cam)); }
};

TEST(SortingLayers, ProjectListRunsRowByRowPlantsUnderZombies) {
  const std::vector<std::string> expected{"Default", "Plant_0", "Zombie_0", "Plant_1", "Zombie_1", "Plant_2", "Zombie_2",
                                          "Plant_3", "Zombie_3", "Plant_4", "Zombie_4", "Effect",  "UI"};
  EXPECT_EQ(eng::SortingLayers::Names(), expected);
}

TEST_F(SortingTest, LayerThenOrderThenCreation) {
  // Created in an order unrelated to the expected drawing order.
  test::AddSprite(world, "effect", "Effect", -5);
  test::AddSprite(world, "zombie1", "Zombie_1", 0);
  test::AddSprite(world, "plant1_o2", "Plant_1", 2);
  test::AddSprite(world, "plant1_o1_first", "Plant_1", 1);
  test::AddSprite(world, "plant1_o1_second", "Plant_1", 1);
  test::AddSprite(world, "zombie0", "Zombie_0", 100);
  test::AddSprite(world, "default", "Default", 7);
  test::AddSprite(world, "plant0", "Plant_0", -3);
  EXPECT_EQ(Order(), "default plant0 zombie0 plant1_o1_first plant1_o1_second plant1_o2 zombie1 effect");
}

TEST_F(SortingTest, SortingGroupSortsItsSubtreeAsOneUnit) {
  // An attack range: its pictures sit on Default inside a group on Plant_2 order 3.
  test::AddSprite(world, "hero", "Plant_2", 2);
  test::AddSprite(world, "enemy_same_row", "Zombie_2", 0);
  test::AddSprite(world, "cell_row3", "Plant_3", 0);
  auto& range = world.CreateGameObject("range");
  auto& group = range.AddComponent<eng::SortingGroup>();
  group.SetSortingLayer("Plant_2");
  group.SetSortingOrder(3);
  test::AddSprite(world, "blade_top", "Default", 5, {}, &range.transform());
  auto& sub = world.CreateGameObject("sub", &range.transform());
  test::AddSprite(world, "flash_under", "Default", -1, {}, &sub.transform());
  test::AddSprite(world, "effect_in_group", "Effect", 0, {}, &sub.transform());
  EXPECT_EQ(Order(), "hero flash_under blade_top effect_in_group enemy_same_row cell_row3");

  // Moving the group moves all of it; a disabled group lets each sort alone again.
  group.SetSortingLayer("Zombie_3");
  EXPECT_EQ(Order(), "hero enemy_same_row cell_row3 flash_under blade_top effect_in_group");
  group.SetEnabled(false);
  EXPECT_EQ(Order(), "flash_under blade_top hero enemy_same_row cell_row3 effect_in_group");
}

TEST_F(SortingTest, NestedGroupsSortInsideTheOuterGroup) {
  auto& outer = world.CreateGameObject("outer");
  outer.AddComponent<eng::SortingGroup>().SetSortingLayer("Plant_1");
  auto& inner = world.CreateGameObject("inner", &outer.transform());
  inner.AddComponent<eng::SortingGroup>().SetSortingOrder(-1);  // Default, below its sibling
  test::AddSprite(world, "outer_pic", "Default", 0, {}, &outer.transform());
  test::AddSprite(world, "inner_pic", "Effect", 0, {}, &inner.transform());
  test::AddSprite(world, "zombie0", "Zombie_0", 0);
  test::AddSprite(world, "zombie1", "Zombie_1", 0);
  EXPECT_EQ(Order(), "zombie0 inner_pic outer_pic zombie1");
}

TEST_F(SortingTest, FartherObjectsFirstOnEqualLayerAndOrder) {
  // Heroes stand at their cell's z − 1: nearer the camera, so in front of the cell.
  test::AddSprite(world, "hero", "Plant_0", 0, {0, 0, -1});
  test::AddSprite(world, "cell", "Plant_0", 0, {0, 0, 0});
  test::AddSprite(world, "sun", "Plant_0", 0, {0, 0, -5});
  EXPECT_EQ(Order(), "cell hero sun");
}

TEST_F(SortingTest, InactiveDisabledAndCulledRenderersAreLeftOut) {
  test::AddSprite(world, "shown", "Default", 0);
  test::AddSprite(world, "inactive", "Default", 0).gameObject().SetActive(false);
  test::AddSprite(world, "disabled", "Default", 0).SetEnabled(false);
  auto& ui = test::AddSprite(world, "ui_layer", "UI", 0);
  ui.gameObject().SetLayer(eng::Camera::kUiLayer);
  eng::World other;
  test::AddSprite(other, "other_world", "Default", 0);

  cam.SetCullingMask(eng::Camera::kEverything & ~(1u << eng::Camera::kUiLayer));
  EXPECT_EQ(Order(), "shown");
  auto& uiCamGo = world.CreateGameObject("UICamera");
  auto& uiCam = uiCamGo.AddComponent<eng::Camera>();
  uiCam.SetUiCamera(true);
  EXPECT_EQ(Names(render.DrawOrder(uiCam)), "ui_layer");
  EXPECT_EQ(uiCam.clearFlags(), eng::CameraClearFlags::Nothing);
}

TEST_F(SortingTest, UnknownLayerWarnsOnceAndSortsAsDefault) {
  eng::LogCapture log;
  test::AddSprite(world, "plant", "Plant_0", 0);
  auto& odd = test::AddSprite(world, "odd", "Plant_9", 1);
  test::AddSprite(world, "odd_again", "Plant_9", 0);
  test::AddSprite(world, "default", "Default", 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Plant_9"), 1u);
  EXPECT_EQ(odd.sortingLayerName(), "Plant_9");
  EXPECT_EQ(odd.sortingLayerIndex(), 0);
  EXPECT_EQ(Order(), "odd_again default odd plant");
}

TEST_F(SortingTest, DestroyedRenderersLeaveTheDrawingList) {
  auto& a = test::AddSprite(world, "a", "Default", 0);
  test::AddSprite(world, "b", "Default", 0);
  world.Destroy(&a.gameObject());
  world.Step(1 / 60.f);
  EXPECT_EQ(Order(), "b");
}

}  // namespace
