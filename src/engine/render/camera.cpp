/*
 * Picks the camera that draws a world and converts points between world, viewport and screen. A
 * camera joins the render registry when attached and leaves it when destroyed; the selection
 * methods scan that registry. Conversions go through viewport space in both directions, so the
 * view's size and rotation are handled in one pair of methods and the screen rectangle in another.
 */
#include "engine/render/camera.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_registry.h"

namespace eng {

Camera::~Camera() { detail::RenderRegistry::Leave(*this); }

void Camera::OnAttached() { detail::RenderRegistry::Join(*this); }

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  return w ? MainOf(*w) : nullptr;
}

// The lowest creation_ wins, so the registry's own order does not matter. The tag is tested before
// ui_, so a tagged UI camera still counts as main.
Camera* Camera::MainOf(const World& world) {
  const detail::RenderRegistry* registry = detail::RenderRegistry::Find(world);
  if (!registry) return nullptr;
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  for (Camera* c : registry->cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) {
      if (!tagged || c->creation_ < tagged->creation_) tagged = c;
    } else if (!c->ui_ && (!first || c->creation_ < first->creation_)) {
      first = c;
    }
  }
  return tagged ? tagged : first;
}

Camera* Camera::UiOf(const World& world) {
  Camera* ui = nullptr;
  if (const detail::RenderRegistry* registry = detail::RenderRegistry::Find(world))
    for (Camera* c : registry->cameras()) {
      if (!c->isActiveAndEnabled() || !c->ui_) continue;
      if (!ui || c->creation_ < ui->creation_) ui = c;
    }
  return ui ? ui : MainOf(world);
}

// Turning it off clears only the mark: the mask and clear flags stay as set here until the caller
// changes them.
void Camera::SetUiCamera(bool on) {
  ui_ = on;
  if (on) {
    mask_ = 1u << kUiLayer;
    clear_ = CameraClearFlags::Nothing;
  }
}

Rect Camera::pixelRect() const {
  return {rect_.x * kReferenceWidth, rect_.y * kReferenceHeight, rect_.w * kReferenceWidth, rect_.h * kReferenceHeight};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.h > 0 ? p.w / p.h : 1.0f;
}

// Undoes the camera's position and rotation, then scales by the view's full size. With a half
// height of 5, a point 5 units above the centre gives 5 / 10 + 0.5 = 1, the top edge.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = transform();
  Vec3 local = t.rotation().Inverse().Rotate(world - t.position());
  return {local.x / (2 * orthoSize_ * aspect()) + 0.5f, local.y / (2 * orthoSize_) + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
  const Transform& t = transform();
  Vec3 local{(vp.x - 0.5f) * 2 * orthoSize_ * aspect(), (vp.y - 0.5f) * 2 * orthoSize_, vp.z};
  return t.position() + t.rotation().Rotate(local);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
  Rect p = pixelRect();
  return {p.x + vp.x * p.w, p.y + vp.y * p.h, vp.z};
}

// A rectangle with no width or height gives 0 on that axis instead of dividing by zero.
Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  Rect p = pixelRect();
  return {p.w != 0 ? (s.x - p.x) / p.w : 0, p.h != 0 ? (s.y - p.y) / p.h : 0, s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Maps the origin and the two unit points, all at the camera's own z; the differences are the
// map's columns. By default a unit is 1080 / 10 = 108 pixels.
Affine2D Camera::WorldToScreenMap() const {
  Vec3 z = transform().position();
  Vec3 o = WorldToScreenPoint({0, 0, z.z});
  Vec3 ex = WorldToScreenPoint({1, 0, z.z}) - o;
  Vec3 ey = WorldToScreenPoint({0, 1, z.z}) - o;
  return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

}  // namespace eng
