#include "engine/ui/ortho_view.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace eng {

OrthoView OrthoView::Of(const Camera& camera) {
  OrthoView v;
  v.position = camera.transform().position();
  v.rotation = camera.transform().rotation();
  v.orthographicSize = camera.orthographicSize();
  v.pixelRect = camera.pixelRect();
  return v;
}

const OrthoView& OrthoViewCache::Of(const Camera& c, unsigned long long shape) {
  const unsigned moved = c.transform().version();
  const float size = c.orthographicSize();
  const Rect rect = c.rect();
  if (&c != camera_ || shape != shape_ || moved != moved_ || size != size_ || rect.x != rect_.x || rect.y != rect_.y ||
      rect.w != rect_.w || rect.h != rect_.h) {
    view_ = OrthoView::Of(c);
    camera_ = &c;
    shape_ = shape;
    moved_ = moved;
    size_ = size;
    rect_ = rect;
  }
  return view_;
}

}  // namespace eng
