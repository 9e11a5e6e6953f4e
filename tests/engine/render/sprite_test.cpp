// Sprites by resource path, missing and unsafe paths; the draw list's triangle entries; the font
// and the labels drawn with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/label_cache.h"
#include "engine/render/render_service.h"
#include "engine/render/render_support.h"

namespace {

/// An asset root of its own holding art/Sprites/Card/HeroCard_天海.png (40 x 20 pixels).
class SpriteFiles : public ::testing::Test {
 protected:
  // A sprite path leaves out the leading art/ and the .png, so the file must lie under art/ in the
  // root. The single red corner pixel shows later that this very picture was decoded, right way
  // up. Both caches are static and are emptied so that nothing loaded under another root can
  // answer for a path here.
  void SetUp() override {
    root = std::filesystem::temp_directory_path() / ("lh_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "art/Sprites/Card");
    eng::PixelImage img(40, 20, {10, 200, 30, 255});
    img.Set(0, 0, {255, 0, 0, 255});
    ASSERT_TRUE(eng::SavePng(img, (root / "art/Sprites/Card/HeroCard_天海.png").string()));
    saved = eng::Resources::Root();
    eng::Resources::SetRoot(root);
    eng::Sprite::ClearCache();
    eng::Texture::ClearCache();
  }
  // Empties the caches again, or sprites of the deleted folder could be handed to a later test in
  // the same process.
  void TearDown() override {
    eng::Resources::SetRoot(saved);
    eng::Sprite::ClearCache();
    eng::Texture::ClearCache();
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root, saved;
};

TEST_F(SpriteFiles, LoadsByPathOnceWithCentrePivotAndHundredPixelsPerUnit) {
  auto a = eng::Sprite::Load("Sprites/Card/HeroCard_天海");
  ASSERT_TRUE(a);
  // The pointers are compared, not the contents: the second load must return the same sprite
  // object.
  EXPECT_EQ(a, eng::Sprite::Load("Sprites/Card/HeroCard_天海"));
  EXPECT_EQ(a->name(), "HeroCard_天海");
  EXPECT_EQ(a->texture()->width(), 40);
  // 40 pixels at 100 pixels per unit are 0.4 units, and 20 pixels are 0.2.
  EXPECT_FLOAT_EQ(a->size().x, 0.4f);
  EXPECT_FLOAT_EQ(a->size().y, 0.2f);
  EXPECT_EQ(a->pivot(), (eng::Vec2{0.5f, 0.5f}));
  EXPECT_EQ(a->texture()->ToImage().At(0, 0), (eng::Color32{255, 0, 0, 255}));
}

TEST_F(SpriteFiles, MissingSpriteLogsItsPathOnceAndDrawsNothing) {
  eng::LogCapture log;
  EXPECT_EQ(eng::Sprite::Load("Sprites/Card/HeroCard_无名"), nullptr);
  EXPECT_EQ(eng::Sprite::Load("Sprites/Card/HeroCard_无名"), nullptr);
  // Two failed loads leave one error, so a miss has to be remembered as well as a hit.
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Sprites/Card/HeroCard_无名"), 1u);

  eng::World world;
  test::AddMainCamera(world);
  auto& render = world.Service<eng::RenderService>();
  ASSERT_TRUE(render.CreateOffscreen(64, 36));
  auto& r = test::AddSprite(world, "card", "Default", 0);
  r.SetSprite(eng::Sprite::Load("Sprites/Card/HeroCard_无名"));
  render.RenderNow();
  // A renderer given a null sprite must add no triangles. Other kinds of command may be in the
  // list, so its length is not checked.
  for (auto& c : render.drawList().commands()) EXPECT_NE(c.kind, eng::DrawList::Command::Kind::Triangles);
}

TEST_F(SpriteFiles, PathsLeavingTheAssetRootAreRefused) {
  std::filesystem::create_directories(root / "outside");
  ASSERT_TRUE(eng::SavePng(eng::PixelImage(4, 4, {1, 2, 3, 255}), (root / "outside/secret.png").string()));
  // Only the engine's root moves. The fixture's root member still names the whole folder, so
  // TearDown removes the outside picture too.
  eng::Resources::SetRoot(root / "art");  // the picture now lies outside the root
  eng::LogCapture log;
  // For the texture loader the first two paths lead to the picture just saved, so a null result
  // there cannot come from a missing file. The others try an absolute path and a backslash.
  for (const char* bad : {"../outside/secret", "Sprites/../../outside/secret", "/etc/passwd", "Sprites\\x"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(eng::Sprite::Load(bad), nullptr);
    EXPECT_EQ(eng::Texture::Load(std::string(bad) + ".png"), nullptr);
  }
  // Four paths through two loaders make at least 8 refusals; further log lines are allowed.
  EXPECT_GE(log.Count(eng::LogLevel::Error, "Refused"), 8u);
}

TEST(DrawList, TriangleListsMapToTheOutputAndDropBadIndices) {
  eng::DrawList list;
  list.Reset(eng::Letterbox::Fit(960, 540));  // half scale
  list.SetScreenView();
  const eng::Vertex v[] = {
      {{0, 0}, {0, 0}, {1, 0, 0, 1}}, {{100, 0}, {1, 0}, {1, 0, 0, 1}}, {{0, 100}, {0, 1}, {1, 0, 0, 1}}};
  // The triangle with index 7 is dropped whole and the good one stays, which leaves 3 indices and
  // not 5.
  const int idx[] = {0, 1, 2, 0, 1, 7};  // the second triangle names a vertex that does not exist
  list.AddTriangles(nullptr, v, idx);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].indexCount, 3u);
  auto& out = list.vertices();
  EXPECT_FLOAT_EQ(out[1].x, 50);   // screen x 100 at half scale
  EXPECT_FLOAT_EQ(out[2].y, 490);  // screen y 100 from the bottom: 540 - 50
  EXPECT_EQ(out[0].r, 255);

  // Quads of one texture merge into one call; another texture starts a new one.
  auto t1 = eng::Texture::FromImage(eng::PixelImage(2, 2, {1, 1, 1, 255}));
  auto t2 = eng::Texture::FromImage(eng::PixelImage(2, 2, {1, 1, 1, 255}));
  list.AddQuad(t1.get(), {0, 0, 2, 2}, {0, 0, 1, 1}, {});
  list.AddQuad(t1.get(), {0, 0, 2, 2}, {0, 0, 1, 1}, {});
  list.AddQuad(t2.get(), {0, 0, 2, 2}, {0, 0, 1, 1}, {});
  // One command for the untextured triangle, one for both t1 quads and one for t2. The merged
  // command holds 2 quads of 6 indices each, hence 12.
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_EQ(list.commands()[1].indexCount, 12u);
}

TEST(Font, ChineseFontFromFontconfigCoversTheGameTexts) {
  auto face = eng::Font::Locate();
  ASSERT_TRUE(face) << "install fonts-wqy-microhei";
  EXPECT_TRUE(std::filesystem::exists(face->file));
  eng::Font* font = eng::Font::Default(32);
  ASSERT_NE(font, nullptr);
  // The text holds a line break, which must not be reported as a missing glyph.
  EXPECT_TRUE(font->MissingGlyphs("第3波 客服邮箱：草坪英雄\n天海").empty());

  eng::LogCapture log;
  EXPECT_FALSE(font->CheckGlyphs("波\U0001F600\U0001F600\U000F0000"));
  auto missing = font->MissingGlyphs("波\U0001F600\U0001F600\U000F0000");
  // Each missing character is listed once, in order of appearance: the repeated U+1F600 gives one
  // entry, and 波 gives none because the font has it.
  EXPECT_EQ(missing, (std::vector<char32_t>{0x1F600, 0xF0000}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "U+1F600 U+F0000"));
}

TEST(LabelCache, ALabelIsRasterisedOnceAndKeyedOnTextAndSize) {
  eng::detail::LabelCache labels;
  auto a = labels.Get("第3波", 40);
  ASSERT_TRUE(a) << "no CJK font (fonts-wqy-microhei)";
  auto again = labels.Get("第3波", 40);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->page, a->page);
  EXPECT_EQ(again->rect, a->rect);
  // The second request for the same text and size added no label.
  EXPECT_EQ(labels.labelCount(), 1u);
  auto bigger = labels.Get("第3波", 80);
  auto other = labels.Get("第4波", 40);
  ASSERT_TRUE(bigger && other);
  EXPECT_GT(bigger->rect.w, a->rect.w);
  EXPECT_NE(other->rect, a->rect);  // beside it on the same page
  EXPECT_EQ(other->page, a->page);
  // Empty text gives no label and is not counted. The 3 are 第3波 at 40 and at 80, and 第4波 at 40.
  EXPECT_FALSE(labels.Get("", 40));
  EXPECT_EQ(labels.labelCount(), 3u);
  // The label is white on transparent where it was put: the draw colours it.
  const eng::PixelImage page = a->page->ToImage();
  int white = 0;
  for (int y = static_cast<int>(a->rect.y); y < a->rect.y + a->rect.h; ++y)
    for (int x = static_cast<int>(a->rect.x); x < a->rect.x + a->rect.w; ++x) {
      const eng::Color32 c = page.At(x, y);
      // Adds 1 for each fully opaque white pixel; partly covered edge pixels do not count.
      white += c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
    }
  EXPECT_GT(white, 20);
}

// Labels rasterised on a thread before they are asked for are the ones the drawing thread would
// have made, each at its own size.
TEST(Font, LabelsRenderedAheadAreTheLabelsMadeWhenAskedFor) {
  // Copies a label's pixels row by row out of its page, so two labels compare equal wherever each
  // was placed. A missing font is checked with EXPECT and an early return, since ASSERT cannot be
  // used in a function that returns a value.
  auto pixels = [](eng::detail::LabelCache& labels, int size) {
    auto l = labels.Get("第3波", size);
    EXPECT_TRUE(l) << "no CJK font (fonts-wqy-microhei)";
    std::vector<eng::Color32> px;
    if (!l) return px;
    const eng::PixelImage page = l->page->ToImage();
    for (int y = static_cast<int>(l->rect.y); y < l->rect.y + l->rect.h; ++y)
      for (int x = static_cast<int>(l->rect.x); x < l->rect.x + l->rect.w; ++x) px.push_back(page.At(x, y));
    return px;
  };
  eng::Font::RenderAhead({{40, "第3波"}, {80, "第3波"}, {40, "没人要的"}});
  // Waits for the thread, so that the early cache finds finished labels and the result does not
  // hang on timing.
  eng::Font::WaitAhead();
  eng::detail::LabelCache early;
  // The sizes are asked for in the opposite order to the one they were queued in, so a label must
  // be matched by its size and not by its turn.
  const auto large = pixels(early, 80), small = pixels(early, 40);
  eng::Font::DropAhead();  // the label nobody asked for goes
  // A new cache created after the drop, so its labels are made on request and serve as the
  // reference for the early ones.
  eng::detail::LabelCache late;
  EXPECT_GT(large.size(), small.size());
  EXPECT_TRUE(pixels(late, 80) == large);
  EXPECT_TRUE(pixels(late, 40) == small);
}

TEST(LabelCache, PagesBeyondTheLimitAreEmptiedAtAFrameStartAndLabelsComeBack) {
  eng::detail::LabelCache labels;
  std::vector<std::string> texts;
  // Gives 300 different texts, from 得分 100000 to 得分 100299. All have six digits, so the labels are
  // of much the same size.
  for (int i = 0; texts.size() < 300; ++i) texts.push_back("得分 " + std::to_string(100000 + i));
  for (const std::string& t : texts) ASSERT_TRUE(labels.Get(t, 48));  // more than the pages hold
  const std::size_t pages = labels.pageCount();
  // Within a frame the cache may grow past kPages: the limit is applied in BeginFrame and not in
  // Get.
  EXPECT_GT(pages, eng::detail::LabelCache::kPages);
  labels.BeginFrame();
  EXPECT_LT(labels.labelCount(), texts.size());  // one page emptied
  EXPECT_EQ(labels.pageCount(), pages);          // and kept, to be filled again
  // Asks for every text again without a new frame. Labels lost with the emptied page are
  // rasterised anew and fit into the pages already there, so the page count stays the same.
  for (const std::string& t : texts) ASSERT_TRUE(labels.Get(t, 48));
  EXPECT_EQ(labels.pageCount(), pages);
}

}  // namespace
