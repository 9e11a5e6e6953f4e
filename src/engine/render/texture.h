#pragma once
// Pictures in memory: images (plain RGBA pixels, for screenshots and tests) and textures (images
// the renderer draws from, loaded once per resource path).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_types.h"

namespace eng {

/// RGBA pixels, 4 bytes each (r, g, b, a), rows from the top.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  PixelImage() = default;
  PixelImage(int w, int h, Color32 fill = {});
  bool empty() const { return width <= 0 || height <= 0; }
  /// The pixel at column x, row y from the top (transparent black outside).
  Color32 At(int x, int y) const;
  void Set(int x, int y, Color32 c);
};

/// Writes `image` as a PNG file; false (with a logged error naming the file) if it cannot.
bool SavePng(const PixelImage& image, const std::string& file);
/// Reads a PNG (or any format SDL_image knows) from a file path; empty on failure (logged).
PixelImage LoadImageFile(const std::string& file);

/// A picture the renderer draws from. The art is packed at build time onto a few atlas pages
/// (cmake/Assets.cmake), so a picture of the art is a region of a page: page() holds the pixels,
/// regionOnPage() says where, and draw lists send one draw call per page and layer. Pages are read
/// from their files when first drawn and keep no copy of their pixels once the renderer has them.
class Texture {
 public:
  /// The texture of the image file at resource path `path` (relative to the asset root, with its
  /// extension, e.g. "art/skeletons/hero/tianhai_body.png"): its region of an atlas page when the
  /// build packed it (art/atlas.txt, or art@2x/atlas.txt for the double-size art), else the file
  /// itself. Cached: the same object every time. An unsafe path or an unreadable file logs one
  /// error naming the path and gives nullptr.
  static std::shared_ptr<Texture> Load(std::string_view path);
  /// A texture made in code (generated art, text); not cached.
  static std::shared_ptr<Texture> FromImage(const PixelImage& image, std::string name = "generated");
  /// Forgets every cached texture and every remembered miss (tests that change the asset root).
  static void ClearCache();
  /// Reads the atlas index of the art in use now (it is otherwise read by the first Load); safe
  /// on a thread of its own while the window opens.
  static void ReadAtlasIndex();
  /// Pixels per reference pixel of the art loaded from now on: 1, or 2 for large and high-DPI
  /// windows, where a picture "art/..." is read from its double-size copy "art@2x/..." when the
  /// build made one. Set before the first picture loads (loaded textures are cached as they are).
  static void SetArtDensity(int density);
  static int ArtDensity();

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  /// The texture holding the pixels: the atlas page of a packed picture, else this one.
  const Texture& page() const { return page_ ? *page_ : *this; }
  /// Where the picture lies on page(), in the page's pixels (the whole texture when unpacked).
  Rect regionOnPage() const { return region_; }
  /// Bumped at every change of the pixels of a texture drawn into (the labels' pages).
  std::uint64_t version() const { return version_; }
  /// Whether every pixel is opaque (then the renderer need not blend it).
  bool opaque() const { return opaque_; }
  /// Pixels per reference pixel: 2 for a picture read from the double-size art, else 1.
  int density() const { return density_; }
  /// Resource path, or the name given to a generated texture.
  const std::string& name() const { return name_; }
  /// Unique for the life of the program (renderer back-ends key their uploads on it).
  std::uint64_t id() const { return id_; }
  /// A copy of the pixels (of the region, for a packed picture).
  PixelImage ToImage() const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  friend struct TextureMaker;
  Texture();
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<const Texture> page_;  // the atlas page of a packed picture
  Rect region_;
  std::string name_;
  int width_ = 0, height_ = 0;
  int density_ = 1;
  std::uint64_t id_ = 0;
  std::uint64_t version_ = 0;
  bool opaque_ = false;
};

}  // namespace eng
