// A canvas in front of its camera: UI objects have world positions that the camera maps back to
// their screen positions; pointer hits go through the same view.
#include "engine/render/camera.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_fixture.h"

using eng::Vec2;
using eng::Vec3;
using test::ExpectNear;

namespace {

/// "Canvas_BUTTON" in camera mode; the world's UI camera at (2, 1, -10), 10 units tall.
struct CameraCanvas : test::UiWorld {
  eng::GameObject& cameraObject = world.CreateGameObject("UICamera");
  eng::Camera& camera = cameraObject.AddComponent<eng::Camera>();
  eng::OrthoView view;
  CameraCanvas() {
    cameraObject.transform().SetPosition({2, 1, -10});
    camera.SetUiCamera(true);
    view = eng::OrthoView::Of(camera);
    canvas.SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas.SetPlaneDistance(100);
  }
};

TEST(Canvas, CameraCanvasSitsInFrontOfItsCameraAtOnePixelPerPixel) {
  CameraCanvas f;
  const float u = 10.0f / 1080.0f;  // world units per pixel of a 10-unit-tall view
  ExpectNear(f.canvasObject.transform().position(), Vec3{2, 1, 90});
  ExpectNear(f.canvasObject.transform().lossyScale(), Vec3{u, u, u}, 1e-7f);

  // The sun counter at canvas pixel (1800, 1000) has a world position that the camera maps back.
  eng::GameObject& counter = f.Box("UISun", {1800, 1000}, {120, 60});
  Vec3 world = counter.transform().position();
  ExpectNear(world, Vec3{2 + (1800 - 960) * u, 1 + (1000 - 540) * u, 90});
  EXPECT_EQ(f.canvas.worldCamera(), &f.camera);
  ExpectNear(eng::RectTransformUtility::WorldToScreenPoint(&f.view, world), Vec2{1800, 1000});
  ExpectNear(eng::RectTransformUtility::WorldToScreenPoint(f.canvas.worldCamera(), world), Vec2{1800, 1000});
  // Straight under it on the camera's near plane (what a flying sun aims at).
  Vec3 onNear = f.camera.ScreenToWorldPoint({1800, 1000, f.camera.nearClipPlane()});
  ExpectNear(onNear, Vec3{world.x, world.y, -9.7f});
  // The canvas centre lies on the camera's axis.
  ExpectNear(f.Box("centre", {960, 540}, {10, 10}).transform().position(), Vec3{2, 1, 90});

  // The canvas follows its camera, or the camera it is given.
  f.cameraObject.transform().SetPosition({0, 0, -10});
  f.Step();
  ExpectNear(counter.transform().position(), Vec3{(1800 - 960) * u, (1000 - 540) * u, 90});
  eng::GameObject& other = f.world.CreateGameObject("Other Camera");
  other.transform().SetPosition({0, 0, -50});
  f.canvas.SetWorldCamera(&other.AddComponent<eng::Camera>());
  ExpectNear(counter.transform().position(), Vec3{(1800 - 960) * u, (1000 - 540) * u, 50});
}

TEST(Canvas, PointerHitsThroughTheCameraView) {
  CameraCanvas f;
  auto& button = f.Box("kaishi", {300, 200}, {200, 100}).AddComponent<eng::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  f.Click({390, 240});
  f.Click({410, 200});  // just outside
  EXPECT_EQ(clicks, 1);
  Vec3 corners[4];
  button.GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
  ExpectNear(f.view.WorldToScreenPoint(corners[2]).xy(), Vec2{400, 250});
  Vec2 local;
  ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPoint(*button.GetComponent<eng::RectTransform>(), {310, 180},
                                                                 local));
  ExpectNear(local, Vec2{10, -20});
}

TEST(Canvas, OverlayCanvasWorldIsTheScreen) {
  test::UiWorld ui;
  ui.canvas.SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  eng::GameObject& counter = ui.Box("UISun", {1800, 1000}, {120, 60});
  ExpectNear(counter.transform().position(), Vec3{1800, 1000, 0});
  ExpectNear(eng::RectTransformUtility::WorldToScreenPoint(ui.canvas.worldCamera(), counter.transform().position()),
             Vec2{1800, 1000});
  EXPECT_FALSE(ui.canvas.cameraView().has_value());
  EXPECT_TRUE(ui.canvas.drawsAsOverlay());
}

}  // namespace
