#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/label_cache.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// Clamped to 0..1 first: adding a half rounds as lround does, without the call per corner.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

// Corners closer than this (output pixels) count as lined up: the quad is upright, or turned by a
// quarter (rotations from Euler angles leave crumbs of 1e-5).
constexpr float kAligned = 1e-3f;
// SDL's software renderer smears triangles that span hundreds of pixels, so big turned pictures go
// out as a grid of pieces no larger than this (output pixels).
constexpr float kMaxPiece = 256.0f;

bool Near(float a, float b) { return std::fabs(a - b) < kAligned; }

// Room made at the first frame drawn, so that a battle filling up later (a new kind of enemy, a
// crowded lawn) does not grow the lists while it is drawn: quads in a frame, and in one batch.
constexpr std::size_t kFrameQuads = 4096;
constexpr std::size_t kBatchQuads = 256;

}  // namespace

DrawList::DrawList() : labels_(std::make_unique<detail::LabelCache>()) { Clear(Letterbox{}); }
DrawList::~DrawList() = default;

void DrawList::Reset(const Letterbox& letterbox) {
  if (vertices_.capacity() == 0) {  // the first frame drawn (a world that never draws makes no room)
    vertices_.reserve(4 * kFrameQuads);
    indices_.reserve(6 * kFrameQuads);
    commands_.reserve(64);
  }
  Clear(letterbox);
}

void DrawList::Clear(const Letterbox& letterbox) {
  letterbox_ = letterbox;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  open_ = 0;
  blits_ = 0;
  clip_ = {};
  cellsX_ = std::max(1, (letterbox.outputWidth + kCell - 1) / kCell);
  cellsY_ = std::max(1, (letterbox.outputHeight + kCell - 1) / kCell);
  cells_.assign(static_cast<std::size_t>(cellsX_) * static_cast<std::size_t>(cellsY_), -1);
  labels_->BeginFrame();
  SetScreenView();
}

void DrawList::SetScreenView() { SetView(Affine2D{}); }

void DrawList::SetCameraView(const Camera& camera) { SetView(camera.WorldToScreenMap()); }

void DrawList::SetView(const Affine2D& viewToScreen) {
  viewToScreen_ = viewToScreen;
  toOutput_ = letterbox_.ScreenToOutputMap() * viewToScreen;
}

DrawList::Bounds DrawList::Visible() const {
  Bounds v{0, 0, static_cast<float>(letterbox_.outputWidth), static_cast<float>(letterbox_.outputHeight)};
  if (clip_.w > 0 && clip_.h > 0) {
    v.x0 = std::max(v.x0, clip_.x);
    v.y0 = std::max(v.y0, clip_.y);
    v.x1 = std::min(v.x1, clip_.x + clip_.w);
    v.y1 = std::min(v.y1, clip_.y + clip_.h);
  }
  return v;
}

DrawList::Batch* DrawList::BatchFor(const Texture* page, Bounds b) {
  const Bounds v = Visible();
  b.x0 = std::max(b.x0, v.x0), b.y0 = std::max(b.y0, v.y0);
  b.x1 = std::min(b.x1, v.x1), b.y1 = std::min(b.y1, v.y1);
  if (!(b.x1 > b.x0 && b.y1 > b.y0)) return nullptr;  // nothing of it is seen
  const int cx0 = std::clamp(static_cast<int>(b.x0) / kCell, 0, cellsX_ - 1);
  const int cx1 = std::clamp(static_cast<int>(std::ceil(b.x1)) / kCell, 0, cellsX_ - 1);
  const int cy0 = std::clamp(static_cast<int>(b.y0) / kCell, 0, cellsY_ - 1);
  const int cy1 = std::clamp(static_cast<int>(std::ceil(b.y1)) / kCell, 0, cellsY_ - 1);
  // The latest batch drawn where this entry lies: the entry may join a batch of its page from
  // that one on, as nothing drawn after that batch overlaps it.
  int latest = -1;
  for (int y = cy0; y <= cy1; ++y)
    for (int x = cx0; x <= cx1; ++x)
      latest = std::max(
          latest,
          cells_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(cellsX_)) + static_cast<std::size_t>(x)]);
  int chosen = -1;
  for (int k = static_cast<int>(open_) - 1; k >= 0 && k >= latest; --k)
    if (batches_[static_cast<std::size_t>(k)].page == page) {
      chosen = k;
      break;
    }
  if (chosen < 0) {
    if (open_ == batches_.size()) {
      batches_.emplace_back();
      batches_.back().vertices.reserve(4 * kBatchQuads);
      batches_.back().indices.reserve(6 * kBatchQuads);
    }
    Batch& fresh = batches_[open_];
    if (page && pageHook_) pageHook_(pageHookContext_, *page);
    fresh.page = page;
    fresh.vertices.clear();
    fresh.indices.clear();
    fresh.blend = false;
    fresh.blits = 0;
    chosen = static_cast<int>(open_++);
  }
  for (int y = cy0; y <= cy1; ++y)
    for (int x = cx0; x <= cx1; ++x) {
      int& cell =
          cells_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(cellsX_)) + static_cast<std::size_t>(x)];
      cell = std::max(cell, chosen);
    }
  return &batches_[static_cast<std::size_t>(chosen)];
}

void DrawList::EmitQuad(const Texture* page, const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color) {
  std::uint8_t c[4] = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  if (c[3] == 0) return;
  const bool upright = Near(p[0].y, p[1].y) && Near(p[1].x, p[2].x) && Near(p[2].y, p[3].y) && Near(p[3].x, p[0].x);
  const bool quarter = Near(p[0].x, p[1].x) && Near(p[1].y, p[2].y) && Near(p[2].x, p[3].x) && Near(p[3].y, p[0].y);
  const bool blend = c[3] < 255 || !page || !page->opaque();
  // Upright and unmirrored (left to right and top down on the output as on the picture): a blit.
  if (upright && p[1].x > p[0].x && p[3].y < p[0].y && uv[1].x > uv[0].x && uv[0].y > uv[3].y) {
    float x0 = p[0].x, x1 = p[1].x, y0 = p[3].y, y1 = p[0].y;
    float u0 = uv[0].x, u1 = uv[1].x, v0 = uv[3].y, v1 = uv[0].y;
    // Clipped here, to the texel: SDL makes a temporary picture for a scaled blit that crosses
    // the output's edge.
    const Bounds v = Visible();
    const float du = (u1 - u0) / (x1 - x0), dv = (v1 - v0) / (y1 - y0);
    if (x0 < v.x0) u0 += (v.x0 - x0) * du, x0 = v.x0;
    if (x1 > v.x1) u1 -= (x1 - v.x1) * du, x1 = v.x1;
    if (y0 < v.y0) v0 += (v.y0 - y0) * dv, y0 = v.y0;
    if (y1 > v.y1) v1 -= (y1 - v.y1) * dv, y1 = v.y1;
    Batch* batch = x1 > x0 && y1 > y0 ? BatchFor(page, {x0, y0, x1, y1}) : nullptr;
    if (!batch) return;
    const int base = static_cast<int>(batch->vertices.size());
    // Top-left, top-right, bottom-right, bottom-left, split along the top-left to bottom-right
    // diagonal: the layout SDL's software renderer blits.
    batch->vertices.push_back({x0, y0, c[0], c[1], c[2], c[3], u0, v0});
    batch->vertices.push_back({x1, y0, c[0], c[1], c[2], c[3], u1, v0});
    batch->vertices.push_back({x1, y1, c[0], c[1], c[2], c[3], u1, v1});
    batch->vertices.push_back({x0, y1, c[0], c[1], c[2], c[3], u0, v1});
    for (int k : {0, 1, 2, 0, 2, 3}) batch->indices.push_back(base + k);
    batch->blend = batch->blend || blend;
    ++batch->blits;
    return;
  }
  Bounds b{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const Vec2& q : p) b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
  Batch* batch = BatchFor(page, b);
  if (!batch) return;
  batch->blend = batch->blend || blend;
  // A quad lined up with the output that SDL cannot blit as it should (a quarter turn, a mirror):
  // triangles that share no vertex, which SDL never takes for a rectangle.
  EmitTriangles(*batch, p, uv, c, upright || quarter);
}

void DrawList::EmitTriangles(Batch& batch, const Vec2 (&p)[4], const Vec2 (&uv)[4], std::uint8_t (&c)[4],
                             bool separate) {
  const Vec2 ex{p[1].x - p[0].x, p[1].y - p[0].y}, ey{p[3].x - p[0].x, p[3].y - p[0].y};
  const Vec2 eu{uv[1].x - uv[0].x, uv[1].y - uv[0].y}, ev{uv[3].x - uv[0].x, uv[3].y - uv[0].y};
  // As many pieces as the longer of the output's span and the picture's (SDL's triangles also go
  // wrong, even crash, over a long stretch of a large texture).
  const float tw = batch.page ? static_cast<float>(batch.page->width()) : 0.0f;
  const float th = batch.page ? static_cast<float>(batch.page->height()) : 0.0f;
  const float spanX = std::max(ex.Length(), std::hypot(eu.x * tw, eu.y * th));
  const float spanY = std::max(ey.Length(), std::hypot(ev.x * tw, ev.y * th));
  const int nx = std::clamp(static_cast<int>(std::ceil(spanX / kMaxPiece)), 1, 16);
  const int ny = std::clamp(static_cast<int>(std::ceil(spanY / kMaxPiece)), 1, 16);
  auto at = [&](int i, int j) {
    const float tx = static_cast<float>(i) / static_cast<float>(nx),
                ty = static_cast<float>(j) / static_cast<float>(ny);
    return OutputVertex{p[0].x + ex.x * tx + ey.x * ty,  p[0].y + ex.y * tx + ey.y * ty, c[0], c[1], c[2], c[3],
                        uv[0].x + eu.x * tx + ev.x * ty, uv[0].y + eu.y * tx + ev.y * ty};
  };
  if (separate) {
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int base = static_cast<int>(batch.vertices.size());
        for (auto [a, b] : {std::pair{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j}, {i + 1, j + 1}, {i, j + 1}})
          batch.vertices.push_back(at(a, b));
        for (int k = 0; k < 6; ++k) batch.indices.push_back(base + k);
      }
    return;
  }
  const int base = static_cast<int>(batch.vertices.size());
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) batch.vertices.push_back(at(i, j));
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const int a = base + j * (nx + 1) + i, b = a + 1, cc = a + nx + 2, d = a + nx + 1;
      for (int k : {a, b, cc, a, cc, d}) batch.indices.push_back(k);
    }
}

void DrawList::AddQuad(const Texture* texture, Rect src, Rect local, const Affine2D& toView, Color color, bool flipX,
                       bool flipY) {
  if (color.a <= 0.0f) return;
  const Texture* page = texture ? &texture->page() : nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (page && page->width() > 0 && page->height() > 0) {
    const Rect region = texture->regionOnPage();
    const float tw = static_cast<float>(page->width()), th = static_cast<float>(page->height());
    u0 = (region.x + src.x) / tw;
    u1 = (region.x + src.x + src.w) / tw;
    v0 = (region.y + src.y) / th;
    v1 = (region.y + src.y + src.h) / th;
  }
  const float x0 = local.x, x1 = local.x + local.w, y0 = local.y, y1 = local.y + local.h;
  const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  const Affine2D m = toOutput_ * toView;
  // Lower-left, lower-right, upper-right, upper-left; the picture's top row is v0.
  const Vec2 p[4] = {m.Apply({x0 * sx, y0 * sy}), m.Apply({x1 * sx, y0 * sy}), m.Apply({x1 * sx, y1 * sy}),
                     m.Apply({x0 * sx, y1 * sy})};
  const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  EmitQuad(page, p, uv, color);
}

void DrawList::AddImageQuad(const Texture* texture, const Vec2 (&corners)[4], Color color) {
  if (color.a <= 0.0f || !texture) return;
  const Texture& page = texture->page();
  const Rect r = texture->regionOnPage();
  const float tw = static_cast<float>(page.width()), th = static_cast<float>(page.height());
  if (tw <= 0 || th <= 0) return;
  const float u0 = r.x / tw, u1 = (r.x + r.w) / tw, v0 = r.y / th, v1 = (r.y + r.h) / th;
  const Vec2 p[4] = {toOutput_.Apply(corners[0]), toOutput_.Apply(corners[1]), toOutput_.Apply(corners[2]),
                     toOutput_.Apply(corners[3])};
  const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
  EmitQuad(&page, p, uv, color);
}

void DrawList::AddSprite(const Sprite& sprite, const Affine2D& toView, Color color, bool flipX, bool flipY) {
  AddSprite(sprite, toView, color, flipX, flipY, sprite.size());
}

void DrawList::AddSprite(const Sprite& sprite, const Affine2D& toView, Color color, bool flipX, bool flipY, Vec2 size) {
  Rect local{-sprite.pivot().x * size.x, -sprite.pivot().y * size.y, size.x, size.y};
  AddQuad(sprite.texture(), sprite.rect(), local, toView, color, flipX, flipY);
}

void DrawList::AddRect(Rect local, const Affine2D& toView, Color color) { AddQuad(nullptr, {}, local, toView, color); }

void DrawList::AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  const Texture* page = texture ? &texture->page() : nullptr;
  // Texture coordinates of the picture, on its page.
  float ou = 0, ov = 0, su = 1, sv = 1;
  if (page && page->width() > 0 && page->height() > 0) {
    const Rect r = texture->regionOnPage();
    ou = r.x / static_cast<float>(page->width()), ov = r.y / static_cast<float>(page->height());
    su = r.w / static_cast<float>(page->width()), sv = r.h / static_cast<float>(page->height());
  }
  const int n = static_cast<int>(vertices.size());
  Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
  bool opaque = true;
  for (const Vertex& v : vertices) {
    const Vec2 q = toOutput_.Apply(v.position);
    b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
    opaque = opaque && v.color.a >= 1.0f;
  }
  // A triangle with two sides along the output's axes might pair with its neighbour into what
  // SDL's software renderer takes for a blittable rectangle, which it draws wrong when the
  // picture is turned or mirrored: such lists go out with a vertex of their own per corner.
  const std::size_t whole = indices.size() - indices.size() % 3;
  bool separate = false;
  for (std::size_t i = 0; i < whole && !separate; i += 3) {
    int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
    if (k[0] < 0 || k[1] < 0 || k[2] < 0 || k[0] >= n || k[1] >= n || k[2] >= n) continue;
    int aligned = 0;
    for (int e = 0; e < 3; ++e) {
      const Vec2 a = toOutput_.Apply(vertices[static_cast<std::size_t>(k[e])].position);
      const Vec2 c = toOutput_.Apply(vertices[static_cast<std::size_t>(k[(e + 1) % 3])].position);
      aligned += Near(a.x, c.x) || Near(a.y, c.y) ? 1 : 0;
    }
    separate = aligned >= 2;
  }
  Batch* batch = BatchFor(page, b);
  if (!batch) return;
  batch->blend = batch->blend || !opaque || !page || !page->opaque();
  auto out = [&](const Vertex& v) {
    const Vec2 q = toOutput_.Apply(v.position);
    return OutputVertex{q.x,
                        q.y,
                        Byte(v.color.r),
                        Byte(v.color.g),
                        Byte(v.color.b),
                        Byte(v.color.a),
                        ou + v.uv.x * su,
                        ov + v.uv.y * sv};
  };
  const int base = static_cast<int>(batch->vertices.size());
  if (!separate)
    for (const Vertex& v : vertices) batch->vertices.push_back(out(v));
  for (std::size_t i = 0; i < whole; i += 3) {
    const int a = indices[i], bb = indices[i + 1], c = indices[i + 2];
    if (a < 0 || bb < 0 || c < 0 || a >= n || bb >= n || c >= n) continue;  // a bad index drops its triangle only
    if (separate) {
      const int at = static_cast<int>(batch->vertices.size());
      for (int k : {a, bb, c}) batch->vertices.push_back(out(vertices[static_cast<std::size_t>(k)]));
      for (int k = 0; k < 3; ++k) batch->indices.push_back(at + k);
    } else {
      for (int k : {a, bb, c}) batch->indices.push_back(base + k);
    }
  }
}

Vec2 DrawList::AddText(std::string_view text, int pixelSize, Color color, const Affine2D& toView, Vec2 pivot,
                       float unitsPerPixel) {
  // On outputs larger than the reference picture the label is rasterised at the size it is seen.
  pixelSize = std::max(1, pixelSize);  // the font's smallest size
  const int rasterSize = TextRasterSize(pixelSize, letterbox_.scale);
  const auto label = labels_->Get(text, rasterSize);
  if (!label) return {};
  const float perTexel = unitsPerPixel * static_cast<float>(pixelSize) / static_cast<float>(rasterSize);
  const Vec2 size{label->rect.w * perTexel, label->rect.h * perTexel};
  AddQuad(label->page, label->rect, {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, toView, color);
  return size;
}

void DrawList::ClosePass() {
  for (std::size_t k = 0; k < open_; ++k) {
    Batch& b = batches_[k];
    if (b.indices.empty()) continue;
    Command c;
    c.texture = b.page;
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(b.vertices.size());
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    c.indexCount = static_cast<std::uint32_t>(b.indices.size());
    c.opaque = !b.blend;
    blits_ += b.blits;
    vertices_.insert(vertices_.end(), b.vertices.begin(), b.vertices.end());
    indices_.insert(indices_.end(), b.indices.begin(), b.indices.end());
    commands_.push_back(c);
  }
  open_ = 0;
  std::fill(cells_.begin(), cells_.end(), -1);
}

void DrawList::AddFill(Rect outputRect, Color color) {
  ClosePass();
  Command c;
  c.kind = Command::Kind::Fill;
  c.rect = outputRect;
  c.color = color;
  commands_.push_back(c);
}

void DrawList::AddClip(Rect outputRect) {
  ClosePass();
  Command c;
  c.kind = Command::Kind::Clip;
  c.rect = outputRect;
  commands_.push_back(c);
  clip_ = outputRect.w > 0 && outputRect.h > 0 ? outputRect : Rect{};
}

const std::vector<DrawList::Command>& DrawList::commands() const {
  const_cast<DrawList*>(this)->ClosePass();
  return commands_;
}
const std::vector<DrawList::OutputVertex>& DrawList::vertices() const {
  const_cast<DrawList*>(this)->ClosePass();
  return vertices_;
}
const std::vector<int>& DrawList::indices() const {
  const_cast<DrawList*>(this)->ClosePass();
  return indices_;
}

DrawList::Stats DrawList::stats() const {
  Stats s;
  const Texture* seen[64];
  int seenCount = 0;
  for (const Command& c : commands()) {
    if (c.kind == Command::Kind::Fill) ++s.fills;
    if (c.kind != Command::Kind::Triangles || c.indexCount == 0) continue;
    ++s.drawCalls;
    s.triangles += static_cast<int>(c.indexCount / 3);
    if (c.texture && std::find(seen, seen + seenCount, c.texture) == seen + seenCount && seenCount < 64)
      seen[seenCount++] = c.texture;
  }
  s.pages = seenCount;
  s.blits = blits_;
  return s;
}

}  // namespace eng
