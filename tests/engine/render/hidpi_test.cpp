// High-DPI windows without a display: the window's points against its drawable's pixels, the
// art's size chosen from them, and labels and pictures that keep their size while gaining pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/resources.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

struct WindowCase {
  const char* what;
  eng::WindowPixels window;
  float pixelsPerPoint, drawingScale;
  int artDensity;
};

const WindowCase kWindows[] = {
    {"unscaled 1280x720 window", {1280, 720, 1280, 720}, 1, 2 / 3.0f, 1},
    {"200 % desktop, 1280x720 window", {1280, 720, 2560, 1440}, 2, 4 / 3.0f, 2},
    {"150 % desktop, 1280x720 window", {1280, 720, 1920, 1080}, 1.5f, 1, 2},
    {"125 % desktop, 1600x900 window", {1600, 900, 2000, 1125}, 1.25f, 2000 / 1920.0f, 1},
    {"unscaled full HD fullscreen", {1920, 1080, 1920, 1080}, 1, 1, 1},
    {"unscaled 1440p fullscreen", {2560, 1440, 2560, 1440}, 1, 4 / 3.0f, 2},
    {"200 % 4K fullscreen", {1920, 1080, 3840, 2160}, 2, 2, 2},
    {"200 % desktop, tall window", {700, 1000, 1400, 2000}, 2, 1400 / 1920.0f, 2},
};

TEST(WindowPixels, DrawsIntoTheDrawablesPixelsAndChoosesTheArtSize) {
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(c.window.PixelsPerPoint(), c.pixelsPerPoint, 1e-4f);
    eng::Letterbox drawing = c.window.Drawing();
    EXPECT_EQ(drawing.outputWidth, c.window.pixelsWidth);
    EXPECT_EQ(drawing.outputHeight, c.window.pixelsHeight);
    EXPECT_NEAR(drawing.scale, c.drawingScale, 1e-4f);
    EXPECT_EQ(c.window.ArtDensity(), c.artDensity);
    // The picture fills the drawable's pixels as it fills the window's points.
    eng::Rect px = drawing.Viewport(), pt = c.window.Events().Viewport();
    EXPECT_NEAR(px.w, pt.w * c.pixelsPerPoint, 0.5f);
    EXPECT_NEAR(px.h, pt.h * c.pixelsPerPoint, 0.5f);
  }
}

TEST(WindowPixels, APointerInPointsHitsWhatIsDrawnUnderIt) {
  // A click is given in window points; the thing under it was drawn at the pixel that many
  // points times the pixel ratio from the corner. Both must name the same screen position.
  const eng::Vec2 points[] = {{0, 0}, {640, 360}, {1279, 719}, {33.5f, 601.25f}, {699, 999}};
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE(c.what);
    float ratio = c.window.PixelsPerPoint();
    for (eng::Vec2 p : points) {
      eng::Vec2 screen = c.window.Events().OutputToScreen(p);
      eng::Vec2 drawnAt = c.window.Drawing().ScreenToOutput(screen);
      EXPECT_NEAR(drawnAt.x, p.x * ratio, 0.5f) << p.x << "," << p.y;
      EXPECT_NEAR(drawnAt.y, p.y * ratio, 0.5f) << p.x << "," << p.y;
    }
  }
}

TEST(TextRasterScale, GrowsWithTheOutputInQuarterSteps) {
  struct Case {
    float letterboxScale, raster;
  } cases[] = {
      {0.5f, 1}, {2 / 3.0f, 1},  {1, 1}, {1.0001f, 1}, {1.01f, 1.25f}, {1.25f, 1.25f}, {4 / 3.0f, 1.5f},
      {2, 2},    {2.01f, 2.25f}, {3, 3}, {100, 8},     {0, 1},         {-1, 1},
  };
  for (auto& c : cases) EXPECT_FLOAT_EQ(eng::TextRasterScale(c.letterboxScale), c.raster) << c.letterboxScale;
}

/// Width and height in texels of the label `list` drew (its only entry): the span of its texture
/// coordinates on the page of labels.
std::optional<eng::Vec2> LabelTexels(const eng::DrawList& list) {
  for (const auto& c : list.commands()) {
    if (!c.texture) continue;
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
      const auto& v = list.vertices()[c.firstVertex + i];
      u0 = std::min(u0, v.u), u1 = std::max(u1, v.u), v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    }
    return eng::Vec2{(u1 - u0) * c.texture->width(), (v1 - v0) * c.texture->height()};
  }
  return std::nullopt;
}

TEST(HighDpiText, ALabelGainsPixelsButKeepsItsSize) {
  eng::DrawList reference, doubled, small;
  reference.Reset(eng::Letterbox::Fit(1920, 1080));
  doubled.Reset(eng::Letterbox::Fit(3840, 2160));  // 200 % of a full HD screen
  small.Reset(eng::Letterbox::Fit(1280, 720));
  const auto middle = eng::Affine2D::Translation({960, 540});  // all of it on the screen
  eng::Vec2 a = reference.AddText("第3波", 40, eng::Color::White(), middle);
  eng::Vec2 b = doubled.AddText("第3波", 40, eng::Color::White(), middle);
  eng::Vec2 c = small.AddText("第3波", 40, eng::Color::White(), middle);
  const auto ta = LabelTexels(reference), tb = LabelTexels(doubled), tc = LabelTexels(small);
  ASSERT_TRUE(ta && tb && tc) << "no CJK font (fonts-wqy-microhei)";
  EXPECT_NEAR(tb->y, 2 * ta->y, 2);  // rasterised at the size it is seen
  EXPECT_NEAR(tb->x, 2 * ta->x, 0.05f * ta->x);
  EXPECT_NEAR(tc->y, ta->y, 0.01f);  // a small window shrinks the reference label
  // ...and every one of them stands as large on the screen, so layouts do not move.
  EXPECT_NEAR(b.x, a.x, 0.05f * a.x);
  EXPECT_NEAR(b.y, a.y, 1);
  EXPECT_EQ(c.x, a.x);
  EXPECT_EQ(c.y, a.y);
  // The quad drawn spans the label's size in output pixels: twice the reference at 200 %.
  float top = 1e9f, bottom = -1e9f;
  for (const auto& v : doubled.vertices()) {
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
  }
  EXPECT_NEAR(bottom - top, 2 * b.y, 1);
}

class DoubleSizeArt : public ::testing::Test {
 protected:
  void TearDown() override {
    eng::Texture::SetArtDensity(1);
    Forget();
    eng::Resources::SetRoot(LH_ASSET_DIR);
  }
  static void Forget() {
    eng::Sprite::ClearCache();
    eng::Texture::ClearCache();
  }
};

TEST_F(DoubleSizeArt, PicturesComeFromTheDoubleSizeCopyAndKeepTheirWorldSize) {
  auto once = eng::Sprite::Load("Sprites/Battle/Sun");
  ASSERT_TRUE(once);
  EXPECT_EQ(once->texture()->density(), 1);
  Forget();
  eng::Texture::SetArtDensity(2);
  auto twice = eng::Sprite::Load("Sprites/Battle/Sun");
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->texture()->density(), 2);
  EXPECT_EQ(twice->texture()->width(), 2 * once->texture()->width());
  EXPECT_EQ(twice->texture()->height(), 2 * once->texture()->height());
  EXPECT_FLOAT_EQ(twice->size().x, once->size().x);
  EXPECT_FLOAT_EQ(twice->size().y, once->size().y);
  // Skeleton parts load by file path and take the double-size copy too.
  auto part = eng::Texture::Load("art/skeletons/hero/tianhai/head.png");
  ASSERT_TRUE(part);
  EXPECT_EQ(part->density(), 2);
}

TEST_F(DoubleSizeArt, AnAssetFolderWithoutTheCopiesStillShowsItsPictures) {
  // Assets pointed at by LAWNHEROES_ASSETS may hold only the reference-size pictures.
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("lh_art1x_" + std::to_string(::getpid()));
  fs::create_directories(root / "art/Sprites/Battle");
  fs::copy_file(fs::path(LH_ASSET_DIR) / "art/Sprites/Battle/Sun.png", root / "art/Sprites/Battle/Sun.png");
  eng::Resources::SetRoot(root);
  eng::Texture::SetArtDensity(2);
  auto sun = eng::Sprite::Load("Sprites/Battle/Sun");
  ASSERT_TRUE(sun);
  EXPECT_EQ(sun->texture()->density(), 1);
  EXPECT_FLOAT_EQ(sun->size().x, sun->texture()->width() / 100.0f);
  fs::remove_all(root);
}

}  // namespace
