/*
 * Turns PNG files, atlas pages and pixels in memory into textures, and copies their pixels back
 * out as images. A load by path tries the cache, then the atlas, then the loose file, preferring a
 * double-size copy when that art is in use; failures are cached too. The cache and the atlas index
 * share one mutex, and the art density has to be set before the first load. A texture holds a
 * surface, names a page file read on demand, or points to a region of a page. PixelsOf hides the
 * difference between the first two.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/atlas.h"
#include "engine/render/image_library.h"
#include "engine/render/page_file.h"
#include "engine/render/sdl_internal.h"

namespace eng {
namespace {

// Held by Load, ReadAtlasIndex and ClearCache for their whole run. It is not recursive, so nothing
// they call may call one of them again.
std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}

constexpr std::uint32_t kMaxImageSide = 8192;
// Both limits apply: 8192 x 2048 is exactly the 16,777,216 pixels allowed, 64 MiB at four bytes
// each, while 8192 x 4096 is refused.
constexpr std::int64_t kMaxImagePixels = std::int64_t{4096} * 4096;

/// Looked up by the path as given: a hit builds no string.
struct PathHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using CacheMap = std::unordered_map<std::string, std::shared_ptr<Texture>, PathHash, std::equal_to<>>;
CacheMap& Cache() {
  static CacheMap cache;
  return cache;
}

int& ArtDensityRef() {
  static int density = 1;
  return density;
}

/// The double-size copy of an "art/..." picture the build made, if there is one.
std::optional<std::filesystem::path> DoubleSizeFile(std::string_view path) {
  constexpr std::string_view kArt = "art/";
  if (ArtDensityRef() != 2 || !path.starts_with(kArt)) return std::nullopt;
  // For example "art/hero/body.png" becomes "art@2x/hero/body.png"; when that file is missing,
  // Load goes on with the original path.
  auto full = Resources::Resolve("art@2x/" + std::string(path.substr(kArt.size())));
  std::error_code ec;
  if (!full || !std::filesystem::is_regular_file(*full, ec)) return std::nullopt;
  return full;
}

std::uint64_t NextTextureId() {
  static std::uint64_t next = 0;
  return ++next;
}

/// The packed picture of an "art/..." path: from the double-size atlas when that art is in use and
/// has the picture, else from the atlas of the art's own size.
std::shared_ptr<Texture> FromAtlas(std::string_view path) {
  constexpr std::string_view kArt = "art/";
  if (!path.starts_with(kArt) || !Resources::IsSafePath(path)) return nullptr;
  const std::string_view rel = path.substr(kArt.size());
  // A picture that only the normal atlas has falls through to it and gets density 1, so both sizes
  // can be in use together.
  if (ArtDensityRef() == 2)
    if (const detail::Atlas* atlas = detail::Atlas::Of("art@2x"))
      if (auto tex = atlas->Find(rel, 2)) return tex;
  if (const detail::Atlas* atlas = detail::Atlas::Of("art")) return atlas->Find(rel, 1);
  return nullptr;
}

SDL_Surface* SurfaceFromImage(const PixelImage& image) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                static_cast<std::size_t>(image.width) * 4);
  return s;
}

/// Decodes a PNG file's bytes, refusing before any pixel is decoded a picture larger than the
/// game ever draws (a small file can declare 30000 x 30000 pixels: 3.6 GB once decoded).
SDL_Surface* DecodePng(const std::string& bytes, std::string& why) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto u32 = [&](std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
  };
  // The first chunk of every PNG file is its header: length 13, "IHDR", width, height.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    why = "it is not a PNG picture";
    return nullptr;
  }
  // The 8-byte signature, 4-byte length and 4-byte type put the width at 16 and the height at 20,
  // which is why 24 bytes are required above.
  const std::uint32_t w = u32(16), h = u32(20);
  if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide ||
      std::uint64_t{w} * h > static_cast<std::uint64_t>(kMaxImagePixels)) {
    why = "it declares " + std::to_string(w) + " x " + std::to_string(h) + " pixels; a picture may have at most " +
          std::to_string(kMaxImageSide) + " a side and " + std::to_string(kMaxImagePixels) + " pixels";
    return nullptr;
  }
  const detail::ImageLibrary* png = detail::ImageLibrary::Get(&why);
  if (!png) return nullptr;
  // The stream reads from bytes without copying them, so the decoding has to finish while that
  // string is alive.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* raw = rw ? png->loadTyped(rw, 1, "PNG") : nullptr;
  if (!raw) {
    why = SDL_GetError();
    return nullptr;
  }
  // A PNG may decode to a palette or to three bytes a pixel, but ImageFromSurface and
  // Target::Refresh count on four.
  SDL_Surface* s = detail::ToRgba32(raw);
  SDL_FreeSurface(raw);
  if (!s) why = SDL_GetError();
  return s;
}

/// Reads and decodes the PNG file `file`; nullptr with the reason in `why`.
SDL_Surface* LoadPng(const std::filesystem::path& file, std::string& why) {
  std::string bytes;
  if (!ReadWholeFile(file, file_limits::kImage, bytes, why)) return nullptr;
  return DecodePng(bytes, why);
}

}  // namespace

// Copies bytes without converting, so the surface must already be RGBA32.
PixelImage detail::ImageFromSurface(SDL_Surface* s) {
  PixelImage img(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * s->w * 4,
                static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                static_cast<std::size_t>(s->w) * 4);
  return img;
}

// ---- PixelImage ------------------------------------------------------------------------------

PixelImage::PixelImage(int w, int h, Color32 fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  // Works from the clamped members, not the arguments: a negative side gives an empty image. The
  // cast makes the product a size_t, so it does not overflow int.
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = fill.r;
    rgba[i + 1] = fill.g;
    rgba[i + 2] = fill.b;
    rgba[i + 3] = fill.a;
  }
}

Color32 PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // In an image 10 wide, x = 3 and y = 2 start at byte (2 * 10 + 3) * 4 = 92.
  const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void PixelImage::Set(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

bool SavePng(const PixelImage& image, const std::string& file) {
  if (image.empty()) {
    Log::Error("Cannot write '" + file + "': the picture is empty");
    return false;
  }
  std::string why;
  const detail::ImageLibrary* png = detail::ImageLibrary::Get(&why);
  if (!png) {
    Log::Error("Cannot write '" + file + "': " + why);
    return false;
  }
  SDL_Surface* s = SurfaceFromImage(image);
  bool ok = s && png->savePng(s, file.c_str()) == 0;
  if (!ok) Log::Error("Cannot write '" + file + "': " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

PixelImage LoadImageFile(const std::string& file) {
  std::string why;
  SDL_Surface* s = LoadPng(file, why);
  if (!s) {
    Log::Error("Cannot read image '" + file + "': " + why);
    return {};
  }
  PixelImage img = detail::ImageFromSurface(s);
  SDL_FreeSurface(s);
  return img;
}

// ---- Texture ---------------------------------------------------------------------------------

Texture::Texture() : impl_(std::make_unique<Impl>()), id_(NextTextureId()) {}

Texture::~Texture() {
  // Must come before the surface is freed: a target's software view can point straight into these
  // pixels, and a page read still running refers to this texture.
  for (detail::Target* t : detail::Target::All()) t->Forget(id_);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

void Texture::ReadAtlasIndex() {
  std::lock_guard lock(CacheMutex());
  if (ArtDensityRef() == 2) detail::Atlas::Of("art@2x");
  detail::Atlas::Of("art");
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  std::lock_guard lock(CacheMutex());  // worlds on other threads load too
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string key(path);

  std::shared_ptr<Texture> tex = FromAtlas(path);
  if (tex) {
    cache.emplace(std::move(key), tex);
    return tex;
  }
  auto doubled = DoubleSizeFile(path);
  if (auto full = doubled ? doubled : Resources::Resolve(path)) {
    std::error_code ec;
    if (!std::filesystem::exists(*full, ec)) {
      Log::Error("Texture '" + key + "' not found (" + full->string() + ")");
    } else {
      std::string why;
      SDL_Surface* s = LoadPng(*full, why);
      if (!s) {
        Log::Error("Texture '" + key + "' cannot be read (" + full->string() + "): " + why);
      } else {
        tex.reset(new Texture());
        tex->impl_->surface = s;
        tex->name_ = key;
        tex->width_ = s->w;
        tex->height_ = s->h;
        tex->region_ = {0, 0, static_cast<float>(s->w), static_cast<float>(s->h)};
        // width_ and height_ stay in real pixels, so a doubled picture 200 wide with density 2
        // stands for 100 reference pixels.
        tex->density_ = doubled ? 2 : 1;
      }
    }
  }
  cache.emplace(std::move(key), tex);  // a miss is remembered, so it is logged once
  return tex;
}

std::shared_ptr<Texture> Texture::FromImage(const PixelImage& image, std::string name) {
  if (image.empty()) return nullptr;
  SDL_Surface* s = SurfaceFromImage(image);
  if (!s) {
    Log::Error("Cannot make texture '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  std::shared_ptr<Texture> tex(new Texture());
  tex->impl_->surface = s;
  tex->name_ = std::move(name);
  tex->width_ = s->w;
  tex->height_ = s->h;
  tex->region_ = {0, 0, static_cast<float>(s->w), static_cast<float>(s->h)};
  return tex;
}

void Texture::ClearCache() {
  std::lock_guard lock(CacheMutex());
  // Textures still held elsewhere live on; loading their path again makes a new object with a new
  // id.
  Cache().clear();
  detail::Atlas::Clear();
}

void Texture::SetArtDensity(int density) { ArtDensityRef() = density == 2 ? 2 : 1; }
int Texture::ArtDensity() { return ArtDensityRef(); }

PixelImage Texture::ToImage() const {
  const Texture& p = page();
  bool owned = false;
  SDL_Surface* s = detail::PixelsOf(p, owned);
  if (!s) return {};
  // A canvas or an atlas page is ARGB8888 and needs a converted copy; both that copy and a surface
  // read just for this call are released below.
  SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : detail::ToRgba32(s);
  PixelImage img;
  if (rgba) {
    // The region's corner on the page: for one at (64, 32), row 0 starts 32 * pitch + 64 * 4 bytes
    // into the page.
    const int x0 = static_cast<int>(region_.x), y0 = static_cast<int>(region_.y);
    img = PixelImage(width_, height_);
    for (int y = 0; y < height_; ++y)
      std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * width_ * 4,
                  static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y0 + y) * rgba->pitch +
                      static_cast<std::ptrdiff_t>(x0) * 4,
                  static_cast<std::size_t>(width_) * 4);
  }
  if (rgba && rgba != s) SDL_FreeSurface(rgba);
  if (owned) SDL_FreeSurface(s);
  return img;
}

// ---- textures the engine makes ----------------------------------------------------------------

std::shared_ptr<Texture> TextureMaker::Page(std::string file, std::string name, int w, int h, bool opaque) {
  std::shared_ptr<Texture> t(new Texture());
  // Only the file's name is kept; the pixels are read when a target or PixelsOf needs them.
  t->impl_->pageFile = std::move(file);
  t->name_ = std::move(name);
  t->width_ = w;
  t->height_ = h;
  t->region_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  t->opaque_ = opaque;
  return t;
}

std::shared_ptr<Texture> TextureMaker::Region(std::shared_ptr<const Texture> page, Rect region, std::string name,
                                              int density) {
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = static_cast<int>(region.w);
  t->height_ = static_cast<int>(region.h);
  t->region_ = region;
  t->density_ = density;
  // Worked out before page is moved from below. The region has to match the page's full size: one
  // of 2048 x 1024 on an opaque page of 2048 x 2048 is not marked opaque.
  t->opaque_ =
      page->opaque() && region.w == static_cast<float>(page->width()) && region.h == static_cast<float>(page->height());
  // Sharing ownership keeps the page alive as long as a region of it is in use.
  t->page_ = std::move(page);
  return t;
}

std::shared_ptr<Texture> TextureMaker::Canvas(int w, int h, std::string name) {
  // ARGB8888 lets Target::SoftPixels read the canvas in place, so later drawing shows without a
  // new copy.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error("Cannot make texture '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  // SDL makes the pixels transparent black.
  std::shared_ptr<Texture> t(new Texture());
  t->impl_->surface = s;
  t->name_ = std::move(name);
  t->width_ = w;
  t->height_ = h;
  t->region_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return t;
}

// Call after writing the pixels: Target::Upload notices a change only by the version. The record
// goes to slot version % kChanges over an older one, and Refresh compares the version stored there
// to tell whether it was overwritten.
void TextureMaker::Changed(Texture& canvas, int x, int y, int w, int h) {
  ++canvas.version_;
  Texture::Impl::Change& c = canvas.impl_->changes[canvas.version_ % Texture::Impl::kChanges];
  c = {canvas.version_, x, y, w, h};
}

namespace detail {

// The caller frees the result only if owned comes back true, which is the case for a page read
// from its file. A region texture has neither surface nor file and gives null, so pass its page().
SDL_Surface* PixelsOf(const Texture& tex, bool& owned) {
  owned = false;
  const Texture::Impl& im = tex.impl();
  if (im.surface) return im.surface;
  if (im.pageFile.empty()) return nullptr;
  int w = 0, h = 0;
  std::string error;
  SDL_Surface* s = nullptr;
  if (ReadPageSize(im.pageFile, w, h, &error) &&
      (s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) &&
      !ReadPageInto(im.pageFile, s->pixels, s->pitch, &error)) {
    SDL_FreeSurface(s);
    s = nullptr;
  }
  if (!s) {
    Log::Error("Cannot read the atlas page '" + tex.name() + "': " + (error.empty() ? SDL_GetError() : error));
    return nullptr;
  }
  owned = true;
  return s;
}

// Returns a new surface even when the format already matches; src stays the caller's to free.
SDL_Surface* ToRgba32(SDL_Surface* src) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) Log::Error(std::string("Cannot convert picture: ") + SDL_GetError());
  return s;
}

}  // namespace detail
}  // namespace eng
