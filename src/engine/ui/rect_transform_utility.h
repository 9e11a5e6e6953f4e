#pragma once
// Conversions between screen points (1920 x 1080 reference pixels, origin bottom-left) and UI
// rectangles. A null view stands for an overlay canvas, whose world is the screen itself.

#include "engine/core/math.h"
#include "engine/ui/ortho_view.h"

namespace eng {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  /// Screen position of a world point of the UI (x and y as they are without a view).
  static Vec2 WorldToScreenPoint(const OrthoView* view, Vec3 worldPoint);
  static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 worldPoint);
  /// The point of `rect`'s plane under `screen`, in world space; false if the plane is seen edge-on.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen, const OrthoView* view,
                                                 Vec3& worldPoint);
  /// The same point in `rect`'s own space.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, const OrthoView* view,
                                                 Vec2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const OrthoView* view);

  /// The ray a view casts through a screen point: from the camera's plane along its direction.
  struct ScreenRay {
    Vec3 origin, direction;
  };
  static ScreenRay RayThrough(const OrthoView& view, Vec2 screen) {
    return {view.ScreenToWorldPoint({screen.x, screen.y, 0}), view.forward()};
  }
  /// ScreenPointToLocalPointInRectangle through a view, with its ray cast once for many rectangles.
  static bool RayToLocalPointInRectangle(const RectTransform& rect, const ScreenRay& ray, Vec2& localPoint);
  /// The same, with the view of the canvas the rectangle lies in.
  static bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& localPoint);
};

}  // namespace eng
