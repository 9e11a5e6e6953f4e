#pragma once
// What an orthographic camera shows, as the UI and the pointer need it: screen pixels (1920 x 1080
// reference, origin bottom-left) to world points and back. A screen point's z is the distance in
// front of the camera along its view direction. The same maths as Camera's conversions, as a
// value that is cheap to copy and easy to make in tests.

#include "engine/core/math.h"

namespace eng {

class Camera;

struct OrthoView {
  Vec3 position{0, 0, -10};
  Quat rotation{};
  /// Half the height of the view in world units.
  float orthographicSize = 5;
  /// The part of the screen the camera draws into, screen pixels.
  Rect pixelRect{0, 0, 1920, 1080};

  /// The view of `camera` now.
  static OrthoView Of(const Camera& camera);

  /// World units per screen pixel.
  float unitsPerPixel() const { return 2.0f * orthographicSize / pixelRect.h; }
  Vec3 forward() const { return rotation.Rotate({0, 0, 1}); }
  Vec2 centre() const { return {pixelRect.x + pixelRect.w * 0.5f, pixelRect.y + pixelRect.h * 0.5f}; }
  Vec3 ScreenToWorldPoint(Vec3 s) const {
    float u = unitsPerPixel();
    Vec2 c = centre();
    return position + rotation.Rotate({(s.x - c.x) * u, (s.y - c.y) * u, s.z});
  }
  Vec3 WorldToScreenPoint(Vec3 w) const {
    Vec3 l = rotation.Inverse().Rotate(w - position);
    float u = unitsPerPixel();
    Vec2 c = centre();
    return {l.x / u + c.x, l.y / u + c.y, l.z};
  }
};

}  // namespace eng
