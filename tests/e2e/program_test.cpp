// The program's pictures: a headless run writes the --screenshot PNG, a window letterboxes into
// its size, and with no display at all the window mode names the headless option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/texture.h"

namespace {

TEST(ProgramScreenshot, HeadlessSceneWritesThePngAndExitsZero) {
  auto file = std::filesystem::temp_directory_path() / ("lh_prog_" + std::to_string(::getpid()) + ".png");
  std::string cmd = std::string("\"") + LH_BINARY + "\" --headless --scene RenderCheck --screenshot \"" +
                    file.string() + "\" --at 0.1 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  eng::PixelImage img = eng::LoadImageFile(file.string());
  EXPECT_EQ(img.width, 1920);
  EXPECT_EQ(img.height, 1080);
  // The check scene's row-0 plant square, and the row-1 zombie square covering the row-1 plant
  // (world x, y at 108 pixels per unit from the centre).
  auto px = [&](float x, float y) { return img.At(static_cast<int>(960 + x * 108), static_cast<int>(540 - y * 108)); };
  EXPECT_EQ(px(-5.8f, 1.5f), (eng::Color32{240, 210, 40, 255}));
  EXPECT_EQ(px(-4.6f, -0.3f), (eng::Color32{60, 90, 220, 255}));
  std::filesystem::remove(file);
}

TEST(ProgramScreenshot, WindowModeLetterboxesIntoTheWindowSize) {
  // SDL's dummy video driver gives a window without a display.
  auto file = std::filesystem::temp_directory_path() / ("lh_win_" + std::to_string(::getpid()) + ".png");
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy \"") + LH_BINARY + "\" --scene RenderCheck --window 1000x700 " +
                    "--screenshot \"" + file.string() + "\" --at 0.05 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  eng::PixelImage img = eng::LoadImageFile(file.string());
  EXPECT_EQ(img.width, 1000);
  EXPECT_EQ(img.height, 563);  // 1000 x 562.5: the bars above and below are not part of the picture
  std::filesystem::remove(file);
}

TEST(ProgramScreenshot, WithoutADisplayTheWindowModeNamesTheHeadlessOption) {
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().starts_with("card")) GTEST_SKIP() << "a graphics device is present";
  std::string cmd =
      std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \"") + LH_BINARY + "\" --frames 1 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  int status = pclose(p);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

}  // namespace
