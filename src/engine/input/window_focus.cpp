#include "engine/input/window_focus.h"

#include <SDL.h>

#include "engine/render/window.h"

namespace eng {

WindowFocusService::WindowFocusService(World&) {
  windowListener_ =
      Window::AddEventListener([this](const void* e) { HandleSdlEvent(*static_cast<const SDL_Event*>(e)); });
}

WindowFocusService::~WindowFocusService() { Window::RemoveEventListener(windowListener_); }

bool WindowFocusService::HandleSdlEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      PushFocus(false);
      return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      PushFocus(true);
      return true;
    default:
      // A window restored from its minimised state gets its focus event as well.
      return false;
  }
}

void WindowFocusService::OnInputPhase() {
  if (queue_.empty()) return;
  // A listener may queue more changes; they wait for the next frame.
  std::vector<bool> changes;
  changes.swap(queue_);
  for (bool focused : changes) {
    if (focused == focused_) continue;
    focused_ = focused;
    onFocusChanged.Invoke(focused);
  }
}

}  // namespace eng
