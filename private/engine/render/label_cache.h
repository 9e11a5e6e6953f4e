#pragma once
// Private to the engine's rendering: the labels a draw list has drawn, rasterised once with the
// game's CJK font (white; the draw colours them) onto a few pages of its own, so that a label is a
// region of a page like a picture of the atlas, and drawing one again costs a look-up and no
// allocation. Pages fill shelf by shelf; when more than kPages are in use, the page used least
// lately is emptied at the start of a frame, and its labels are rasterised again when next drawn.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Texture;

namespace detail {

class LabelCache {
 public:
  struct Label {
    const Texture* page = nullptr;
    Rect rect;  ///< on the page, in its pixels
  };
  static constexpr int kPageSize = 512;
  static constexpr std::size_t kPages = 4;

  LabelCache();
  ~LabelCache();
  LabelCache(const LabelCache&) = delete;
  LabelCache& operator=(const LabelCache&) = delete;

  /// Starts a frame: labels found from now on stay where they are until the next call.
  void BeginFrame();
  /// The label of `text` at `pixelSize`, rasterised now if it is new (a new label is checked for
  /// missing glyphs, as Font::CheckGlyphs does). Nothing for an empty text or without a font.
  std::optional<Label> Get(std::string_view text, int pixelSize);
  std::size_t labelCount() const { return labels_.size(); }
  std::size_t pageCount() const { return pages_.size(); }

 private:
  struct Key {
    int size;
    std::string text;
  };
  struct KeyView {
    int size;
    std::string_view text;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>{}(k.text) * 31u + static_cast<std::size_t>(k.size);
    }
    std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.size, k.text}); }
  };
  struct Equal {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return a.size == b.size && std::string_view(a.text) == std::string_view(b.text);
    }
  };
  struct Entry {
    int page;
    Rect rect;
  };
  struct Shelf {
    int y, h, x;
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    std::vector<Shelf> shelves;
    int bottom = 0;              // below the last shelf
    std::uint64_t lastUsed = 0;  // frame
    bool own = false;            // one label larger than a page
  };
  bool Place(int w, int h, int& page, int& x, int& y);
  void Empty(std::size_t page);

  std::unordered_map<Key, Entry, Hash, Equal> labels_;
  std::vector<Page> pages_;
  std::uint64_t frame_ = 0;
};

}  // namespace detail
}  // namespace eng
