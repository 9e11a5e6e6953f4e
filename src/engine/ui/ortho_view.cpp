/*
 * Copies a camera's pose, size and pixel rectangle by value, so later camera changes do not reach
 * the result.
 */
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

}  // namespace eng
