/*
 * Turns SDL key events into key state per frame. Events go from the window listener through
 * HandleSdlEvent and PushKey into a queue, which OnInputPhase applies in arrival order. Held keys
 * carry over between frames, while the down and up flags and the modifiers start afresh in each
 * input phase.
 */
#include "engine/input/keyboard.h"

#include <SDL.h>

#include "engine/render/window.h"

namespace eng {
namespace {

bool KeyOf(SDL_Keycode code, Key& out) {
  switch (code) {
    case SDLK_ESCAPE:
      out = Key::Escape;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = Key::Enter;
      return true;
    case SDLK_SPACE:
      out = Key::Space;
      return true;
    case SDLK_TAB:
      out = Key::Tab;
      return true;
    case SDLK_BACKSPACE:
      out = Key::Backspace;
      return true;
    case SDLK_UP:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
      out = Key::Down;
      return true;
    case SDLK_LEFT:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
      out = Key::Right;
      return true;
    case SDLK_F11:
      out = Key::F11;
      return true;
    default:
      return false;
  }
}

unsigned ModifiersOf(Uint16 mod) {
  unsigned m = kModNone;
  if (mod & KMOD_SHIFT) m |= kModShift;
  if (mod & KMOD_CTRL) m |= kModCtrl;
  if (mod & KMOD_ALT) m |= kModAlt;
  return m;
}

}  // namespace

KeyboardService::KeyboardService(World&) {
  queue_.reserve(16);
  windowListener_ =
      Window::AddEventListener([this](const void* e) { HandleSdlEvent(*static_cast<const SDL_Event*>(e)); });
}

// The listener captures this, so it must not outlive the service.
KeyboardService::~KeyboardService() { Window::RemoveEventListener(windowListener_); }

void KeyboardService::PushKey(Key key, bool down, unsigned modifiers) {
  // OnInputPhase indexes its arrays unchecked, and Key::Count would lie one past their end.
  if (Valid(key)) queue_.push_back({key, down, modifiers});
}

bool KeyboardService::HandleSdlEvent(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
  if (e.key.repeat) return false;
  Key key;
  if (!KeyOf(e.key.keysym.sym, key)) return false;
  PushKey(key, e.type == SDL_KEYDOWN, ModifiersOf(e.key.keysym.mod));
  return true;
}

void KeyboardService::OnInputPhase() {
  down_.fill(false);
  up_.fill(false);
  modifiers_ = kModNone;
  for (const Event& e : queue_) {
    const std::size_t i = Index(e.key);
    // Only a change of the held state counts. Down, up, down in one frame sets both flags and
    // leaves the key held; a second down with no up between them changes nothing, not even the
    // modifiers.
    if (e.down && !held_[i]) {
      held_[i] = down_[i] = true;
      modifiers_ = e.modifiers;
    } else if (!e.down && held_[i]) {
      held_[i] = false;
      up_[i] = true;
    }
  }
  queue_.clear();
}

}  // namespace eng
