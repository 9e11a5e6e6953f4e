/*
 * Keeps rasterised texts on texture pages, so that a text drawn again at the same pixel size is
 * looked up instead of rendered. Get finds a label or renders it, lets Place choose a spot on a
 * shared page, and copies the pixels there; a label larger than a page gets a page to itself.
 * BeginFrame must run before the frame's first Get, because it may empty pages and so make labels
 * handed out earlier point at cleared or reused pixels.
 */
#include "engine/render/label_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/font.h"
#include "engine/render/sdl_internal.h"
#include "engine/render/texture.h"

namespace eng::detail {
namespace {
constexpr int kGap = 1;  // between labels, so that a filtering renderer never blends in a neighbour
}

LabelCache::LabelCache() = default;
LabelCache::~LabelCache() = default;

void LabelCache::BeginFrame() {
  ++frame_;
  // Too many pages: the one drawn from least lately is emptied (and pages of one large label that
  // nothing drew last frame go).
  std::size_t shared = 0;
  for (const Page& p : pages_) shared += p.own ? 0 : 1;
  if (shared > kPages) {
    std::size_t oldest = pages_.size();
    for (std::size_t i = 0; i < pages_.size(); ++i)
      if (!pages_[i].own && (oldest == pages_.size() || pages_[i].lastUsed < pages_[oldest].lastUsed)) oldest = i;
    Empty(oldest);
  }
  // A page used in the frame before stays: when frame_ becomes 10, lastUsed 9 is kept (10 < 10
  // fails) and lastUsed 8 is dropped.
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i].own && pages_[i].texture && pages_[i].lastUsed + 1 < frame_) {
      Empty(i);
      pages_[i].texture.reset();
    }
}

// Forgets the page's labels along with its shelves, so that no entry points at cleared pixels. The
// page keeps its place in pages_, since the other entries hold page indices.
void LabelCache::Empty(std::size_t page) {
  std::erase_if(labels_, [page](const auto& kv) { return kv.second.page == static_cast<int>(page); });
  Page& p = pages_[page];
  p.shelves.clear();
  p.bottom = 0;
  // Old pixels must go, because later labels overwrite only their own rectangles and not the gaps
  // between them. A page with one large label skips this: its texture is dropped by the caller.
  if (p.texture && !p.own) {
    SDL_Surface* s = p.texture->impl().surface;
    std::memset(s->pixels, 0, static_cast<std::size_t>(s->pitch) * s->h);
    TextureMaker::Changed(*p.texture, 0, 0, s->w, s->h);
  }
}

bool LabelCache::Place(int w, int h, int& page, int& x, int& y) {
  // The gap is reserved on the right and below only. A label 20 high needs 21, and the test below
  // takes shelves from 21 to 21 + 10 + 2 = 33 high.
  const int bw = w + kGap, bh = h + kGap;
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Page& p = pages_[i];
    if (p.own || !p.texture) continue;
    // The lowest shelf tall enough that wastes little; else a new shelf.
    for (Shelf& s : p.shelves)
      if (s.h >= bh && s.h <= bh + bh / 2 + 2 && s.x + bw <= kPageSize) {
        page = static_cast<int>(i), x = s.x, y = s.y;
        s.x += bw;
        return true;
      }
    if (p.bottom + bh <= kPageSize && bw <= kPageSize) {
      p.shelves.push_back({p.bottom, bh, bw});
      page = static_cast<int>(i), x = 0, y = p.bottom;
      p.bottom += bh;
      return true;
    }
  }
  // Tested without the gap: a label exactly as wide as a page fails the test above but still fits
  // on a fresh page, where it has no neighbour.
  if (w > kPageSize || h > kPageSize) return false;
  // A fresh page: one emptied before, or a new one.
  std::size_t slot = pages_.size();
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (!pages_[i].own && pages_[i].texture && pages_[i].shelves.empty()) slot = i;
  if (slot == pages_.size()) {
    Page p;
    p.texture = TextureMaker::Canvas(kPageSize, kPageSize, "labels " + std::to_string(pages_.size()));
    if (!p.texture) return false;
    pages_.push_back(std::move(p));
  }
  Page& p = pages_[slot];
  p.shelves.push_back({0, bh, bw});
  p.bottom = bh;
  page = static_cast<int>(slot), x = 0, y = 0;
  return true;
}

std::optional<LabelCache::Label> LabelCache::Get(std::string_view text, int pixelSize) {
  if (text.empty()) return std::nullopt;
  if (auto it = labels_.find(KeyView{pixelSize, text}); it != labels_.end()) {
    Page& p = pages_[static_cast<std::size_t>(it->second.page)];
    p.lastUsed = frame_;
    return Label{p.texture.get(), it->second.rect};
  }
  Font* font = Font::Default(pixelSize);
  if (!font) return std::nullopt;
  auto* surface = static_cast<SDL_Surface*>(font->RenderWhite(text));
  if (!surface) return std::nullopt;
  int page = -1, x = 0, y = 0;
  if (!Place(surface->w, surface->h, page, x, y)) {
    // Larger than a page: a page of its own, kept while it is drawn.
    Page p;
    p.own = true;
    p.texture = TextureMaker::Canvas(surface->w, surface->h, "label \"" + std::string(text) + "\"");
    if (!p.texture) {
      SDL_FreeSurface(surface);
      return std::nullopt;
    }
    page = static_cast<int>(pages_.size());
    // Reuses the slot of a large label dropped by BeginFrame, so pages_ does not grow with each
    // new one.
    for (std::size_t i = 0; i < pages_.size(); ++i)
      if (pages_[i].own && !pages_[i].texture) page = static_cast<int>(i);
    if (page == static_cast<int>(pages_.size()))
      pages_.push_back(std::move(p));
    else
      pages_[static_cast<std::size_t>(page)] = std::move(p);
  }
  Page& p = pages_[static_cast<std::size_t>(page)];
  SDL_Surface* dst = p.texture->impl().surface;
  // Copied row by row, four bytes a pixel, because the page's pitch differs from the label's.
  for (int row = 0; row < surface->h; ++row)
    std::memcpy(static_cast<Uint8*>(dst->pixels) + static_cast<std::ptrdiff_t>(y + row) * dst->pitch +
                    static_cast<std::ptrdiff_t>(x) * 4,
                static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(row) * surface->pitch,
                static_cast<std::size_t>(surface->w) * 4);
  TextureMaker::Changed(*p.texture, x, y, surface->w, surface->h);
  const Rect rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(surface->w),
                  static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  p.lastUsed = frame_;
  labels_.emplace(Key{pixelSize, std::string(text)}, Entry{page, rect});
  return Label{p.texture.get(), rect};
}

}  // namespace eng::detail
