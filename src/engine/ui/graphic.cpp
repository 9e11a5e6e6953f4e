#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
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

}  // namespace eng
