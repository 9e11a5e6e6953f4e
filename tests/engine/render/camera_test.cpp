// Camera conversions (world, screen, viewport), the main and UI cameras, and the letterbox that
// fits the 1920 x 1080 picture into any output.
#include <gtest/gtest.h>

#include "engine/render/render_service.h"
#include "engine/render/render_support.h"
#include "engine/render/render_types.h"

namespace {

void ExpectNear(eng::Vec3 a, eng::Vec3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Camera, ScreenIsReferencePixelsFromTheBottomLeft) {
  eng::World world;
  auto& cam = test::AddMainCamera(world, {1, 2, -10});
  const float halfW = 5.0f * 16.0f / 9.0f;
  struct Case {
    eng::Vec3 world, screen;
  } cases[] = {
      {{1, 2, 0}, {960, 540, 10}},                // under the camera: the centre
      {{1 - halfW, 2 - 5, 0}, {0, 0, 10}},        // lower-left corner
      {{1 + halfW, 2 + 5, 0}, {1920, 1080, 10}},  // upper-right corner
      {{1, 2 + 2.5f, -9.7f}, {960, 810, 0.3f}},   // on the near plane
  };
  for (auto& c : cases) {
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
  }
  ExpectNear(cam.WorldToViewportPoint({1 + halfW, 2, 0}), {1, 0.5f, 10});
  ExpectNear(cam.ViewportToWorldPoint({0.25f, 0.75f, 0.3f}), {1 - halfW / 2, 2 + 2.5f, -9.7f});
}

TEST(Camera, RoundTripsThroughAMovedTurnedAndResizedCamera) {
  eng::World world;
  auto& cam = test::AddMainCamera(world, {-3, 4, -10});
  cam.transform().SetLocalEulerZ(20);
  cam.SetOrthographicSize(3.5f);
  cam.SetRect({0.1f, 0.2f, 0.5f, 0.6f});
  for (eng::Vec3 p : {eng::Vec3{0, 0, 0}, eng::Vec3{5.5f, -2, 0}, eng::Vec3{-8, 7, 3}}) {
    ExpectNear(cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p)), p);
    ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p);
  }
  // The affine map the draw list uses agrees with the point conversion.
  eng::Affine2D map = cam.WorldToScreenMap();
  eng::Vec3 s = cam.WorldToScreenPoint({5.5f, -2, 0});
  eng::Vec2 m = map.Apply({5.5f, -2});
  EXPECT_NEAR(m.x, s.x, 1e-2f);
  EXPECT_NEAR(m.y, s.y, 1e-2f);
}

TEST(Camera, MainIsTheTaggedOneElseTheFirstNonUiCamera) {
  eng::World world;
  auto& uiGo = world.CreateGameObject("UICamera");
  auto& ui = uiGo.AddComponent<eng::Camera>();
  ui.SetUiCamera(true);
  EXPECT_EQ(eng::Camera::main(), nullptr);
  EXPECT_EQ(eng::Camera::UiOf(world), &ui);

  auto& plain = world.CreateGameObject("Cam").AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), &plain);
  auto& tagged = test::AddMainCamera(world);
  EXPECT_EQ(eng::Camera::main(), &tagged);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::main(), &plain);
  ui.gameObject().SetActive(false);
  EXPECT_EQ(eng::Camera::UiOf(world), &plain);  // no UI camera: the canvas uses the main one
}

TEST(Letterbox, FitsTheReferencePictureCentred) {
  struct Case {
    int w, h;
    float scale, offX, offY;
  } cases[] = {
      {1920, 1080, 1, 0, 0},
      {1280, 720, 2 / 3.0f, 0, 0},
      {1000, 1000, 1000 / 1920.0f, 0, (1000 - 1080 * 1000 / 1920.0f) / 2},  // bars above and below
      {3000, 1080, 1, 540, 0},                                              // bars left and right
      {3840, 2160, 2, 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    auto lb = eng::Letterbox::Fit(c.w, c.h);
    EXPECT_NEAR(lb.scale, c.scale, 1e-5f);
    EXPECT_NEAR(lb.offsetX, c.offX, 1e-3f);
    EXPECT_NEAR(lb.offsetY, c.offY, 1e-3f);
    // Screen corners land on the picture's corners (y flips: screen origin is bottom-left).
    eng::Vec2 bl = lb.ScreenToOutput({0, 0}), tr = lb.ScreenToOutput({1920, 1080});
    EXPECT_NEAR(bl.x, c.offX, 1e-3f);
    EXPECT_NEAR(bl.y, c.h - c.offY, 1e-2f);
    EXPECT_NEAR(tr.x, c.w - c.offX, 1e-2f);
    EXPECT_NEAR(tr.y, c.offY, 1e-3f);
    eng::Vec2 back = lb.OutputToScreen(lb.ScreenToOutput({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-2f);
    EXPECT_NEAR(back.y, 456, 1e-2f);
  }
  // A click on a bar maps outside the reference screen.
  auto lb = eng::Letterbox::Fit(3000, 1080);
  EXPECT_LT(lb.OutputToScreen({100, 500}).x, 0);
  EXPECT_FALSE(lb.Contains({100, 500}));
  EXPECT_TRUE(lb.Contains({1500, 500}));
}

}  // namespace
