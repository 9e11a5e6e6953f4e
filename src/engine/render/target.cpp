// Render targets: a window's renderer or an offscreen software surface, and the texture uploads
// made for each.
#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <new>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/page_file.h"
#include "engine/render/sdl_internal.h"

namespace eng::detail {

void FreePixels::operator()(std::uint32_t* p) const { std::free(p); }

// The pixels are uninitialised, so callers must write every one before reading it; running out of
// memory throws rather than giving an empty block.
PixelBlock AllocatePixels(std::size_t words) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t bytes = words * sizeof(std::uint32_t);
  void* p = nullptr;
  if (bytes >= kHugePage) {
    // aligned_alloc needs a size that is a multiple of the alignment: 750,000 words are 3,000,000
    // bytes, which round up to two huge pages, 4,194,304 bytes.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    p = std::aligned_alloc(kHugePage, rounded);
    if (p) madvise(p, rounded, MADV_HUGEPAGE);  // only a hint: small pages if the system has none
  }
  if (!p) p = std::malloc(bytes);
  if (!p) throw std::bad_alloc();
  return PixelBlock(static_cast<std::uint32_t*>(p));
}

// Holds plain pointers that own nothing: Offscreen and ForWindow add a target and its destructor
// removes it, so that a dying texture can reach each one through Forget.
std::vector<Target*>& Target::All() {
  // Never destroyed: textures kept by objects that outlive main (a static world) still look here.
  static auto* all = new std::vector<Target*>();
  return *all;
}

std::shared_ptr<Target> Target::Offscreen(int w, int h, std::string* error) {
  if (w <= 0 || h <= 0) {
    if (error) *error = "offscreen size must be positive";
    return nullptr;
  }
  // The software renderer is forced here: batch its commands.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    if (error) *error = SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::shared_ptr<Target> t(new Target());
  t->renderer_ = r;
  t->surface_ = surface;
  t->software_ = true;
  All().push_back(t.get());
  return t;
}

// The renderer stays the window's property: surface_ is left null, so Shutdown destroys the
// uploads but not the renderer itself.
std::shared_ptr<Target> Target::ForWindow(SDL_Window* window, SDL_Renderer* renderer) {
  std::shared_ptr<Target> t(new Target());
  t->window_ = window;
  t->renderer_ = renderer;
  SDL_RendererInfo info{};
  t->software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string_view(info.name) == "software";
  All().push_back(t.get());
  return t;
}

Target::~Target() {
  Shutdown();
  auto& all = All();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Target::OutputSize(int& w, int& h) const {
  w = h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

// Gives the renderer's copy of a texture, made at the first call and kept under the texture's id;
// a changed version is brought up to date first. The copy stays owned by uploads_, and null means
// that the upload failed or the renderer is gone.
SDL_Texture* Target::Upload(const Texture& tex) {
  if (!renderer_) return nullptr;
  if (auto it = uploads_.find(tex.id()); it != uploads_.end()) {
    if (it->second.texture && it->second.version != tex.version()) Refresh(tex, it->second);
    return it->second.texture;
  }
  Uploaded up;
  up.version = tex.version();
  const Texture::Impl& im = tex.impl();
  if (software_ && !im.surface && !im.pageFile.empty()) {
    // An atlas page for the software renderer (whose pictures are ARGB8888, as the page file):
    // read straight into the renderer's own copy, with no picture between.
    int w = 0, h = 0;
    std::string error;
    if (ReadPageSize(im.pageFile, w, h, &error) &&
        (up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h))) {
      void* pixels = nullptr;
      int pitch = 0;
      const bool read = SDL_LockTexture(up.texture, nullptr, &pixels, &pitch) == 0 &&
                        ReadPageInto(im.pageFile, pixels, pitch, &error);
      // A pointer here means that the lock succeeded, so the texture is unlocked even when the
      // read into it failed.
      if (pixels) SDL_UnlockTexture(up.texture);
      if (!read) {
        SDL_DestroyTexture(up.texture);
        up.texture = nullptr;
      }
    }
    // Passes the reader's reason on through SDL's error slot, where the shared message below picks
    // it up.
    if (!error.empty()) SDL_SetError("%s", error.c_str());
  } else {
    bool owned = false;
    if (SDL_Surface* pixels = PixelsOf(tex, owned)) {
      up.texture = SDL_CreateTextureFromSurface(renderer_, pixels);
      if (owned) SDL_FreeSurface(pixels);
    }
  }
  if (!up.texture) {
    Log::Error("Cannot upload texture '" + tex.name() + "': " + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(up.texture, SDL_BLENDMODE_BLEND);
    // The software renderer samples its triangles at the nearest texel; its blits then do the
    // same (a smoothed scaled blit would make a picture of its own on every call).
    SDL_SetTextureScaleMode(up.texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  uploads_.emplace(tex.id(), up);  // a failed upload is not retried every frame
  return up.texture;
}

void Target::Refresh(const Texture& tex, Uploaded& up) {
  const Texture::Impl& im = tex.impl();
  SDL_Surface* s = im.surface;
  if (!s) return;
  // The changes since this upload, if they are all still recorded; else the whole picture.
  bool partial = tex.version() - up.version <= static_cast<std::uint64_t>(Texture::Impl::kChanges);
  // Version v sits in slot v % kChanges until a newer change takes the slot. With an upload at
  // version 5 and the texture at 7, the slots for 6 and 7 must still carry those numbers; one
  // mismatch means a lost area, and the whole picture is sent.
  for (std::uint64_t v = up.version + 1; partial && v <= tex.version(); ++v)
    partial = im.changes[v % Texture::Impl::kChanges].version == v;
  if (partial) {
    for (std::uint64_t v = up.version + 1; v <= tex.version(); ++v) {
      const Texture::Impl::Change& c = im.changes[v % Texture::Impl::kChanges];
      const SDL_Rect area{c.x, c.y, c.w, c.h};
      // The source pointer is moved to the area's first pixel: with a pitch of 256 bytes, x = 10
      // and y = 3 give 3 * 256 + 10 * 4 = 808 bytes.
      SDL_UpdateTexture(up.texture, &area,
                        static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(c.y) * s->pitch +
                            static_cast<std::ptrdiff_t>(c.x) * 4,
                        s->pitch);
    }
  } else {
    SDL_UpdateTexture(up.texture, nullptr, s->pixels, s->pitch);
  }
  up.version = tex.version();
}

bool Target::SoftTarget(PixelView& out) {
  if (!renderer_ || !software_ || sdlDraws_) return false;
  // Asked for anew at each call, as SDL invalidates a window's surface when the window is resized.
  SDL_Surface* s = window_ ? SDL_GetWindowSurface(window_) : surface_;
  // The view exposes raw 32-bit words with red in bits 16 to 23, so other layouts and surfaces
  // that need locking are refused. The alpha mask is not compared.
  if (!s || s->format->BytesPerPixel != 4 || s->format->Rmask != 0x00FF0000 || s->format->Gmask != 0x0000FF00 ||
      s->format->Bmask != 0x000000FF || SDL_MUSTLOCK(s))
    return false;
  out = {static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
  return true;
}

namespace {
bool IsPageFile(const Texture& tex) { return !tex.impl().surface && !tex.impl().pageFile.empty(); }
}  // namespace

// Touches no member of a target, so StartReading can run it on another thread; a failed read comes
// back with empty pixels.
Target::PageRead Target::ReadSoftPage(const Texture& tex) {
  PageRead r;
  std::string error;
  if (ReadPageSize(tex.impl().pageFile, r.w, r.h, &error)) {
    // Not cleared first: every pixel is written by the read.
    r.pixels = AllocatePixels(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h));
    if (!ReadPageInto(tex.impl().pageFile, r.pixels.get(), r.w * 4, &error)) r.pixels.reset();
  }
  if (!r.pixels) Log::Error("Cannot read the atlas page '" + tex.name() + "': " + error);
  return r;
}

// Makes the entry even for a failed read: the entry stops NeedsReading from asking again, and its
// null view makes SoftPixels return null.
void Target::Keep(std::uint64_t id, PageRead read) {
  SoftPicture& pic = soft_[id];  // a failure is not retried every frame
  pic.pixels = std::move(read.pixels);
  if (pic.pixels) pic.view = {pic.pixels.get(), read.w, read.h, read.w};
}

bool Target::NeedsReading(const Texture& tex) const { return IsPageFile(tex) && !soft_.count(tex.id()); }

void Target::StartReading(const Texture& page) {
  if (!drawsSoftware() || !NeedsReading(page)) return;
  for (const auto& r : reading_)
    if (r.first == page.id()) return;
  // The task holds only a reference to the page, so the page must outlive it; Forget waits for it
  // when the texture is destroyed.
  reading_.emplace_back(page.id(), std::async(std::launch::async, &Target::ReadSoftPage, std::cref(page)));
}

void Target::FinishReading() {
  for (auto& [id, read] : reading_) Keep(id, read.get());
  reading_.clear();
}

// Gives the picture as ARGB words for software drawing. The pointer leads into soft_, so it must
// not be used after Forget or Shutdown.
const PixelView* Target::SoftPixels(const Texture& tex) {
  if (!reading_.empty()) FinishReading();  // the pages the frame started reading
  if (auto it = soft_.find(tex.id()); it != soft_.end()) return it->second.view.pixels ? &it->second.view : nullptr;
  SoftPicture pic;
  const Texture::Impl& im = tex.impl();
  int w = 0, h = 0;
  if (im.surface && im.surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
    // Drawn into (the labels' pages): read where it is, always current.
    pic.view = {static_cast<std::uint32_t*>(im.surface->pixels), im.surface->w, im.surface->h, im.surface->pitch / 4};
  } else if (IsPageFile(tex)) {
    Keep(tex.id(), ReadSoftPage(tex));
    // Keep has made the entry, even for a failure, so this second call ends at the lookup above.
    return SoftPixels(tex);
  } else {
    bool owned = false;
    if (SDL_Surface* src = PixelsOf(tex, owned)) {
      SDL_Surface* argb = src->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? src
                              : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb) {
        w = argb->w, h = argb->h;
        pic.pixels = AllocatePixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // Copied row by row, as a surface's pitch may exceed w * 4 while the kept copy has no
        // padding.
        for (int y = 0; y < h; ++y)
          std::memcpy(pic.pixels.get() + static_cast<std::size_t>(y) * w,
                      static_cast<const Uint8*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                      static_cast<std::size_t>(w) * 4);
        if (argb != src) SDL_FreeSurface(argb);
      }
      if (owned) SDL_FreeSurface(src);
    }
  }
  if (pic.pixels) pic.view = {pic.pixels.get(), w, h, w};
  auto& kept = soft_[tex.id()] = std::move(pic);  // a failure is not retried every frame
  return kept.view.pixels ? &kept.view : nullptr;
}

void Target::Forget(std::uint64_t textureId) {
  for (const auto& r : reading_)
    if (r.first == textureId) {
      FinishReading();  // the texture is still whole while it goes
      break;
    }
  // Follows the wait, because FinishReading itself puts the page into soft_.
  soft_.erase(textureId);
  auto it = uploads_.find(textureId);
  if (it == uploads_.end()) return;
  if (it->second.texture && renderer_) SDL_DestroyTexture(it->second.texture);
  uploads_.erase(it);
}

PixelImage Target::Read(Rect area) const {
  if (!renderer_) return {};
  SDL_Rect r{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(std::lround(area.w)),
             static_cast<int>(std::lround(area.h))};
  int ow = 0, oh = 0;
  OutputSize(ow, oh);
  // Cuts the area at the right and bottom edges: on an output 800 wide, x = 700 with w = 200
  // leaves 100.
  r.w = std::min(r.w, ow - r.x);
  r.h = std::min(r.h, oh - r.y);
  if (r.w <= 0 || r.h <= 0) return {};
  PixelImage img(r.w, r.h);
  // RGBA32 means r, g, b, a in memory on any machine, which is how PixelImage keeps its pixels.
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), r.w * 4) != 0) {
    Log::Error(std::string("Cannot read the rendered picture: ") + SDL_GetError());
    return {};
  }
  return img;
}

void Target::Present() {
  if (!renderer_) return;
  if (window_)
    SDL_RenderPresent(renderer_);
  else
    SDL_RenderFlush(renderer_);
}

// Running reads are awaited first, then textures go before the renderer that made them, and an
// offscreen renderer before the surface it draws into. A second call, as from the destructor after
// the window's own, finds nothing left to release.
void Target::Shutdown() {
  FinishReading();
  if (renderer_)
    for (auto& [id, up] : uploads_)
      if (up.texture) SDL_DestroyTexture(up.texture);
  uploads_.clear();
  soft_.clear();
  if (surface_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  renderer_ = nullptr;
  window_ = nullptr;
}

}  // namespace eng::detail
