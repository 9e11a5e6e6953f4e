// The window's own keys: F11 and Alt+Enter toggle fullscreen; Enter alone and key repeats do not.
// A frame that would draw the same picture as the last one is not sent to the window again.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/render_service.h"
#include "engine/render/render_support.h"
#include "engine/render/window.h"

namespace {

/// A window on SDL's windowless driver (it keeps a software picture of the window).
std::unique_ptr<eng::Window> DummyWindow() {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  eng::Window::Settings settings;
  settings.vsync = false;
  std::unique_ptr<eng::Window> window = eng::Window::Open(settings, &error);
  if (before)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
  EXPECT_NE(window, nullptr) << error;
  return window;
}

void PushKey(SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  SDL_PushEvent(&e);
}

TEST(Window, F11AndAltEnterToggleFullscreen) {
  // SDL's windowless driver still keeps the window's fullscreen flag.
  std::unique_ptr<eng::Window> window = DummyWindow();
  ASSERT_NE(window, nullptr);
  eng::World world;
  ASSERT_FALSE(window->fullscreen());

  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    bool fullscreenAfter;
  };
  const Case cases[] = {
      {SDLK_RETURN, KMOD_LALT, 0, true},    {SDLK_RETURN, KMOD_NONE, 0, true},  // Enter alone: nothing
      {SDLK_KP_ENTER, KMOD_RALT, 0, false}, {SDLK_F11, KMOD_NONE, 0, true},
      {SDLK_F11, KMOD_NONE, 1, true},  // a repeat of the held key
      {SDLK_RETURN, KMOD_LALT, 0, false},
  };
  for (const Case& c : cases) {
    PushKey(c.key, c.mod, c.repeat);
    window->PollEvents(world);
    EXPECT_EQ(window->fullscreen(), c.fullscreenAfter) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
  EXPECT_FALSE(world.quitRequested());
}

TEST(Window, TheSamePictureIsNotSentAgainUnlessTheWindowNeedsIt) {
  std::unique_ptr<eng::Window> window = DummyWindow();
  ASSERT_NE(window, nullptr);
  {
    eng::World world;
    test::AddMainCamera(world);
    auto& sprite = test::AddSprite(world, "still", "Default", 0);
    sprite.SetSprite(test::SolidSprite({200, 30, 30, 255}));
    auto& render = world.Service<eng::RenderService>();
    render.AttachWindow(*window);
    world.SetTimeScale(0);  // a paused battle
    for (int i = 0; i < 10; ++i) world.Step(1 / 60.0f);
    EXPECT_EQ(render.framesDrawn(), 1u);
    EXPECT_EQ(render.framesUnchanged(), 9u);

    sprite.transform().SetPosition({0.5f, 0, 0});  // something moved: drawn
    world.Step(1 / 60.0f);
    EXPECT_EQ(render.framesDrawn(), 2u);

    SDL_Event exposed{};  // the desktop lost the window's picture: drawn
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    window->PollEvents(world);
    world.Step(1 / 60.0f);
    EXPECT_EQ(render.framesDrawn(), 3u);
    world.Step(1 / 60.0f);
    EXPECT_EQ(render.framesDrawn(), 3u);
  }
}

}  // namespace
