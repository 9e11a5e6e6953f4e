#pragma once
// Private to the engine's rendering: the pieces the SDL back-end shares between files.
// Only forward declarations here; the .cpp files include SDL themselves.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/render/texture.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;

namespace eng {

struct Texture::Impl {
  SDL_Surface* surface = nullptr;  // RGBA32, owned
};

namespace detail {

/// Makes sure SDL_image (and nothing else) is ready; decoding needs no SDL subsystem.
void EnsureImageLoader();
/// An owned RGBA32 copy of `src` (nullptr on failure); `src` is left alone.
SDL_Surface* ToRgba32(SDL_Surface* src);
/// A copy of the pixels of an RGBA32 surface.
PixelImage ImageFromSurface(SDL_Surface* rgba32);

/// Something the renderer draws into: a window's renderer or an offscreen software surface.
/// Keeps the uploads of textures made for its SDL renderer.
class Target {
 public:
  /// An offscreen software renderer on a surface of `w` x `h` (no window, no vsync).
  static std::shared_ptr<Target> Offscreen(int w, int h, std::string* error);
  /// Wraps a window's renderer (the window owns both; Shutdown is called before they go).
  static std::shared_ptr<Target> ForWindow(SDL_Window* window, SDL_Renderer* renderer);
  ~Target();

  SDL_Renderer* renderer() const { return renderer_; }
  bool alive() const { return renderer_ != nullptr; }
  bool isWindow() const { return window_ != nullptr; }
  /// Output size in pixels (the window's drawable size or the surface's size).
  void OutputSize(int& w, int& h) const;
  /// The upload of `tex` for this renderer, made on first use.
  SDL_Texture* Upload(const Texture& tex);
  void Forget(std::uint64_t textureId);
  /// The pixels of `area` of the current frame (before it is presented, for a window).
  PixelImage Read(Rect area) const;
  void Present();
  /// Destroys every upload and, for an offscreen target, its renderer and surface.
  void Shutdown();

  /// Every live target (texture destruction forgets its uploads in each).
  static std::vector<Target*>& All();

 private:
  Target() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only, owned
  std::unordered_map<std::uint64_t, SDL_Texture*> uploads_;
};

}  // namespace detail
}  // namespace eng
