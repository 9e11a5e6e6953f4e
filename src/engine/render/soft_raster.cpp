#include "engine/render/soft_raster.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

/// x / 255 for x in 0 .. 255 * 255, exactly.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

/// One colour, as the vertex colours say (multiplied into the picture).
struct Tint {
  std::uint32_t r, g, b, a;
  bool white;  // 255 everywhere: the picture as it is
};

inline Tint TintOf(const DrawList::OutputVertex& v) {
  return {v.r, v.g, v.b, v.a, v.r == 255 && v.g == 255 && v.b == 255 && v.a == 255};
}

/// The source pixel after the tint (a colour alone when there is no picture).
inline std::uint32_t Tinted(std::uint32_t s, const Tint& t) {
  if (t.white) return s;
  const std::uint32_t a = Div255((s >> 24) * t.a), r = Div255(((s >> 16) & 0xFF) * t.r);
  const std::uint32_t g = Div255(((s >> 8) & 0xFF) * t.g), b = Div255((s & 0xFF) * t.b);
  return a << 24 | r << 16 | g << 8 | b;
}

/// SDL_BLENDMODE_BLEND: dst = src × srcA + dst × (1 − srcA); dstA = srcA + dstA × (1 − srcA).
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 255) return s;
  if (a == 0) return d;
  const std::uint32_t na = 255 - a;
  // Red and blue together, then green and alpha: two lanes of 16 bits each.
  const std::uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * na;
  const std::uint32_t g = ((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * na;
  const std::uint32_t da = a + Div255((d >> 24) * na);
  const std::uint32_t r = Div255(rb >> 16), b = Div255(rb & 0xFFFF);
  return da << 24 | r << 16 | Div255(g) << 8 | b;
}

inline std::uint32_t ColourOf(const Tint& t) { return t.a << 24 | t.r << 16 | t.g << 8 | t.b; }

/// Pixels [first, last) of a row whose centres lie in [x0, x1).
inline void Span(float x0, float x1, int& first, int& last) {
  first = static_cast<int>(std::ceil(x0 - 0.5f));
  last = static_cast<int>(std::ceil(x1 - 0.5f));
}

}  // namespace

void SoftRaster::Begin(const PixelView& target) {
  target_ = target;
  SetClip({});
}

void SoftRaster::SetClip(Rect r) {
  clip_ = {0, 0, target_.width, target_.height};
  if (r.w <= 0 || r.h <= 0) return;
  // The pixels whose centres lie inside, as SDL rounds a clip rectangle.
  clip_.x0 = std::max(clip_.x0, static_cast<int>(std::lround(r.x)));
  clip_.y0 = std::max(clip_.y0, static_cast<int>(std::lround(r.y)));
  clip_.x1 = std::min(clip_.x1, static_cast<int>(std::lround(r.x + r.w)));
  clip_.y1 = std::min(clip_.y1, static_cast<int>(std::lround(r.y + r.h)));
}

void SoftRaster::Fill(Rect r, std::uint32_t argb) {
  const int x0 = std::max(clip_.x0, static_cast<int>(std::lround(r.x)));
  const int y0 = std::max(clip_.y0, static_cast<int>(std::lround(r.y)));
  const int x1 = std::min(clip_.x1, static_cast<int>(std::lround(r.x + r.w)));
  const int y1 = std::min(clip_.y1, static_cast<int>(std::lround(r.y + r.h)));
  for (int y = y0; y < y1; ++y)
    std::fill_n(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch + x0, std::max(0, x1 - x0), argb);
}

void SoftRaster::Triangles(const PixelView* picture, bool blend, const V* v, const int* idx, int count,
                           int vertexCount) {
  auto ok = [&](int k) { return k >= 0 && k < vertexCount; };
  for (int i = 0; i + 3 <= count;) {
    // Two triangles over an upright rectangle, laid out as the draw list lays out a blit.
    if (i + 6 <= count && idx[i] == idx[i + 3] && idx[i + 2] == idx[i + 4] && ok(idx[i]) && ok(idx[i + 1]) &&
        ok(idx[i + 2]) && ok(idx[i + 5]) &&
        Blit(picture, blend, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], v[idx[i + 5]])) {
      i += 6;
      continue;
    }
    if (ok(idx[i]) && ok(idx[i + 1]) && ok(idx[i + 2]))
      Triangle(picture, blend, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    i += 3;
  }
}

bool SoftRaster::Blit(const PixelView* pic, bool blend, const V& tl, const V& tr, const V& br, const V& bl) {
  if (!(tl.y == tr.y && tr.x == br.x && br.y == bl.y && bl.x == tl.x && tl.x < tr.x && tl.y < bl.y)) return false;
  if (!(tl.v == tr.v && bl.v == br.v && tl.u == bl.u && tr.u == br.u)) return false;  // the picture upright too
  auto same = [](const V& a, const V& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  if (!same(tl, tr) || !same(tl, br) || !same(tl, bl)) return false;
  int px0, px1, py0, py1;
  Span(tl.x, tr.x, px0, px1);
  Span(tl.y, bl.y, py0, py1);
  const int x0 = std::max(px0, clip_.x0), x1 = std::min(px1, clip_.x1);
  const int y0 = std::max(py0, clip_.y0), y1 = std::min(py1, clip_.y1);
  if (x0 >= x1 || y0 >= y1) return true;
  const Tint tint = TintOf(tl);
  if (!pic) {  // a plain rectangle of colour
    const std::uint32_t c = ColourOf(tint);
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* d = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch;
      for (int x = x0; x < x1; ++x) d[x] = Over(c, d[x]);
    }
    return true;
  }
  // The texel under each pixel's centre, column by column and row by row.
  const float du = (tr.u - tl.u) * static_cast<float>(pic->width) / (tr.x - tl.x);
  const float dv = (bl.v - tl.v) * static_cast<float>(pic->height) / (bl.y - tl.y);
  const float u0 = tl.u * static_cast<float>(pic->width), v0 = tl.v * static_cast<float>(pic->height);
  columns_.resize(static_cast<std::size_t>(x1 - x0));
  for (int x = x0; x < x1; ++x) {
    const int t = static_cast<int>(std::floor(u0 + (static_cast<float>(x) + 0.5f - tl.x) * du));
    columns_[static_cast<std::size_t>(x - x0)] = std::clamp(t, 0, pic->width - 1);
  }
  const int* col = columns_.data();
  const int n = x1 - x0;
  for (int y = y0; y < y1; ++y) {
    const int ty =
        std::clamp(static_cast<int>(std::floor(v0 + (static_cast<float>(y) + 0.5f - tl.y) * dv)), 0, pic->height - 1);
    const std::uint32_t* s = pic->pixels + static_cast<std::ptrdiff_t>(ty) * pic->pitch;
    std::uint32_t* d = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch + x0;
    if (!blend && tint.white)
      for (int i = 0; i < n; ++i) d[i] = s[col[i]];
    else if (!blend)
      for (int i = 0; i < n; ++i) d[i] = Tinted(s[col[i]], tint);
    else if (tint.white)
      for (int i = 0; i < n; ++i) d[i] = Over(s[col[i]], d[i]);
    else
      for (int i = 0; i < n; ++i) d[i] = Over(Tinted(s[col[i]], tint), d[i]);
  }
  return true;
}

void SoftRaster::Triangle(const PixelView* pic, bool blend, const V& a, const V& b, const V& c) {
  const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(area) > 1e-6f)) return;  // no pixel centre can lie in it (or a NaN)
  // Texture coordinates (texels) and colours as planes over the output: q(x, y) = qa + dx·x + dy·y.
  const float tw = pic ? static_cast<float>(pic->width) : 0.0f, th = pic ? static_cast<float>(pic->height) : 0.0f;
  auto plane = [&](float qa, float qb, float qc, float& dx, float& dy) {
    dx = ((qb - qa) * (c.y - a.y) - (qc - qa) * (b.y - a.y)) / area;
    dy = ((qc - qa) * (b.x - a.x) - (qb - qa) * (c.x - a.x)) / area;
  };
  float udx, udy, vdx, vdy;
  plane(a.u * tw, b.u * tw, c.u * tw, udx, udy);
  plane(a.v * th, b.v * th, c.v * th, vdx, vdy);
  const bool uniform =
      a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b && a.a == b.a && a.a == c.a;
  float cdx[4] = {}, cdy[4] = {};
  if (!uniform) {
    plane(a.r, b.r, c.r, cdx[0], cdy[0]);
    plane(a.g, b.g, c.g, cdx[1], cdy[1]);
    plane(a.b, b.b, c.b, cdx[2], cdy[2]);
    plane(a.a, b.a, c.a, cdx[3], cdy[3]);
  }
  const Tint flat = TintOf(a);

  const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  int py0, py1;
  Span(minY, maxY, py0, py1);
  py0 = std::max(py0, clip_.y0);
  py1 = std::min(py1, clip_.y1);
  // Each edge with its ends in one order (top first, then left), so the two triangles that share
  // it find the same crossings.
  struct Edge {
    float x0, y0, x1, y1;
  };
  auto edge = [](const V& p, const V& q) {
    const bool pFirst = p.y < q.y || (p.y == q.y && p.x < q.x);
    return pFirst ? Edge{p.x, p.y, q.x, q.y} : Edge{q.x, q.y, p.x, p.y};
  };
  const Edge edges[3] = {edge(a, b), edge(b, c), edge(c, a)};
  for (int y = py0; y < py1; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    float xs[2];
    int found = 0;
    for (const Edge& e : edges) {
      if (!(cy >= e.y0 && cy < e.y1) || found == 2) continue;  // rows [top, bottom) of each edge
      xs[found++] = e.x0 + (cy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0);
    }
    if (found < 2) continue;
    int x0, x1;
    Span(std::min(xs[0], xs[1]), std::max(xs[0], xs[1]), x0, x1);
    x0 = std::max(x0, clip_.x0);
    x1 = std::min(x1, clip_.x1);
    if (x0 >= x1) continue;
    const float cx = static_cast<float>(x0) + 0.5f;
    float u = a.u * tw + (cx - a.x) * udx + (cy - a.y) * udy;
    float v = a.v * th + (cx - a.x) * vdx + (cy - a.y) * vdy;
    std::uint32_t* d = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch;
    for (int x = x0; x < x1; ++x, u += udx, v += vdx) {
      Tint t = flat;
      if (!uniform) {
        const float ox = static_cast<float>(x) + 0.5f - a.x, oy = cy - a.y;
        auto ch = [&](float q0, int k) {
          return static_cast<std::uint32_t>(std::clamp(q0 + ox * cdx[k] + oy * cdy[k] + 0.5f, 0.0f, 255.0f));
        };
        t = {ch(a.r, 0), ch(a.g, 1), ch(a.b, 2), ch(a.a, 3), false};
        t.white = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
      }
      std::uint32_t s;
      if (pic) {
        const int tx = std::clamp(static_cast<int>(std::floor(u)), 0, pic->width - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(v)), 0, pic->height - 1);
        s = Tinted(pic->pixels[static_cast<std::ptrdiff_t>(ty) * pic->pitch + tx], t);
      } else {
        s = ColourOf(t);
      }
      d[x] = blend || !pic ? Over(s, d[x]) : s;
    }
  }
}

}  // namespace eng::detail
