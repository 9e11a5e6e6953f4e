#include "engine/render/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/app_settings.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/font.h"
#include "engine/render/sdl_internal.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Worlds on other threads add and remove listeners (their input services) while the window's
// thread dispatches.
struct Listeners {
  std::mutex mutex;
  int next = 0;
  std::vector<std::pair<int, Window::EventListener>> list;
};
Listeners& EventListeners() {
  static Listeners l;
  return l;
}

Window*& MainWindow() {
  static Window* w = nullptr;
  return w;
}

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

/// Why no window can be shown, or empty. Without X11, Wayland or a DRM device SDL would fall back
/// to its windowless "offscreen" driver (after the Wayland library complains on stderr), so
/// that case is told apart before SDL starts.
std::string NoDisplayReason() {
#ifdef __linux__
  if (EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return {};
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().starts_with("card")) return {};
  return "no X11 or Wayland display and no graphics device";
#else
  return {};
#endif
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  /// The icon, read on a thread of its own once the first frame is out (its picture library is
  /// opened then, not while the first frame is made); set when it is in.
  std::string iconPath;
  int polls = 0;
  std::future<std::shared_ptr<Texture>> icon;
  std::future<void> atlasIndex;  // read while the scene is built
};

std::unique_ptr<Window> Window::Open(const Settings& s, std::string* error) {
  auto fail = [&](std::string what) -> std::unique_ptr<Window> {
    if (error) *error = std::move(what);
    return nullptr;
  };
  if (std::string why = NoDisplayReason(); !why.empty()) return fail(why);
  Font::LocateInBackground();  // fontconfig's search runs while SDL opens the window
  if (SDL_InitSubSystem(kSubsystems) != 0) return fail(SDL_GetError());
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !EnvSet("SDL_VIDEODRIVER")) {
    SDL_QuitSubSystem(kSubsystems);
    return fail("SDL found only its windowless '" + driver + "' video driver");
  }
  const char* forced = std::getenv("SDL_RENDER_DRIVER");
  if (!s.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, s.renderDriver.c_str());
  if (!s.renderDriver.empty() || (forced && *forced)) SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (s.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  const std::string& title = s.title.empty() ? AppSettings::Identity().title : s.title;
  SDL_Window* win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     s.width > 0 ? s.width : 1280, s.height > 0 ? s.height : 720, flags);
  if (!win) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(kSubsystems);
    return fail(why);
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, rflags);
  if (!r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(kSubsystems);
    return fail(why);
  }
  std::unique_ptr<Window> w(new Window());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->window = win;
  w->impl_->renderer = r;
  w->target_ = detail::Target::ForWindow(win, r);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) == 0) {
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("Renderer: ") + info.name + (w->vsync_ ? " (vsync)" : ""));
  }
  // The art's size is chosen once, before the first picture loads.
  WindowPixels px = w->pixels();
  Texture::SetArtDensity(px.ArtDensity());
  w->impl_->atlasIndex = std::async(std::launch::async, &Texture::ReadAtlasIndex);
  Log::Info("Window: " + std::to_string(px.pointsWidth) + "x" + std::to_string(px.pointsHeight) + " points, " +
            std::to_string(px.pixelsWidth) + "x" + std::to_string(px.pixelsHeight) + " pixels, art at " +
            std::to_string(px.ArtDensity()) + "x");
  w->impl_->iconPath = s.icon.empty() ? AppSettings::Identity().icon : s.icon;
  if (!MainWindow()) MainWindow() = w.get();
  return w;
}

bool Window::InitHeadless(std::string* error) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return true;
}

void Window::ShutdownSdl() { SDL_Quit(); }

Window::~Window() {
  if (MainWindow() == this) MainWindow() = nullptr;
  if (target_) target_->Shutdown();  // uploads go before their renderer
  if (impl_) {
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(kSubsystems);
  }
}

Window* Window::Main() { return MainWindow(); }

void Window::PollEvents(World& world) {
  if (!impl_->iconPath.empty() && ++impl_->polls == 2)  // the first frame is out
    impl_->icon =
        std::async(std::launch::async, [path = std::exchange(impl_->iconPath, {})] { return Texture::Load(path); });
  if (impl_->icon.valid() && impl_->icon.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    if (auto icon = impl_->icon.get(); icon && icon->impl().surface)
      SDL_SetWindowIcon(impl_->window, icon->impl().surface);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) world.RequestQuit();
    if (e.type == SDL_WINDOWEVENT && target_ &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN))
      target_->RequestRedraw();
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      // F11, or Alt+Enter as in most desktop games.
      const SDL_Keycode key = e.key.keysym.sym;
      const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
      if (key == SDLK_F11 || altEnter) ToggleFullscreen();
    }
    Dispatch(&e);
  }
}

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(impl_->window, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

WindowPixels Window::pixels() const {
  WindowPixels px;
  SDL_GetWindowSize(impl_->window, &px.pointsWidth, &px.pointsHeight);
  int w = 0, h = 0;
  if (target_) target_->OutputSize(w, h);  // the drawable: what the picture is drawn into
  px.pixelsWidth = w > 0 ? w : px.pointsWidth;
  px.pixelsHeight = h > 0 ? h : px.pointsHeight;
  return px;
}

Letterbox Window::EventLetterbox() const { return pixels().Events(); }

Vec2 Window::WindowToScreen(Vec2 p) const { return EventLetterbox().OutputToScreen(p); }

Vec2 Window::NormalizedToScreen(Vec2 n) const {
  Letterbox lb = EventLetterbox();
  return lb.OutputToScreen({n.x * lb.outputWidth, n.y * lb.outputHeight});
}

int Window::AddEventListener(EventListener listener) {
  auto& l = EventListeners();
  std::lock_guard lock(l.mutex);
  l.list.emplace_back(++l.next, std::move(listener));
  return l.next;
}

void Window::RemoveEventListener(int id) {
  auto& l = EventListeners();
  std::lock_guard lock(l.mutex);
  for (auto it = l.list.begin(); it != l.list.end(); ++it)
    if (it->first == id) {
      l.list.erase(it);
      return;
    }
}

void Window::Dispatch(const void* event) {
  auto& l = EventListeners();
  // A listener may add or remove listeners; go by index over a stable count, unlocked while a
  // listener runs.
  std::unique_lock lock(l.mutex);
  for (std::size_t i = 0, n = l.list.size(); i < n && i < l.list.size(); ++i) {
    auto fn = l.list[i].second;
    lock.unlock();
    if (fn) fn(event);
    lock.lock();
  }
}

}  // namespace eng
