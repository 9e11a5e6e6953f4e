#pragma once
// Private to the engine's rendering: the pieces the SDL back-end shares between files.
// Only forward declarations here; the .cpp files include SDL themselves.

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/render_types.h"
#include "engine/render/soft_raster.h"
#include "engine/render/texture.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Window;

namespace eng {

struct Texture::Impl {
  SDL_Surface* surface = nullptr;  // RGBA32 or ARGB8888, owned; none for a page kept in its file
  std::string pageFile;            // an atlas page: its file (page_file.h), read at each upload
  /// The latest changes of a texture drawn into, for uploads of the changed parts only.
  struct Change {
    std::uint64_t version = 0;
    int x = 0, y = 0, w = 0, h = 0;
  };
  static constexpr int kChanges = 64;
  Change changes[kChanges];
};

/// Makes the textures the engine builds itself.
struct TextureMaker {
  /// An atlas page read from `file` when the renderer first needs it.
  static std::shared_ptr<Texture> Page(std::string file, std::string name, int w, int h, bool opaque);
  /// The picture at `region` of `page`.
  static std::shared_ptr<Texture> Region(std::shared_ptr<const Texture> page, Rect region, std::string name,
                                         int density);
  /// A transparent ARGB8888 texture to draw into (the labels' pages).
  static std::shared_ptr<Texture> Canvas(int w, int h, std::string name);
  /// Records that the pixels of `area` of a canvas changed.
  static void Changed(Texture& canvas, int x, int y, int w, int h);
};

namespace detail {

/// Pixels the software rasteriser keeps (atlas pages, converted pictures).
struct FreePixels {
  void operator()(std::uint32_t* p) const;
};
using PixelBlock = std::unique_ptr<std::uint32_t[], FreePixels>;
/// Room for `words` pixels, not cleared. A block as large as the lawn's backdrop is asked for in
/// huge pages, so reading it does not fault in a few thousand small pages one by one.
PixelBlock AllocatePixels(std::size_t words);

/// The pixels of a texture as an ARGB8888 or RGBA32 surface: its own, or its page file read now
/// (then `owned` is set and the caller frees it). nullptr, logged, if the file cannot be read.
SDL_Surface* PixelsOf(const Texture& tex, bool& owned);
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
  /// With SDL's software renderer: the 32-bit pixels the frame is drawn into (the offscreen
  /// surface or the window's), for SoftRaster. False for other renderers (and odd pixel formats).
  bool SoftTarget(PixelView& out);
  /// Leaves the drawing to SDL's software renderer (SoftTarget answers false).
  void DrawWithSdl() { sdlDraws_ = true; }
  /// The pixels of `tex` for SoftRaster: a picture drawn into is read where it is; others are
  /// decoded once (a page from its file) and kept here.
  const PixelView* SoftPixels(const Texture& tex);
  /// Whether `tex` is an atlas page SoftPixels has still to read from its file.
  bool NeedsReading(const Texture& tex) const;
  /// With the engine's own rasteriser: starts reading `page` on a thread of its own if it is an
  /// atlas page still to be read (the list of a scene's first frame names it; the pages are read
  /// side by side while the rest of the list, its labels, is made). SoftPixels waits for them.
  void StartReading(const Texture& page);
  /// Whether frames are drawn by the engine's own rasteriser (SDL's software renderer underneath).
  bool drawsSoftware() const { return renderer_ && software_ && !sdlDraws_; }
  void Forget(std::uint64_t textureId);
  /// The pixels of `area` of the current frame (before it is presented, for a window).
  PixelImage Read(Rect area) const;
  void Present();
  /// Destroys every upload and, for an offscreen target, its renderer and surface.
  void Shutdown();
  /// The window's picture was lost or changed size (exposed, resized, restored): the next frame
  /// is drawn even if it is the same as the last one.
  void RequestRedraw() { redraw_ = true; }
  /// Whether a redraw was asked for since the last call.
  bool TakeRedraw() { return std::exchange(redraw_, false); }

  /// Every live target (texture destruction forgets its uploads in each).
  static std::vector<Target*>& All();

 private:
  Target() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only, owned
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  void Refresh(const Texture& tex, Uploaded& up);
  std::unordered_map<std::uint64_t, Uploaded> uploads_;
  struct SoftPicture {
    PixelBlock pixels;  // none: the texture's own surface is read
    PixelView view;
  };
  std::unordered_map<std::uint64_t, SoftPicture> soft_;
  struct PageRead {
    PixelBlock pixels;  // none: it could not be read (logged)
    int w = 0, h = 0;
  };
  static PageRead ReadSoftPage(const Texture& tex);
  void Keep(std::uint64_t textureId, PageRead read);
  void FinishReading();
  std::vector<std::pair<std::uint64_t, std::future<PageRead>>> reading_;  // pages on their way
  bool software_ = false;  // SDL's software renderer: nearest sampling (what its triangles do anyway)
  bool redraw_ = true;
  bool sdlDraws_ = false;
};

}  // namespace detail
}  // namespace eng
