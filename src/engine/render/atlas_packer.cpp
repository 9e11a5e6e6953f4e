#include "engine/render/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace eng::detail {
namespace {

int CeilPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

/// A skyline: the top edge of what is placed so far, as runs of equal height left to right.
class Skyline {
 public:
  explicit Skyline(int width) : width_(width) { runs_.push_back({0, width, 0}); }

  /// The lowest place for a w x h box whose top stays within `maxHeight`; false if none.
  bool Find(int w, int h, int maxHeight, int& outX, int& outY) const {
    int bestY = maxHeight + 1, bestX = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      if (runs_[i].x + w > width_) break;
      int y = 0, covered = 0;
      for (std::size_t j = i; j < runs_.size() && covered < w; ++j) {
        y = std::max(y, runs_[j].y);
        covered = runs_[j].x + runs_[j].w - runs_[i].x;
      }
      if (covered < w || y + h > maxHeight) continue;
      if (y < bestY) bestY = y, bestX = runs_[i].x;
    }
    if (bestY > maxHeight) return false;
    outX = bestX, outY = bestY;
    return true;
  }

  void Add(int x, int w, int top) {
    std::vector<Run> next;
    next.reserve(runs_.size() + 2);
    for (const Run& r : runs_) {
      const int r0 = r.x, r1 = r.x + r.w;
      if (r1 <= x || r0 >= x + w) {
        next.push_back(r);
        continue;
      }
      if (r0 < x) next.push_back({r0, x - r0, r.y});
      if (r1 > x + w) next.push_back({x + w, r1 - (x + w), r.y});
    }
    next.push_back({x, w, top});
    std::sort(next.begin(), next.end(), [](const Run& a, const Run& b) { return a.x < b.x; });
    runs_.clear();
    for (const Run& r : next) {  // neighbours of one height become one run
      if (!runs_.empty() && runs_.back().y == r.y)
        runs_.back().w += r.w;
      else
        runs_.push_back(r);
    }
  }

 private:
  struct Run {
    int x, w, y;
  };
  int width_;
  std::vector<Run> runs_;
};

/// Packs `order` (indices into sizes) into one page of width `w` and height at most `maxH`;
/// places what fits, returns the height used.
int PackPage(const std::vector<PackSize>& sizes, const std::vector<int>& order, int w, int maxH, int gap,
             std::vector<PackPlace>& places, int page, std::vector<int>& rest) {
  Skyline sky(w - gap);  // boxes carry their gap on the left; the page's right edge keeps one too
  int used = 0;
  rest.clear();
  for (int i : order) {
    const int bw = sizes[static_cast<std::size_t>(i)].w + gap, bh = sizes[static_cast<std::size_t>(i)].h + gap;
    int x = 0, y = 0;
    // The page keeps a gap on its left and top edges too: boxes are placed from (gap, gap).
    if (!sky.Find(bw, bh, maxH - gap, x, y)) {
      rest.push_back(i);
      continue;
    }
    sky.Add(x, bw, y + bh);
    places[static_cast<std::size_t>(i)] = {page, x + gap, y + gap};
    used = std::max(used, y + bh + gap);
  }
  return used;
}

}  // namespace

PackResult PackRects(const std::vector<PackSize>& sizes, int maxWidth, int maxHeight, int gap) {
  PackResult out;
  out.places.assign(sizes.size(), PackPlace{});
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
    const PackSize& s = sizes[static_cast<std::size_t>(i)];
    if (s.w > 0 && s.h > 0 && s.w + 2 * gap <= maxWidth && s.h + 2 * gap <= maxHeight) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const PackSize &x = sizes[static_cast<std::size_t>(a)], &y = sizes[static_cast<std::size_t>(b)];
    return x.h != y.h ? x.h > y.h : x.w > y.w;
  });
  std::vector<int> rest;
  while (!order.empty()) {
    const int page = static_cast<int>(out.pages.size());
    // The power-of-two width whose page holds everything left in the least area; if none does, a
    // page of the largest size, filled as far as it goes.
    PackSize best{maxWidth, maxHeight};
    int bestArea = 0;
    for (int w = 64; w <= maxWidth; w <<= 1) {
      std::vector<PackPlace> attempt(sizes.size());
      const int used = PackPage(sizes, order, w, maxHeight, gap, attempt, page, rest);
      if (!rest.empty()) continue;
      const int h = CeilPow2(std::max(used, 1));
      if (bestArea == 0 || w * h < bestArea) bestArea = w * h, best = {w, h};
    }
    std::vector<PackPlace> placed(sizes.size());
    const int used = PackPage(sizes, order, best.w, maxHeight, gap, placed, page, rest);
    if (bestArea == 0) best.h = CeilPow2(std::max(used, 1));
    for (int i : order)
      if (placed[static_cast<std::size_t>(i)].page == page)
        out.places[static_cast<std::size_t>(i)] = placed[static_cast<std::size_t>(i)];
    out.pages.push_back(best);
    if (rest.size() == order.size()) break;  // nothing placed (cannot happen for sizes that fit)
    order = rest;
  }
  return out;
}

long PageArea(const PackResult& r) {
  long area = 0;
  for (const PackSize& p : r.pages) area += static_cast<long>(p.w) * p.h;
  return area;
}

}  // namespace eng::detail
