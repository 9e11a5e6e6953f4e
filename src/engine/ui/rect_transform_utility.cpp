/*
 * Finds where a screen point falls on a rectangle by meeting a view ray with the plane given by
 * the rectangle's LocalToWorld matrix. The local variants take that world point back through the
 * rectangle's transform, and the containment test compares the result with rect(), so rotated and
 * scaled rectangles work too. A ray that misses the plane returns false up the chain and leaves
 * the output unwritten.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

/// The ray from the camera's plane along its view direction, met with the rectangle's plane.
bool RayMeetsRectangle(const Affine& m, const RectTransformUtility::ScreenRay& ray, Vec3& out) {
  // The normal is not unit length; its length cancels in t. An axis scaled to zero makes it zero,
  // and the test below rejects it.
  Vec3 n = m.c0.Cross(m.c1);
  float denom = ray.direction.Dot(n);
  if (std::fabs(denom) < 1e-12f) return false;
  // t may be negative, so a plane behind the ray's origin is met as well.
  float t = (m.t - ray.origin).Dot(n) / denom;
  out = ray.origin + ray.direction * t;
  return true;
}

}  // namespace

Vec2 RectTransformUtility::WorldToScreenPoint(const OrthoView* view, Vec3 p) {
  if (!view) return {p.x, p.y};
  return view->WorldToScreenPoint(p).xy();
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 p) {
  if (!camera) return {p.x, p.y};
  return camera->WorldToScreenPoint(p).xy();
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const OrthoView* view, Vec3& out) {
  const Affine& m = rect.transform().LocalToWorld();
  if (!view) {
    // Overlay: the screen is the world; the rectangle's plane is met straight on.
    Vec3 n = m.c0.Cross(m.c1);
    if (std::fabs(n.z) < 1e-12f) return false;
    Vec3 o{screen.x, screen.y, 0};
    // With the ray running along z, the dot product with the normal is just n.z. An unrotated
    // plane at z 5 gives t = 5.
    float t = (m.t - o).Dot(n) / n.z;
    out = {screen.x, screen.y, t};
    return true;
  }
  return RayMeetsRectangle(m, RayThrough(*view, screen), out);
}

bool RectTransformUtility::RayToLocalPointInRectangle(const RectTransform& rect, const ScreenRay& ray, Vec2& local) {
  Vec3 w;
  if (!RayMeetsRectangle(rect.transform().LocalToWorld(), ray, w)) return false;
  local = rect.transform().InverseTransformPoint(w).xy();
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const OrthoView* view, Vec2& local) {
  Vec3 w;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, view, w)) return false;
  local = rect.transform().InverseTransformPoint(w).xy();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const OrthoView* view) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, view, local) && rect.rect().Contains(local);
}

bool RectTransformUtility::ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) {
  Canvas* canvas = Canvas::RootOf(rect.gameObject());
  // v must stay a local here, since the call below takes a pointer into it. No root canvas or no
  // event view means overlay conversion.
  std::optional<OrthoView> v = canvas ? canvas->eventView() : std::nullopt;
  return ScreenPointToLocalPointInRectangle(rect, screen, v ? &*v : nullptr, local);
}

}  // namespace eng
