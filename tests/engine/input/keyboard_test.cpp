// The keyboard and the window's focus: key presses this frame from the window's events, focus
// changes told once per real change.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/window_focus.h"
#include "engine/render/window.h"

using eng::Input;
using eng::Key;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Keys {
  bool down, held, up;
  bool operator==(const Keys&) const = default;
};
Keys Now(Key k) { return {Input::GetKeyDown(k), Input::GetKey(k), Input::GetKeyUp(k)}; }

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(Keyboard, KeysGoDownAreHeldAndComeUpInFramesOfTheirOwn) {
  eng::World world;
  auto& keys = world.Service<eng::KeyboardService>();
  EXPECT_EQ(Now(Key::Escape), (Keys{false, false, false}));

  // Through the window's raw event hook, as a real key press arrives.
  SDL_Event down = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
  eng::Window::Dispatch(&down);
  world.Step(kDt);
  EXPECT_EQ(Now(Key::Escape), (Keys{true, true, false}));
  SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 1);
  eng::Window::Dispatch(&repeat);
  world.Step(kDt);
  EXPECT_EQ(Now(Key::Escape), (Keys{false, true, false}));  // a repeat is no new press
  SDL_Event up = KeyEvent(SDL_KEYUP, SDLK_ESCAPE);
  eng::Window::Dispatch(&up);
  world.Step(kDt);
  EXPECT_EQ(Now(Key::Escape), (Keys{false, false, true}));
  world.Step(kDt);
  EXPECT_EQ(Now(Key::Escape), (Keys{false, false, false}));

  // A repeat of a key held since before the game looked is no press either.
  eng::Window::Dispatch(&repeat);
  world.Step(kDt);
  EXPECT_EQ(Now(Key::Escape), (Keys{false, false, false}));

  // A press and release inside one frame, with its modifiers; unknown keys are not taken.
  SDL_Event altEnter = KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  EXPECT_TRUE(keys.HandleSdlEvent(altEnter));
  keys.Release(Key::Enter);
  EXPECT_FALSE(keys.HandleSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_q)));
  world.Step(kDt);
  EXPECT_EQ(Now(Key::Enter), (Keys{true, false, true}));
  EXPECT_EQ(keys.modifiers(), unsigned{eng::kModAlt});
  EXPECT_FALSE(Input::GetKeyDown(Key::Count));
}

TEST(WindowFocus, LosingAndRegainingIsToldOncePerChange) {
  eng::World world;
  auto& focus = world.Service<eng::WindowFocusService>();
  std::vector<bool> told;
  focus.onFocusChanged.AddListener([&](bool on) { told.push_back(on); });
  EXPECT_TRUE(focus.hasFocus());

  // Minimising usually comes with a focus loss as well: one change.
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SDL_Event e = WindowEvent(what);
    eng::Window::Dispatch(&e);
  }
  EXPECT_TRUE(told.empty());  // not before the next frame's input phase
  world.Step(kDt);
  EXPECT_EQ(told, (std::vector<bool>{false}));
  EXPECT_FALSE(focus.hasFocus());

  SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  eng::Window::Dispatch(&gained);
  SDL_Event moved = WindowEvent(SDL_WINDOWEVENT_MOVED);
  EXPECT_FALSE(focus.HandleSdlEvent(moved));
  world.Step(kDt);
  EXPECT_EQ(told, (std::vector<bool>{false, true}));

  // Minimised without a focus event of its own.
  focus.PushFocus(false);
  world.Step(kDt);
  EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
}

}  // namespace
