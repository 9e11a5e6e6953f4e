// Drawing order: sorting layer, order in layer, distance, creation; sorting groups as one unit.
#include <gtest/gtest.h>

#include "engine/render/render_service.h"
#include "engine/render/render_support.h"
#include "engine/render/sorting_group.h"

namespace {

// The tests fill a world with sprites, ask the render service for a camera's drawing list and
// compare it as one string of object names, from the first drawn (the back) to the last (the
// front). Nothing is rasterised, so no output has to be created. The sorting layers are one static
// list shared by all worlds, so the fixture sets them again for each test. Sprites are mostly
// created out of their expected order, so that creation order alone cannot give the right answer.
std::string Names(const std::vector<eng::Renderer*>& order) {
  std::string out;
  for (auto* r : order) out += (out.empty() ? "" : " ") + r->gameObject().name();
  return out;
}

class SortingTest : public ::testing::Test {
 protected:
  // The body runs after the members below are built, so the camera exists before the layers are
  // set. Sprites name their layers only in the test bodies, when the list is ready.
  SortingTest() { test::UseTestSortingLayers(); }
  // The world must stay declared first: the camera and the render service are taken from it while
  // the members are initialised.
  eng::World world;
  eng::Camera& cam = test::AddMainCamera(world);
  eng::RenderService& render = world.Service<eng::RenderService>();
  std::string Order() { return Names(render.DrawOrder(cam)); }
};

TEST(SortingLayers, TheConfiguredListStartsWithDefault) {
  // Default is put in front when the list lacks it, so Front, second in the list given, gets index
  // 2. An unknown name gives -1.
  eng::SortingLayers::Configure({"Back", "Front"});
  EXPECT_EQ(eng::SortingLayers::Names(), (std::vector<std::string>{"Default", "Back", "Front"}));
  EXPECT_EQ(eng::SortingLayers::IndexOf("Front"), 2);
  EXPECT_EQ(eng::SortingLayers::IndexOf("Effect"), -1);
  // A list that places Default itself keeps it there.
  eng::SortingLayers::Configure({"Sky", "Default", "Front"});
  EXPECT_EQ(eng::SortingLayers::IndexOf("Default"), 1);
  // The list is static, so the usual layers are put back. They come to 13: five rows of two,
  // Effect, UI and the added Default.
  test::UseTestSortingLayers();
  EXPECT_EQ(eng::SortingLayers::Names().size(), 13u);
}

TEST_F(SortingTest, LayerThenOrderThenCreation) {
  // Created in an order unrelated to the expected drawing order.
  test::AddSprite(world, "effect", "Effect", -5);
  test::AddSprite(world, "front1", "Front_1", 0);
  test::AddSprite(world, "back1_o2", "Back_1", 2);
  test::AddSprite(world, "back1_o1_first", "Back_1", 1);
  test::AddSprite(world, "back1_o1_second", "Back_1", 1);
  test::AddSprite(world, "front0", "Front_0", 100);
  test::AddSprite(world, "default", "Default", 7);
  test::AddSprite(world, "back0", "Back_0", -3);
  // The layer outweighs the order: default comes first in spite of order 7, and effect last in
  // spite of -5. The two sprites equal in layer and order keep the order they were created in.
  EXPECT_EQ(Order(), "default back0 front0 back1_o1_first back1_o1_second back1_o2 front1 effect");
}

TEST_F(SortingTest, SortingGroupSortsItsSubtreeAsOneUnit) {
  // A group of pictures on Default inside a group on Back_2 order 3.
  test::AddSprite(world, "hero", "Back_2", 2);
  test::AddSprite(world, "enemy_same_row", "Front_2", 0);
  test::AddSprite(world, "cell_row3", "Back_3", 0);
  auto& range = world.CreateGameObject("range");
  auto& group = range.AddComponent<eng::SortingGroup>();
  group.SetSortingLayer("Back_2");
  group.SetSortingOrder(3);
  test::AddSprite(world, "blade_top", "Default", 5, {}, &range.transform());
  // This object has no group of its own, so its sprites sort directly among those of range.
  auto& sub = world.CreateGameObject("sub", &range.transform());
  test::AddSprite(world, "flash_under", "Default", -1, {}, &sub.transform());
  test::AddSprite(world, "effect_in_group", "Effect", 0, {}, &sub.transform());
  // The whole group stands at Back_2 order 3, right after hero at order 2. Inside it the sprites'
  // own values count: Default -1, Default 5, then Effect.
  EXPECT_EQ(Order(), "hero flash_under blade_top effect_in_group enemy_same_row cell_row3");

  // Moving the group moves all of it; a disabled group lets each sort alone again.
  group.SetSortingLayer("Front_3");
  EXPECT_EQ(Order(), "hero enemy_same_row cell_row3 flash_under blade_top effect_in_group");
  group.SetEnabled(false);
  // Without the group, the two Default sprites fall behind every Back and Front row, and the
  // Effect one goes in front of them all.
  EXPECT_EQ(Order(), "flash_under blade_top hero enemy_same_row cell_row3 effect_in_group");
}

TEST_F(SortingTest, NestedGroupsSortInsideTheOuterGroup) {
  auto& outer = world.CreateGameObject("outer");
  outer.AddComponent<eng::SortingGroup>().SetSortingLayer("Back_1");
  auto& inner = world.CreateGameObject("inner", &outer.transform());
  inner.AddComponent<eng::SortingGroup>().SetSortingOrder(-1);  // Default, below its sibling
  test::AddSprite(world, "outer_pic", "Default", 0, {}, &outer.transform());
  test::AddSprite(world, "inner_pic", "Effect", 0, {}, &inner.transform());
  test::AddSprite(world, "front0", "Front_0", 0);
  test::AddSprite(world, "front1", "Front_1", 0);
  // Outer places both pictures on Back_1, between Front_0 and Front_1. Inside it, inner's -1 beats
  // outer_pic's 0. The Effect layer of inner_pic counts only within inner, so it does not lift the
  // picture above outer_pic.
  EXPECT_EQ(Order(), "front0 inner_pic outer_pic front1");
}

TEST_F(SortingTest, FartherObjectsFirstOnEqualLayerAndOrder) {
  // Heroes stand at their cell's z − 1: nearer the camera, so in front of the cell.
  test::AddSprite(world, "hero", "Back_0", 0, {0, 0, -1});
  test::AddSprite(world, "cell", "Back_0", 0, {0, 0, 0});
  test::AddSprite(world, "sun", "Back_0", 0, {0, 0, -5});
  // The camera is at z = -10, so the distances are 10 for cell, 9 for hero and 5 for sun.
  EXPECT_EQ(Order(), "cell hero sun");
}

TEST_F(SortingTest, InactiveDisabledAndCulledRenderersAreLeftOut) {
  test::AddSprite(world, "shown", "Default", 0);
  test::AddSprite(world, "inactive", "Default", 0).gameObject().SetActive(false);
  test::AddSprite(world, "disabled", "Default", 0).SetEnabled(false);
  auto& ui = test::AddSprite(world, "ui_layer", "UI", 0);
  ui.gameObject().SetLayer(eng::Camera::kUiLayer);
  // A second world in the same process: its sprites must not show up in this world's list.
  eng::World other;
  test::AddSprite(other, "other_world", "Default", 0);

  // Clears just the UI layer's bit, so the main camera passes over ui_layer, which is otherwise
  // active and enabled.
  cam.SetCullingMask(eng::Camera::kEverything & ~(1u << eng::Camera::kUiLayer));
  EXPECT_EQ(Order(), "shown");
  auto& uiCamGo = world.CreateGameObject("UICamera");
  auto& uiCam = uiCamGo.AddComponent<eng::Camera>();
  // Marking the camera as the UI camera is enough to make it list the UI layer alone and clear
  // nothing; the test sets neither its mask nor its flags.
  uiCam.SetUiCamera(true);
  EXPECT_EQ(Names(render.DrawOrder(uiCam)), "ui_layer");
  EXPECT_EQ(uiCam.clearFlags(), eng::CameraClearFlags::Nothing);
}

TEST_F(SortingTest, UnknownLayerWarnsOnceAndSortsAsDefault) {
  eng::LogCapture log;
  test::AddSprite(world, "back", "Back_0", 0);
  auto& odd = test::AddSprite(world, "odd", "Back_9", 1);
  test::AddSprite(world, "odd_again", "Back_9", 0);
  test::AddSprite(world, "default", "Default", 0);
  // Two sprites ask for Back_9, yet the name is reported once.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Back_9"), 1u);
  EXPECT_EQ(odd.sortingLayerName(), "Back_9");
  EXPECT_EQ(odd.sortingLayerIndex(), 0);
  // The unknown name is kept but sorts at index 0. There odd_again and default tie at order 0 and
  // follow creation, odd comes next with order 1, and back is on a later layer.
  EXPECT_EQ(Order(), "odd_again default odd back");
}

TEST_F(SortingTest, DestroyedRenderersLeaveTheDrawingList) {
  auto& a = test::AddSprite(world, "a", "Default", 0);
  test::AddSprite(world, "b", "Default", 0);
  world.Destroy(&a.gameObject());
  // The list is read only after a step has followed Destroy; the test says nothing about the time
  // between the two.
  world.Step(1 / 60.f);
  EXPECT_EQ(Order(), "b");
}

}  // namespace
