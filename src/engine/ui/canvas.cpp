/*
 * Finds the camera a canvas is seen through, keeps a cached copy of that camera's view, and places
 * a root canvas to match it. The setters that affect placement, Awake and OnEnable all end in
 * UpdatePlacement, which asks CameraViewNow for the view and skips the work when nothing it used
 * has changed. viewSerial_ links the two: it rises when the cached view's contents differ, so
 * placement can compare a number instead of a whole view.
 */
#include "engine/ui/canvas.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  UpdatePlacement();
}

void Canvas::SetPlaneDistance(float d) {
  planeDistance_ = d;
  UpdatePlacement();
}

// The fallback camera is looked up on each call and never stored in camera_, so a change of the
// world's UI or main camera is picked up without another SetWorldCamera.
Camera* Canvas::worldCamera() const {
  if (renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = camera_.Get()) return c;
  const World& w = gameObject().world();
  return renderMode_ == RenderMode::ScreenSpaceCamera ? Camera::UiOf(w) : Camera::MainOf(w);
}

void Canvas::SetWorldCamera(Camera* camera) {
  camera_.Reset(camera);
  UpdatePlacement();
}

std::optional<OrthoView> Canvas::cameraView() const {
  const OrthoView* v = CameraViewNow();
  if (!v) return std::nullopt;
  return *v;
}

// Compares cheap inputs first and builds a new OrthoView when one of them differs. A new hierarchy
// epoch alone forces a rebuild, but if the result has the same bytes viewSerial_ stays, and the
// canvas is not placed again.
const OrthoView* Canvas::CameraViewNow() const {
  Camera* c = worldCamera();
  if (!c) return nullptr;
  const unsigned long long shape = gameObject().world().hierarchyEpoch();
  const unsigned moved = c->transform().version();
  const float size = c->orthographicSize();
  const Rect rect = c->rect();
  if (c != viewCamera_ || shape != viewShape_ || moved != viewTransform_ || size != viewSize_ ||
      rect.x != viewRect_.x || rect.y != viewRect_.y || rect.w != viewRect_.w || rect.h != viewRect_.h) {
    const OrthoView now = OrthoView::Of(*c);
    // Bytes on purpose: a value that became -0 or another NaN counts as changed. No padding.
    if (std::memcmp(&now, &view_, sizeof(OrthoView)) != 0)  // NOLINT(bugprone-suspicious-memory-comparison)
      ++viewSerial_;
    view_ = now;
    viewCamera_ = c;
    viewShape_ = shape;
    viewTransform_ = moved;
    viewSize_ = size;
    viewRect_ = rect;
  }
  return &view_;
}

// A world-space canvas without a camera does not count as an overlay, although eventView() is
// empty for it too.
bool Canvas::drawsAsOverlay() const {
  return renderMode_ == RenderMode::ScreenSpaceOverlay ||
         (renderMode_ == RenderMode::ScreenSpaceCamera && !worldCamera());
}

std::optional<OrthoView> Canvas::eventView() const {
  if (renderMode_ == RenderMode::ScreenSpaceOverlay) return std::nullopt;
  return cameraView();
}

const OrthoView* Canvas::eventViewNow() const {
  return renderMode_ == RenderMode::ScreenSpaceOverlay ? nullptr : CameraViewNow();
}

RectTransform& Canvas::rectTransform() const {
  if (!rect_) {
    rect_ = gameObject().GetComponent<RectTransform>();
    if (!rect_) rect_ = &gameObject().AddComponent<RectTransform>();
  }
  return *rect_;
}

Canvas* Canvas::Of(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

// Does not stop at the first canvas: each one found higher up replaces the last, which leaves the
// outermost.
Canvas* Canvas::RootOf(const GameObject& go) {
  Canvas* found = nullptr;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

// Starts at the parent because Of() also looks at the object it is given and would find this
// canvas itself.
bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  return !p || !Canvas::Of(p->gameObject());
}

void Canvas::UpdatePlacement() {
  // Only a change of the hierarchy's shape makes a root canvas nested or the other way round.
  if (const unsigned long long shape = gameObject().world().hierarchyEpoch(); shape != rootCheckedAt_) {
    root_ = isRootCanvas();
    rootCheckedAt_ = shape;
  }
  // A nested canvas keeps the rectangle and transform it was given.
  if (!root_) return;
  RectTransform& rt = rectTransform();
  // World-space roots get the reference rectangle too, so the mode is tested after this. Changed
  // anchors alone do not trigger the reset; a changed size or pivot does.
  if (rt.sizeDelta().x != kReferenceWidth || rt.sizeDelta().y != kReferenceHeight || rt.pivot().x != 0.5f ||
      rt.pivot().y != 0.5f)
    rt.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kReferenceWidth, kReferenceHeight});
  if (renderMode_ == RenderMode::WorldSpace) return;
  Transform& t = transform();
  // No camera view: the canvas's world is the screen (an overlay, or camera mode without one).
  const OrthoView* view = CameraViewNow();
  // The view pointer always points at the same member, so the serial has to tell whether the
  // contents changed. The transform's version is part of the test so that a canvas moved from
  // elsewhere is put back.
  if (placed_ && t.version() == placedTransform_ && planeDistance_ == placedDistance_ &&
      (view != nullptr) == placedHasView_ && (!view || viewSerial_ == placedSerial_))
    return;
  Vec3 pos, scale;
  Quat rot;
  if (!view) {
    pos = {kReferenceWidth * 0.5f, kReferenceHeight * 0.5f, 0};
    scale = {1, 1, 1};
  } else {
    const OrthoView& v = *view;
    pos = v.ScreenToWorldPoint({kReferenceWidth * 0.5f, kReferenceHeight * 0.5f, planeDistance_});
    rot = v.rotation;
    float u = v.unitsPerPixel();  // a canvas pixel is a screen pixel
    scale = {u, u, u};
  }
  if (!Vec3::Approximately(t.position(), pos)) t.SetPosition(pos);
  if (!(t.rotation() == rot)) t.SetRotation(rot);
  if (!Vec3::Approximately(t.localScale(), scale)) t.SetLocalScale(scale);
  placed_ = true;
  placedHasView_ = view != nullptr;
  placedSerial_ = viewSerial_;
  placedDistance_ = planeDistance_;
  // Read after the writes above; otherwise the canvas's own move would look like an outside one at
  // the next call.
  placedTransform_ = t.version();
}

void Canvas::Awake() {
  rectTransform();
  UpdatePlacement();
}

void Canvas::OnEnable() {
  gameObject().world().Service<UiSystem>().Register(*this);
  UpdatePlacement();
}

void Canvas::OnDisable() {
  if (auto* ui = gameObject().world().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace eng
