// The UI drawn headless over the world by the UI camera: a half-filled image and a Chinese label.
#include "engine/render/camera.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace {

constexpr eng::Color32 kBlack{0, 0, 0, 255}, kRed{220, 30, 30, 255};

TEST(UiPicture, HalfFilledImageAndChineseLabel) {
  test::UiWorld ui;
  eng::GameObject& mainGo = ui.world.CreateGameObject("Main Camera");
  mainGo.SetTag("MainCamera");
  mainGo.transform().SetPosition({0, 0, -10});
  mainGo.AddComponent<eng::Camera>().SetBackgroundColor({0, 0, 0, 1});
  eng::GameObject& uiCamGo = ui.world.CreateGameObject("UICamera");
  uiCamGo.transform().SetPosition({30, 0, -10});  // elsewhere in the world: the canvas follows it
  uiCamGo.AddComponent<eng::Camera>().SetUiCamera(true);
  auto& render = ui.world.Service<eng::RenderService>();
  ASSERT_TRUE(render.CreateOffscreen(480, 270));

  auto* bar = ui.Box("cooldown", {960, 540}, {400, 200}).GetComponent<eng::Image>();
  bar->SetSprite(eng::Sprite::FromTexture(eng::Texture::FromImage(eng::PixelImage(8, 8, kRed), "red")));
  bar->SetType(eng::ImageType::Filled);
  bar->SetFillMethod(eng::FillMethod::Horizontal);
  bar->SetFillAmount(0.5f);
  auto& label = ui.Box("bc", {960, 850}, {600, 120}, nullptr, false).AddComponent<eng::Text>("第3波");
  label.SetFontSize(96);
  label.SetAlignment(eng::TextAnchor::MiddleCenter);
  label.SetColor({1, 1, 1, 1});
  ui.Step();

  eng::PixelImage img = render.ReadPixels();
  ASSERT_EQ(img.width, 480);
  auto at = [&](float sx, float sy) {
    eng::Vec2 o = render.letterbox().ScreenToOutput({sx, sy});
    return img.At(static_cast<int>(o.x), static_cast<int>(o.y));
  };
  EXPECT_EQ(at(780, 460), kRed);  // the filled left half
  EXPECT_EQ(at(940, 620), kRed);
  EXPECT_EQ(at(980, 540), kBlack);  // the empty right half
  EXPECT_EQ(at(1140, 460), kBlack);
  EXPECT_EQ(at(700, 540), kBlack);  // outside the image

  // The label: bright pixels inside its box, none beside it.
  int bright = 0, outside = 0;
  for (float y = 800; y <= 900; y += 4)
    for (float x = 700; x <= 1220; x += 4) {
      eng::Color32 c = at(x, y);
      bool lit = c.r > 128 && c.g > 128 && c.b > 128;
      bool inBox = x > 960 - 160 && x < 960 + 160;  // three glyphs of about 96 pixels
      (inBox ? bright : outside) += lit ? 1 : 0;
    }
  EXPECT_GT(bright, 40);
  EXPECT_EQ(outside, 0);
}

}  // namespace
