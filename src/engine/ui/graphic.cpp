#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace eng {

RectTransform& Graphic::rectTransform() const {
  if (!rect_) {
    rect_ = gameObject().GetComponent<RectTransform>();
    if (!rect_) rect_ = &gameObject().AddComponent<RectTransform>();
  }
  return *rect_;
}

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

bool Graphic::HitsLocalPoint(Vec2 p) const { return rectTransform().rect().Contains(p); }

bool Graphic::IsLive() const { return isActiveAndEnabled() && canvas() != nullptr; }

void Graphic::Awake() { rectTransform(); }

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

}  // namespace eng
