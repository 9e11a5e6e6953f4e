#pragma once
// Whether the player is looking at the game: the window loses its focus when the player switches
// to another window or minimises it, and gets it back on return. An engine service: the window's
// focus and minimise events (or tests) are queued and take effect in the next frame's input phase,
// where onFocusChanged tells the listeners, once per real change.
//
// A run without a window keeps the focus for good.

#include <vector>

#include "engine/core/world.h"
#include "engine/ui/ui_event.h"

union SDL_Event;

namespace eng {

class WindowFocusService : public WorldService {
 public:
  explicit WindowFocusService(World& world);
  ~WindowFocusService() override;
  WindowFocusService(const WindowFocusService&) = delete;
  WindowFocusService& operator=(const WindowFocusService&) = delete;

  /// Called with false when the focus goes (lost, or the window minimised) and with true when it
  /// comes back.
  UiEvent<bool> onFocusChanged;
  bool hasFocus() const { return focused_; }

  /// Queues a change of focus (what the window's events do; tests call it).
  void PushFocus(bool focused) { queue_.push_back(focused); }
  /// Takes SDL's window focus and minimise events; returns whether the event was taken.
  bool HandleSdlEvent(const SDL_Event& event);

  void OnInputPhase() override;

 private:
  std::vector<bool> queue_;
  bool focused_ = true;
  int windowListener_ = 0;
};

}  // namespace eng
