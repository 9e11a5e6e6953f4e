#include "engine/render/draw_list.h"
#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {
namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

DrawList::DrawList() { Reset(Letterbox{}); }
DrawList::~DrawList() = default;

void DrawList::Reset(const Letterbox& letterbox) {
  letterbox_ = letterbox;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  keepAlive_.clear();
  SetScreenView();
}

void DrawList::SetScreenView() { SetView(Affine2D{}); }

void DrawList::SetCameraView(const Camera& camera) { SetView(camera.WorldToScreenMap()); }

void DrawList::SetView(const Affine2D& viewToScreen) {
  viewToScreen_ = viewToScreen;
  toOutput_ = letterbox_.ScreenToOutputMap() * viewToScreen;
}

DrawList::OutputVertex DrawList::Out(Vec2 viewPos, Vec2 uv, Color c) const {
  Vec2 p = toOutput_.Apply(viewPos);
  return {p.x, p.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), uv.x, uv.y};
}

DrawList::Command& DrawList::TrianglesFor(const Texture* texture) {
  if (commands_.empty() || commands_.back().kind != Command::Kind::Triangles || commands_.back().texture != texture) {
    Command c;
    c.texture = texture;
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    commands_.push_back(c);
  }
  return commands_.back();
}

void DrawList::AddQuad(const Texture* texture, Rect src, Rect local, const Affine2D& toView, Color color, bool flipX,
                       bool flipY) {
  if (color.a <= 0.0f) return;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (texture && texture->width() > 0 && texture->height() > 0) {
    float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    u0 = src.x / tw;
    u1 = (src.x + src.w) / tw;
    v0 = src.y / th;
    v1 = (src.y + src.h) / th;
  }
  float x0 = local.x, x1 = local.x + local.w, y0 = local.y, y1 = local.y + local.h;
  float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
  Command& cmd = TrianglesFor(texture);
  int base = static_cast<int>(vertices_.size() - cmd.firstVertex);
  // Lower-left, lower-right, upper-right, upper-left; the picture's top row is v0.
  const OutputVertex ll = Out(toView.Apply({x0 * sx, y0 * sy}), {u0, v1}, color);
  const OutputVertex lr = Out(toView.Apply({x1 * sx, y0 * sy}), {u1, v1}, color);
  const OutputVertex ul = Out(toView.Apply({x0 * sx, y1 * sy}), {u0, v0}, color);
  // SDL's software renderer smears triangles that span hundreds of pixels, so big pictures
  // (backgrounds) go out as a grid of pieces no larger than kMaxPiece output pixels.
  constexpr float kMaxPiece = 256.0f;
  const Vec2 ex{lr.x - ll.x, lr.y - ll.y}, ey{ul.x - ll.x, ul.y - ll.y};
  const int nx = std::clamp(static_cast<int>(std::ceil(ex.Length() / kMaxPiece)), 1, 16);
  const int ny = std::clamp(static_cast<int>(std::ceil(ey.Length() / kMaxPiece)), 1, 16);
  for (int j = 0; j <= ny; ++j) {
    float ty = static_cast<float>(j) / static_cast<float>(ny);
    for (int i = 0; i <= nx; ++i) {
      float tx = static_cast<float>(i) / static_cast<float>(nx);
      OutputVertex v = ll;
      v.x = ll.x + ex.x * tx + ey.x * ty;
      v.y = ll.y + ex.y * tx + ey.y * ty;
      v.u = Lerp(u0, u1, tx);
      v.v = Lerp(v1, v0, ty);
      vertices_.push_back(v);
    }
  }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      int a = base + j * (nx + 1) + i, b = a + 1, c = a + nx + 2, d = a + nx + 1;
      for (int k : {a, b, c, a, c, d}) indices_.push_back(k);
    }
  cmd.vertexCount += static_cast<std::uint32_t>((nx + 1) * (ny + 1));
  cmd.indexCount += static_cast<std::uint32_t>(6 * nx * ny);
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
  Command& cmd = TrianglesFor(texture);
  int base = static_cast<int>(vertices_.size() - cmd.firstVertex);
  const int n = static_cast<int>(vertices.size());
  for (const Vertex& v : vertices) vertices_.push_back(Out(v.position, v.uv, v.color));
  std::size_t whole = indices.size() - indices.size() % 3;
  std::uint32_t added = 0;
  for (std::size_t i = 0; i < whole; i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;  // a bad index drops its triangle only
    indices_.push_back(base + a);
    indices_.push_back(base + b);
    indices_.push_back(base + c);
    added += 3;
  }
  cmd.vertexCount += static_cast<std::uint32_t>(n);
  cmd.indexCount += added;
}

Vec2 DrawList::AddText(std::string_view text, int pixelSize, Color color, const Affine2D& toView, Vec2 pivot,
                       float unitsPerPixel) {
  // On outputs larger than the reference picture the label is rasterised at the size it is seen.
  pixelSize = std::max(1, pixelSize);  // the font's smallest size
  const float raster = TextRasterScale(letterbox_.scale);
  const int rasterSize = raster > 1 ? std::max(1, static_cast<int>(std::lround(pixelSize * raster))) : pixelSize;
  auto tex = TextCache::Get(text, rasterSize, Color{color.r, color.g, color.b, 1});
  if (!tex) return {};
  const float perTexel = unitsPerPixel * static_cast<float>(pixelSize) / static_cast<float>(rasterSize);
  Vec2 size{tex->width() * perTexel, tex->height() * perTexel};
  Rect src{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  AddQuad(tex.get(), src, {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, toView, {1, 1, 1, color.a});
  keepAlive_.push_back(std::move(tex));
  return size;
}

void DrawList::AddFill(Rect outputRect, Color color) {
  Command c;
  c.kind = Command::Kind::Fill;
  c.rect = outputRect;
  c.color = color;
  commands_.push_back(c);
}

void DrawList::AddClip(Rect outputRect) {
  Command c;
  c.kind = Command::Kind::Clip;
  c.rect = outputRect;
  commands_.push_back(c);
}

}  // namespace eng
