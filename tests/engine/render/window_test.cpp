// The window's own keys: F11 and Alt+Enter toggle fullscreen; Enter alone and key repeats do not.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/window.h"

namespace {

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
  ASSERT_NE(window, nullptr) << error;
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

}  // namespace
