#pragma once
// The game window (SDL), the headless video set-up, and the raw event hook the input module
// listens on.
//
// Only SDL's video and event subsystems are started (never game controller or haptic: they cost
// seconds at start). The 1920 x 1080 reference picture is letterboxed into any window size; the
// window is resizable; F11 or Alt+Enter toggles fullscreen; closing the window asks the world to
// quit.
//
// On a scaled (high-DPI) desktop the window asks for a drawable in the display's own pixels:
// the picture is drawn into those pixels (twice as many each way at 200 %), with the double-size
// art and labels rasterised at their seen size, while mouse positions stay in window points.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace eng {

class World;
namespace detail {
class Target;
}

class Window {
 public:
  struct Settings {
    /// Empty: the title the game named (AppSettings::Identity).
    std::string title;
    int width = 1280, height = 720;  ///< in window points (the desktop's scaled pixels)
    /// A picture under the asset root for the window's icon; empty: the icon the game named
    /// (AppSettings::Identity), if any.
    std::string icon;
    bool fullscreen = false;
    bool vsync = true;
    /// An SDL render driver to force ("opengl", "software", ...); empty: SDL's choice (or the
    /// SDL_RENDER_DRIVER environment variable). Forcing one turns on render batching.
    std::string renderDriver;
  };

  /// Opens the window and its renderer; nullptr with `error` set when there is no display.
  static std::unique_ptr<Window> Open(const Settings& settings, std::string* error);
  /// For a run without a window: SDL's dummy video driver and the dummy audio driver.
  static bool InitHeadless(std::string* error);
  /// Shuts SDL down at the end of the program (after every window and world is gone).
  static void ShutdownSdl();

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// The open window (nullptr in headless runs).
  static Window* Main();

  /// Handles every pending event: each one goes to the listeners; closing the window calls
  /// world.RequestQuit(); F11 and Alt+Enter toggle fullscreen.
  void PollEvents(World& world);
  void ToggleFullscreen();
  bool fullscreen() const;
  /// Whether presenting waits for the display (otherwise the program paces its frames itself).
  bool vsync() const { return vsync_; }

  /// The window's size in points and its drawable's size in pixels, now.
  WindowPixels pixels() const;
  /// The letterbox in window points (the unit of mouse event coordinates).
  Letterbox EventLetterbox() const;
  /// A mouse position in window points to screen (reference pixels, bottom-left origin).
  Vec2 WindowToScreen(Vec2 windowPoint) const;
  /// A touch position (0..1 of the window, top-left origin) to screen.
  Vec2 NormalizedToScreen(Vec2 normalised) const;

  // ---- raw event hook ---------------------------------------------------------------------
  /// `event` points to an SDL_Event (cast it in a .cpp file that includes SDL). Listeners are
  /// kept for the program (not per window), so they may be added before the window opens.
  using EventListener = std::function<void(const void* event)>;
  static int AddEventListener(EventListener listener);
  static void RemoveEventListener(int id);
  /// Sends one SDL_Event to every listener (what PollEvents does; tests may call it).
  static void Dispatch(const void* event);

  const std::shared_ptr<detail::Target>& target() const { return target_; }

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<detail::Target> target_;
  bool vsync_ = false;
};

}  // namespace eng
