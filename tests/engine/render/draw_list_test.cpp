// Pictures drawn the right way round however they are turned, by the engine's software drawing
// and by SDL's software renderer alike; batches that keep the drawing order; the atlas pages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/atlas_packer.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/page_file.h"
#include "engine/render/render_service.h"
#include "engine/render/render_support.h"

namespace {

using Drawing = eng::RenderService::Offscreen;

constexpr eng::Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};

/// A 40 x 40 picture of four quarters: red top-left, green top-right, blue bottom-left, yellow
/// bottom-right.
std::shared_ptr<eng::Sprite> Quarters() {
  eng::PixelImage img(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) img.Set(x, y, y < 20 ? (x < 20 ? kRed : kGreen) : (x < 20 ? kBlue : kYellow));
  return eng::Sprite::FromTexture(eng::Texture::FromImage(img, "quarters"));
}

std::string Name(eng::Color32 c) {
  return c == kRed ? "red" : c == kGreen ? "green" : c == kBlue ? "blue" : c == kYellow ? "yellow" : "other";
}

class Turned : public ::testing::TestWithParam<Drawing> {};

// SDL's software renderer took an upright quad turned by exactly a quarter for a rectangle to
// blit, and drew it mirrored; a mirrored quad it blitted through temporary pictures.
TEST_P(Turned, QuarterTurnsAndMirrorsShowThePictureTheRightWayRound) {
  eng::World world;
  test::AddMainCamera(world).SetOrthographicSize(5.4f);  // 100 pixels per unit at 1920 x 1080
  auto& render = world.Service<eng::RenderService>();
  ASSERT_TRUE(render.CreateOffscreen(1920, 1080, GetParam()));
  auto& sprite = test::AddSprite(world, "quarters", "Default", 0);
  sprite.SetSprite(Quarters());
  sprite.transform().SetLocalScale({2, 2, 1});  // 80 pixels across, centred on the screen
  struct Case {
    float degrees;  // counter-clockwise
    bool flipX;
    eng::Color32 topLeft, topRight, bottomLeft, bottomRight;
  };
  const Case cases[] = {
      {0, false, kRed, kGreen, kBlue, kYellow},   {90, false, kGreen, kYellow, kRed, kBlue},
      {180, false, kYellow, kBlue, kGreen, kRed}, {270, false, kBlue, kRed, kYellow, kGreen},
      {-90, false, kBlue, kRed, kYellow, kGreen}, {0, true, kGreen, kRed, kYellow, kBlue},
      {90, true, kRed, kBlue, kGreen, kYellow},   {45.0f * 8, false, kRed, kGreen, kBlue, kYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + (c.flipX ? " mirrored" : ""));
    sprite.transform().SetLocalEulerZ(c.degrees);
    sprite.SetFlipX(c.flipX);
    render.RenderNow();
    const eng::PixelImage img = render.ReadPixels();
    EXPECT_EQ(Name(img.At(940, 520)), Name(c.topLeft));
    EXPECT_EQ(Name(img.At(980, 520)), Name(c.topRight));
    EXPECT_EQ(Name(img.At(940, 560)), Name(c.bottomLeft));
    EXPECT_EQ(Name(img.At(980, 560)), Name(c.bottomRight));
  }
}

// A label turned by exactly a quarter looks as it does turned a hair further (the rewards wheel
// turns its prizes' labels so).
TEST_P(Turned, ALabelTurnedByAQuarterIsNotMirrored) {
  eng::World world;
  auto& render = world.Service<eng::RenderService>();
  ASSERT_TRUE(render.CreateOffscreen(1920, 1080, GetParam()));
  float degrees = 0;
  render.AddCanvasDrawer(0, [&](eng::DrawList& list) {
    list.AddText("第3波 100", 60, eng::Color::White(), eng::Affine2D::TRS({960, 540}, degrees, {1, 1}));
  });
  auto picture = [&](float d) {
    degrees = d;
    render.RenderNow();
    return render.ReadPixels();
  };
  for (float quarter : {90.0f, 270.0f}) {
    SCOPED_TRACE(quarter);
    const eng::PixelImage exact = picture(quarter), hair = picture(quarter + 0.01f), upright = picture(0);
    // Every stroke of the label turned exactly lies within a pixel of one turned a hair further;
    // mirrored, most would lie elsewhere.
    int lit = 0, astray = 0;
    for (int y = 340; y < 740; ++y)
      for (int x = 760; x < 1160; ++x) {
        if (exact.At(x, y).r <= 128) continue;
        ++lit;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) near = hair.At(x + dx, y + dy).r > 128;
        astray += near ? 0 : 1;
      }
    ASSERT_GT(lit, 1000) << "no CJK font (fonts-wqy-microhei)";
    EXPECT_LT(astray, lit / 50);
    EXPECT_FALSE(exact.rgba == upright.rgba);
  }
}

INSTANTIATE_TEST_SUITE_P(Drawing, Turned, ::testing::Values(Drawing::Engine, Drawing::SdlRenderer),
                         [](const auto& info) { return info.param == Drawing::Engine ? "Engine" : "SdlRenderer"; });

// Entries join the latest batch of their picture that nothing drawn since overlaps: fewer draw
// calls, the same picture.
TEST(DrawListBatches, EntriesMergeWhereNothingLaterOverlapsThemAndKeepTheirOrderWhereItDoes) {
  eng::World world;
  auto& render = world.Service<eng::RenderService>();
  ASSERT_TRUE(render.CreateOffscreen(1920, 1080));
  auto red = eng::Texture::FromImage(eng::PixelImage(8, 8, kRed), "red");
  auto blue = eng::Texture::FromImage(eng::PixelImage(8, 8, kBlue), "blue");
  bool redOnTop = false;
  render.AddCanvasDrawer(0, [&](eng::DrawList& list) {
    const eng::Rect src{0, 0, 8, 8};
    list.AddQuad(red.get(), src, {100, 100, 200, 200}, {});
    list.AddQuad(blue.get(), src, {150, 150, 200, 200}, {});             // over the first
    list.AddQuad(red.get(), src, {1000, 100, 200, 200}, {});             // apart: joins the first red batch
    if (redOnTop) list.AddQuad(red.get(), src, {180, 180, 60, 60}, {});  // over the blue: after it
  });
  render.RenderNow();
  EXPECT_EQ(render.frameStats().drawCalls, 2);
  eng::PixelImage img = render.ReadPixels();
  EXPECT_EQ(Name(img.At(120, 1080 - 120)), "red");
  EXPECT_EQ(Name(img.At(200, 1080 - 200)), "blue");  // drawn after the red under it
  EXPECT_EQ(Name(img.At(1100, 1080 - 200)), "red");
  redOnTop = true;
  render.RenderNow();
  EXPECT_EQ(render.frameStats().drawCalls, 3);
  img = render.ReadPixels();
  EXPECT_EQ(Name(img.At(200, 1080 - 200)), "red");
  EXPECT_EQ(Name(img.At(300, 1080 - 300)), "blue");
}

// A scene's atlas pages read and its labels rasterised ahead of the first frame: the frame is the
// picture drawn without them.
TEST(Atlas, PagesAndLabelsMadeAheadDrawTheSamePicture) {
  const auto root = eng::Resources::Root();
  eng::Resources::SetRoot(LH_ASSET_DIR);
  auto draw = [](bool ahead) {
    eng::Texture::ClearCache();
    eng::Sprite::ClearCache();
    eng::World world;
    test::AddMainCamera(world);
    auto& render = world.Service<eng::RenderService>();
    EXPECT_TRUE(render.CreateOffscreen(1920, 1080));  // labels rasterised larger than asked
    auto& backdrop = test::AddSprite(world, "backdrop", "Default", 0);
    backdrop.SetSprite(eng::Sprite::Load("Sprites/Battle/Background"));
    EXPECT_TRUE(backdrop.sprite());
    render.AddCanvasDrawer(0, [](eng::DrawList& list) {
      list.AddText("第1波", 48, eng::Color::White(), eng::Affine2D::Translation({200, 300}), {0, 0}, 1.0f);
    });
    if (ahead) {
      render.ReadPagesAhead();
      render.RenderLabelsAhead({{48, "第1波"}});
      eng::Font::WaitAhead();
    }
    render.RenderNow();
    return render.ReadPixels();
  };
  const eng::PixelImage plain = draw(false);
  const eng::PixelImage ahead = draw(true);
  ASSERT_FALSE(plain.empty());
  EXPECT_TRUE(ahead.rgba == plain.rgba);
  eng::Resources::SetRoot(root);
  eng::Texture::ClearCache();
  eng::Sprite::ClearCache();
}

// The build's atlas: a packed picture reads and draws exactly as its own file.
TEST(Atlas, APackedPictureIsItsFilePixelForPixel) {
  const auto root = eng::Resources::Root();
  eng::Resources::SetRoot(LH_ASSET_DIR);
  eng::Texture::ClearCache();
  eng::Sprite::ClearCache();
  for (const char* path : {"art/Sprites/Card/HeroCard_天海.png", "art/skeletons/hero/tianhai/head.png",
                           "art/Sprites/Battle/Background.png"}) {
    SCOPED_TRACE(path);
    auto packed = eng::Texture::Load(path);
    ASSERT_TRUE(packed);
    const eng::PixelImage file = eng::LoadImageFile((std::filesystem::path(LH_ASSET_DIR) / path).string());
    ASSERT_FALSE(file.empty());
    EXPECT_NE(&packed->page(), packed.get()) << "not on an atlas page";
    EXPECT_EQ(packed->width(), file.width);
    const eng::PixelImage region = packed->ToImage();
    EXPECT_TRUE(region.rgba == file.rgba);

    // Drawn upright at its own size, from the page and from the file alone: the same pixels.
    eng::World world;
    auto& render = world.Service<eng::RenderService>();
    ASSERT_TRUE(render.CreateOffscreen(1920, 1080));
    auto alone = eng::Texture::FromImage(file, "alone");
    std::shared_ptr<eng::Texture> drawn = packed;
    render.AddCanvasDrawer(0, [&](eng::DrawList& list) {
      const eng::Rect src{0, 0, static_cast<float>(file.width), static_cast<float>(file.height)};
      list.AddQuad(drawn.get(), src, {0, 0, src.w, src.h}, eng::Affine2D::Translation({10, 10}));
    });
    render.RenderNow();
    const eng::PixelImage fromPage = render.ReadPixels();
    drawn = alone;
    render.RenderNow();
    EXPECT_TRUE(render.ReadPixels().rgba == fromPage.rgba);
  }
  eng::Texture::ClearCache();
  eng::Sprite::ClearCache();
  eng::Resources::SetRoot(root);
}

TEST(AtlasPacker, PlacesEveryPictureApartOnPagesOfPowersOfTwo) {
  std::vector<eng::detail::PackSize> sizes;
  for (int i = 0; i < 300; ++i) sizes.push_back({17 + (i * 37) % 150, 9 + (i * 53) % 120});
  sizes.push_back({3000, 10});  // larger than a page
  const auto r = eng::detail::PackRects(sizes, 1024, 1024, 2);
  ASSERT_EQ(r.places.size(), sizes.size());
  EXPECT_EQ(r.places.back().page, -1);
  EXPECT_GE(r.pages.size(), 2u);  // they do not fit on one
  for (const auto& p : r.pages) {
    EXPECT_EQ(p.w & (p.w - 1), 0);
    EXPECT_EQ(p.h & (p.h - 1), 0);
    EXPECT_LE(p.w, 1024);
    EXPECT_LE(p.h, 1024);
  }
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
    const auto& a = r.places[i];
    ASSERT_GE(a.page, 0) << i;
    const auto& page = r.pages[static_cast<std::size_t>(a.page)];
    EXPECT_GE(a.x, 2);
    EXPECT_GE(a.y, 2);
    EXPECT_LE(a.x + sizes[i].w + 2, page.w);
    EXPECT_LE(a.y + sizes[i].h + 2, page.h);
    for (std::size_t j = i + 1; j + 1 < sizes.size(); ++j) {
      const auto& b = r.places[j];
      if (a.page != b.page) continue;
      const bool apart = a.x + sizes[i].w + 2 <= b.x || b.x + sizes[j].w + 2 <= a.x || a.y + sizes[i].h + 2 <= b.y ||
                         b.y + sizes[j].h + 2 <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }
}

TEST(PageFile, RoundTripsAndDamagedFilesAreClearErrors) {
  const auto dir = std::filesystem::temp_directory_path() / ("lh_pages_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<std::uint32_t> px(64 * 32);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint32_t>(i * 2654435761u);
  const std::string good = (dir / "good.lhp").string();
  std::string error;
  ASSERT_TRUE(eng::detail::WritePageFile(good, px.data(), 64, 32, &error)) << error;
  std::vector<std::uint32_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(eng::detail::ReadPageFile(good, back, w, h, &error)) << error;
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 32);
  EXPECT_EQ(back, px);

  std::string bytes;
  {
    std::ifstream in(good, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* name;
    std::string content;
    const char* says;
  };
  std::string wrongSize = bytes;
  wrongSize[8] = 'x';  // a width the block does not hold
  const Case cases[] = {
      {"short.lhp", bytes.substr(0, 10), "too short"},
      {"png.lhp", "\x89PNG\r\n\x1a\n......................", "not an atlas page"},
      {"cut.lhp", bytes.substr(0, bytes.size() - 9), "cut short"},
      {"size.lhp", wrongSize, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = (dir / c.name).string();
    std::ofstream(file, std::ios::binary) << c.content;
    error.clear();
    EXPECT_FALSE(eng::detail::ReadPageFile(file, back, w, h, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
  EXPECT_FALSE(eng::detail::ReadPageFile((dir / "none.lhp").string(), back, w, h, &error));
  std::filesystem::remove_all(dir);
}

}  // namespace
