// Pictures drawn headless (software renderer on a surface, no display): sprites in sorting order,
// rotated and mirrored quads, and a Chinese label through the canvas hook.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/render_service.h"
#include "engine/render/render_support.h"
#include "engine/render/sorting_group.h"

namespace {

constexpr eng::Color32 kRed{220, 30, 30, 255}, kBlue{30, 30, 220, 255}, kGreen{30, 200, 30, 255};

class OffscreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseTestSortingLayers();
    ASSERT_TRUE(render.CreateOffscreen(480, 270));
    cam.SetBackgroundColor({0, 0, 0, 1});
  }
  /// The picture's pixel under a world point.
  eng::Color32 At(const eng::PixelImage& img, eng::Vec2 worldPoint) {
    eng::Vec3 s = cam.WorldToScreenPoint(eng::Vec3(worldPoint));
    eng::Vec2 o = render.letterbox().ScreenToOutput(s.xy());
    return img.At(static_cast<int>(o.x), static_cast<int>(o.y));
  }
  eng::World world;
  eng::Camera& cam = test::AddMainCamera(world);
  eng::RenderService& render = world.Service<eng::RenderService>();
};

TEST_F(OffscreenTest, SpritesCoverEachOtherInSortingOrder) {
  // The front of row 0 is created first and still covers the back of row 0; row 1 covers both.
  auto& front = test::AddSprite(world, "front", "Front_0", 0, {0.5f, 0, 0});
  front.SetSprite(test::SolidSprite(kBlue));
  auto& back = test::AddSprite(world, "back", "Back_0", 5, {0, 0, 0});
  back.SetSprite(test::SolidSprite(kRed));
  auto& row1 = test::AddSprite(world, "row1", "Back_1", 0, {0.9f, 0.3f, 0});
  row1.SetSprite(test::SolidSprite(kGreen));
  world.Step(1 / 60.f);
  eng::PixelImage img = render.ReadPixels();
  ASSERT_EQ(img.width, 480);
  ASSERT_EQ(img.height, 270);
  EXPECT_EQ(At(img, {-0.3f, 0}), kRed);                        // the back alone
  EXPECT_EQ(At(img, {0.2f, -0.2f}), kBlue);                    // back and front overlap: front on top
  EXPECT_EQ(At(img, {0.7f, 0.2f}), kGreen);                    // all three: row 1 on top
  EXPECT_EQ(At(img, {-3, -3}), (eng::Color32{0, 0, 0, 255}));  // background

  back.SetSortingLayer("Effect");
  render.RenderNow();
  img = render.ReadPixels();
  EXPECT_EQ(At(img, {0.2f, -0.2f}), kRed);
  EXPECT_EQ(At(img, {0.45f, 0.3f}), kRed);
}

// Each frame starts black wherever the first camera does not clear: nothing is left of the last.
TEST_F(OffscreenTest, WhatNoCameraClearsIsBlackAgainEveryFrame) {
  const eng::Color32 black{0, 0, 0, 255};
  cam.SetBackgroundColor(eng::Color(kBlue.r / 255.f, kBlue.g / 255.f, kBlue.b / 255.f, 1));
  struct Case {
    eng::Rect rect;
    eng::CameraClearFlags clear;
    eng::Color32 left, right;
  };
  const Case cases[] = {
      {{0, 0, 1, 1}, eng::CameraClearFlags::SolidColor, kBlue, kBlue},
      {{0, 0, 0.5f, 1}, eng::CameraClearFlags::SolidColor, kBlue, black},
      {{0, 0, 1, 1}, eng::CameraClearFlags::Nothing, black, black},
      {{0.5f, 0, 0.5f, 1}, eng::CameraClearFlags::SolidColor, black, kBlue},
  };
  for (const Case& c : cases) {  // in turn: each frame drawn over the last
    SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.w << (c.clear == eng::CameraClearFlags::Nothing));
    cam.SetRect(c.rect);
    cam.SetClearFlags(c.clear);
    render.RenderNow();
    const eng::PixelImage img = render.ReadPixels();
    EXPECT_EQ(img.At(10, 135), c.left);
    EXPECT_EQ(img.At(470, 135), c.right);
  }
}

TEST_F(OffscreenTest, RotatedScaledAndMirroredQuadsLandWhereTheTransformSays) {
  // A 2 x 0.2 bar turned by 90 degrees stands upright.
  auto& bar = test::AddSprite(world, "bar", "Default", 0, {-3, 0, 0});
  bar.SetSprite(test::SolidSprite(kRed));
  bar.transform().SetLocalScale({2, 0.2f, 1});
  bar.transform().SetLocalEulerZ(90);
  // A sprite pivoted at its left edge, mirrored: it extends to the left of its position.
  auto tex = eng::Texture::FromImage(eng::PixelImage(100, 100, kBlue));
  auto& flag = test::AddSprite(world, "flag", "Default", 0, {3, 0, 0});
  flag.SetSprite(eng::Sprite::FromTexture(tex, {0, 0.5f}));
  flag.SetFlipX(true);
  render.RenderNow();
  eng::PixelImage img = render.ReadPixels();
  EXPECT_EQ(At(img, {-3, 0.8f}), kRed);
  EXPECT_NE(At(img, {-2.3f, 0}), kRed);
  EXPECT_EQ(At(img, {2.5f, 0}), kBlue);
  EXPECT_NE(At(img, {3.5f, 0}), kBlue);
}

TEST_F(OffscreenTest, ChineseLabelDrawnThroughTheCanvasHook) {
  auto& bg = test::AddSprite(world, "bg", "Default", 0);
  bg.SetSprite(test::SolidSprite(kBlue));
  bg.transform().SetLocalScale({30, 30, 1});
  eng::LogCapture log;
  eng::Vec2 size;
  int id = render.AddCanvasDrawer(0, [&](eng::DrawList& list) {
    size = list.AddText("第3波", 80, {1, 1, 1, 1}, eng::Affine2D::Translation({960, 540}));
  });
  render.RenderNow();
  eng::PixelImage img = render.ReadPixels();
  ASSERT_GT(size.x, 100);
  // Count white-ish pixels inside the label's box (screen centre, scaled by 0.25).
  int inked = 0, box = 0;
  for (int y = static_cast<int>(135 - size.y / 8); y < 135 + size.y / 8; ++y)
    for (int x = static_cast<int>(240 - size.x / 8); x < 240 + size.x / 8; ++x, ++box)
      if (img.At(x, y).r > 150 && img.At(x, y).g > 150) ++inked;
  EXPECT_GT(inked, box / 20);
  EXPECT_LT(inked, box);
  EXPECT_EQ(img.At(20, 20), kBlue);  // nothing drawn outside the label
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);

  render.RemoveCanvasDrawer(id);
  render.RenderNow();
  EXPECT_EQ(render.ReadPixels().At(240, 135), kBlue);
}

TEST_F(OffscreenTest, HeadlessRunsCanSkipDrawingUntilAPictureIsAsked) {
  render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);
  world.Step(1 / 60.f);
  world.Step(1 / 60.f);
  EXPECT_EQ(render.framesDrawn(), 0u);
  auto file = std::filesystem::temp_directory_path() / ("lh_shot_" + std::to_string(::getpid()) + ".png");
  render.RequestScreenshot(file.string());
  world.Step(1 / 60.f);
  EXPECT_EQ(render.framesDrawn(), 1u);
  EXPECT_EQ(render.TakeScreenshotResult(), std::optional<bool>(true));
  eng::PixelImage saved = eng::LoadImageFile(file.string());
  EXPECT_EQ(saved.width, 480);
  EXPECT_EQ(saved.height, 270);
  std::filesystem::remove(file);
}

}  // namespace

namespace {

TEST(OffscreenLarge, AFullScreenPictureLandsWholeAtFullSize) {
  // The software renderer smears single triangles this large; the picture must still come out
  // whole: four coloured quarters, each where it belongs.
  eng::World world;
  eng::Camera& cam = test::AddMainCamera(world);
  auto& render = world.Service<eng::RenderService>();
  ASSERT_TRUE(render.CreateOffscreen(1920, 1080));
  eng::PixelImage quarters(1778, 1000);
  for (int y = 0; y < quarters.height; ++y)
    for (int x = 0; x < quarters.width; ++x)
      quarters.Set(x, y,
                   x < quarters.width / 2 ? (y < quarters.height / 2 ? kRed : kBlue)
                                          : (y < quarters.height / 2 ? kGreen : eng::Color32{240, 240, 40, 255}));
  auto& bg = test::AddSprite(world, "background", "Default", 0, {0, 0, 0});
  bg.SetSprite(eng::Sprite::FromTexture(eng::Texture::FromImage(quarters, "quarters")));
  world.Step(1 / 60.f);
  eng::PixelImage img = render.ReadPixels();
  auto at = [&](float wx, float wy) {
    eng::Vec2 o = render.letterbox().ScreenToOutput(cam.WorldToScreenPoint({wx, wy, 0}).xy());
    return img.At(static_cast<int>(o.x), static_cast<int>(o.y));
  };
  for (float dx : {0.5f, 4.0f, 8.5f})
    for (float dy : {0.5f, 2.5f, 4.8f}) {
      EXPECT_EQ(at(-dx, dy), kRed) << dx << "," << dy;
      EXPECT_EQ(at(-dx, -dy), kBlue) << dx << "," << dy;
      EXPECT_EQ(at(dx, dy), kGreen) << dx << "," << dy;
      EXPECT_EQ(at(dx, -dy), (eng::Color32{240, 240, 40, 255})) << dx << "," << dy;
    }
}

}  // namespace
