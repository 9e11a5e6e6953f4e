#pragma once
// Private to the engine's rendering: places pictures on atlas pages (the build's atlas step and
// its tests). Skyline packing, tallest first; each page is as small as it can be, in powers of two
// each way, so that a region's texture coordinates are exact in float.

#include <vector>

namespace eng::detail {

struct PackSize {
  int w = 0, h = 0;
};
struct PackPlace {
  int page = -1;  ///< -1: larger than a page (it needs a page of its own)
  int x = 0, y = 0;
};
struct PackResult {
  std::vector<PackPlace> places;  ///< one per size, in the order given
  std::vector<PackSize> pages;    ///< the size of each page
};

/// Places `sizes` on pages of at most `maxWidth` x `maxHeight` pixels (powers of two), `gap`
/// pixels apart and from the page's edges, filling one page before starting the next.
PackResult PackRects(const std::vector<PackSize>& sizes, int maxWidth, int maxHeight, int gap);

/// Total pixels of the pages of `r`.
long PageArea(const PackResult& r);

}  // namespace eng::detail
