#pragma once
// What an orthographic camera shows, as the UI needs it: screen pixels (1920 x 1080 reference,
// origin bottom-left) to world points and back. A screen point's z is the distance in front of the
// camera along its view direction.

#include "engine/core/math.h"

namespace eng {

struct OrthoView {
  Vec3 position{0, 0, -10};
  Quat rotation{};
  /// Half the height of the view in world units.
  float orthographicSize = 5;
  Vec2 screenSize{1920, 1080};

  /// World units per screen pixel.
  float unitsPerPixel() const { return 2.0f * orthographicSize / screenSize.y; }
  Vec3 forward() const { return rotation.Rotate({0, 0, 1}); }
  Vec3 ScreenToWorldPoint(Vec3 s) const {
    float u = unitsPerPixel();
    return position + rotation.Rotate({(s.x - screenSize.x * 0.5f) * u, (s.y - screenSize.y * 0.5f) * u, s.z});
  }
  Vec3 WorldToScreenPoint(Vec3 w) const {
    Vec3 l = rotation.Inverse().Rotate(w - position);
    float u = unitsPerPixel();
    return {l.x / u + screenSize.x * 0.5f, l.y / u + screenSize.y * 0.5f, l.z};
  }
};

}  // namespace eng
