// A canvas in front of its camera: UI objects have world positions that the camera maps back to
// their screen positions; pointer hits go through the same view.
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_fixture.h"

using eng::Vec2;
using eng::Vec3;
using test::ExpectNear;

namespace {

struct CameraCanvas : test::UiWorld {
  eng::OrthoView view;
  CameraCanvas() {
    view.position = {2, 1, -10};
    canvas.SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas.SetPlaneDistance(100);
    canvas.SetCameraView(view);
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
  ExpectNear(eng::RectTransformUtility::WorldToScreenPoint(&f.view, world), Vec2{1800, 1000});
  // Straight under it on the camera's near plane (what a flying sun aims at).
  Vec3 onNear = f.view.ScreenToWorldPoint({1800, 1000, 0.3f});
  ExpectNear(onNear, Vec3{world.x, world.y, -9.7f});
  // The canvas centre lies on the camera's axis.
  ExpectNear(f.Box("centre", {960, 540}, {10, 10}).transform().position(), Vec3{2, 1, 90});

  // The canvas follows its camera.
  f.view.position = {0, 0, -10};
  f.canvas.SetCameraView(f.view);
  f.Step();
  ExpectNear(counter.transform().position(), Vec3{(1800 - 960) * u, (1000 - 540) * u, 90});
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
  ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPoint(*button.GetComponent<eng::RectTransform>(),
                                                                  {310, 180}, local));
  ExpectNear(local, Vec2{10, -20});
}

TEST(Canvas, OverlayCanvasWorldIsTheScreen) {
  test::UiWorld ui;
  ui.canvas.SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  eng::GameObject& counter = ui.Box("UISun", {1800, 1000}, {120, 60});
  ExpectNear(counter.transform().position(), Vec3{1800, 1000, 0});
  ExpectNear(eng::RectTransformUtility::WorldToScreenPoint(nullptr, counter.transform().position()), Vec2{1800, 1000});
  EXPECT_FALSE(ui.canvas.cameraView().has_value());
}

}  // namespace
