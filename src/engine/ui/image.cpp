/*
 * Draws a sprite, or a plain coloured rectangle without one, inside the element's rectangle. Draw
 * fits the rectangle to the picture's proportions with DrawRect, has FilledPolygon cut it to the
 * filled part, then emits a quad for rectangular results and a triangle fan for radial ones.
 * Shapes are worked out in the element's local space with y upwards, while texture rows count
 * downwards, hence the flipped y in the texture coordinates.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Image::SetSprite(std::string path) {
  spritePath_ = std::move(path);
  // An empty path clears the sprite, and Draw then fills the rectangle with the colour alone.
  sprite_ = spritePath_.empty() ? nullptr : Sprite::Load(spritePath_);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  spritePath_ = sprite_ ? sprite_->name() : std::string();
}

// Shrinks the longer side and centres the result: a 400 x 100 rectangle with aspect 2 becomes 200
// x 100, moved right by 100. Draw passes 0 when there is no usable picture height, which keeps the
// full rectangle.
Rect Image::DrawRect(float aspect) const {
  Rect r = rectTransform().rect();
  if (!preserveAspect_ || aspect <= 0 || r.w <= 0 || r.h <= 0) return r;
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) * 0.5f, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) * 0.5f, r.w, h};
}

void Image::FilledPolygon(Rect r, std::vector<Vec2>& fan) const {
  fan.clear();
  auto rect = [&fan](Rect q) {
    fan.push_back({q.x, q.y});
    fan.push_back({q.x, q.y + q.h});
    fan.push_back({q.x + q.w, q.y + q.h});
    fan.push_back({q.x + q.w, q.y});
  };
  if (type_ != ImageType::Filled || fillAmount_ >= 1) return rect(r);
  // Leaves the fan empty, which Draw takes as nothing to draw.
  if (fillAmount_ <= 0) return;
  float a = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal) {
    float w = r.w * a;
    return rect({fillOrigin_ == 1 ? r.x + r.w - w : r.x, r.y, w, r.h});
  }
  if (fillMethod_ == FillMethod::Vertical) {
    float h = r.h * a;
    return rect({r.x, fillOrigin_ == 1 ? r.y + r.h - h : r.y, r.w, h});
  }
  // Radial: swept from the origin's side (0 bottom, 1 right, 2 top, 3 left) around the centre,
  // worked out on the unit square and stretched over the rectangle.
  const float startDeg[] = {-90, 0, 90, 180};
  // The double remainder keeps the index in 0..3 for negative origins as well: -1 gives 3.
  float start = startDeg[(fillOrigin_ % 4 + 4) % 4];
  float sweep = a * 360.0f * (fillClockwise_ ? -1.0f : 1.0f);
  Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  auto onSquare = [&](float deg) {
    float rad = deg * kDeg2Rad;
    Vec2 d{std::cos(rad), std::sin(rad)};
    // Dividing by the larger component pushes the point from the unit circle out to the edge of
    // the square.
    float m = std::fmax(std::fabs(d.x), std::fabs(d.y));
    return Vec2{c.x + d.x / m * r.w * 0.5f, c.y + d.y / m * r.h * 0.5f};
  };
  fan.push_back(c);
  fan.push_back(onSquare(start));
  // Corners lie at 45 + 90 k degrees; add those strictly inside the sweep, in sweep order.
  float step = fillClockwise_ ? -90.0f : 90.0f;
  // First corner past the start in the sweep's direction. Clockwise from the bottom, start is -90
  // and the first corner -135. With amount 0.5 the sweep is -180, so corners -135 and -225 lie at
  // 0.25 and 0.75 along it, and -315 at 1.25 ends the loop.
  float corner = fillClockwise_ ? std::ceil((start - 45) / 90.0f) * 90.0f + 45 - 90
                                : std::floor((start - 45) / 90.0f) * 90.0f + 45 + 90;
  for (int i = 0; i < 5; ++i, corner += step) {
    float along = (corner - start) / sweep;  // 0..1 inside the sweep
    if (along <= 0 || along >= 1) {
      if (along >= 1) break;
      continue;
    }
    fan.push_back(onSquare(corner));
  }
  fan.push_back(onSquare(start + sweep));
}

void Image::Draw(DrawList& list) const {
  Rect src = sprite_ ? sprite_->rect() : Rect{};
  const Texture* tex = sprite_ ? sprite_->texture() : nullptr;
  Rect r = DrawRect(src.h > 0 ? src.w / src.h : 0.0f);
  if (r.w <= 0 || r.h <= 0) return;
  Affine2D toView = Affine2D::From(transform().LocalToWorld());
  Color c = color() * tint();
  // Polygons: the picture's region mapped over `r`, texture origin at its top-left corner.
  static thread_local std::vector<Vec2> fan;
  static thread_local std::vector<Vertex> vertices;
  static thread_local std::vector<int> indices;
  FilledPolygon(r, fan);
  if (fan.size() < 3) return;
  // Four points alone do not prove a rectangle: a radial fill of 0.25 also has four, namely
  // centre, start, one corner and end.
  if (fan.size() == 4 && !(type_ == ImageType::Filled && fillMethod_ == FillMethod::Radial360 && fillAmount_ < 1)) {
    // A rectangle: the whole picture, or the strip a horizontal or vertical fill leaves.
    Rect q{fan[0].x, fan[0].y, fan[2].x - fan[0].x, fan[2].y - fan[0].y};
    if (!tex) return list.AddRect(q, toView, c);
    // A vertical fill of 0.25 from the bottom starts at src.y + 0.75 * src.h, the lowest quarter
    // of the picture.
    Rect part{src.x + (q.x - r.x) / r.w * src.w, src.y + (r.y + r.h - (q.y + q.h)) / r.h * src.h, q.w / r.w * src.w,
              q.h / r.h * src.h};
    return list.AddQuad(tex, part, q, toView, c);
  }
  float tw = tex ? static_cast<float>(tex->width()) : 1.0f, th = tex ? static_cast<float>(tex->height()) : 1.0f;
  vertices.clear();
  indices.clear();
  for (Vec2 p : fan) {
    Vec2 uv{(src.x + (p.x - r.x) / r.w * src.w) / tw, (src.y + (r.y + r.h - p.y) / r.h * src.h) / th};
    vertices.push_back({toView.Apply(p), uv, c});
  }
  // Each triangle shares point 0, the centre of a radial fill, so n points give n - 2 triangles.
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  list.AddTriangles(tex, vertices, indices);
}

}  // namespace eng
