#pragma once
// Private to the engine's rendering: the atlas the build made of the art of one size (art/ or
// art@2x/, see tools/atlas/atlas_pack.cpp): which page holds each picture, and where.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Texture;
}

namespace eng::detail {

class Atlas {
 public:
  /// The atlas of `folder` ("art" or "art@2x") under the current asset root, read once; nullptr
  /// when the folder has none (an asset root without the build's atlas step, as in tests).
  static const Atlas* Of(std::string_view folder);
  /// Forgets every atlas read (Texture::ClearCache).
  static void Clear();

  /// The picture at `path` under the folder ("Sprites/Card/HeroCard_天海.png"), or nullptr.
  std::shared_ptr<Texture> Find(std::string_view path, int density) const;
  std::size_t pictureCount() const { return pictures_.size(); }

 private:
  struct Picture {
    int page;
    Rect rect;
  };
  struct Page {
    std::string file;
    int w, h;
    bool opaque;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  bool Read(const std::string& text, const std::string& root, std::string* error);

  std::vector<Page> pageFiles_;
  mutable std::vector<std::shared_ptr<Texture>> pages_;  // made on first use
  std::unordered_map<std::string, Picture, Hash, std::equal_to<>> pictures_;
  std::string folder_;
};

}  // namespace eng::detail
