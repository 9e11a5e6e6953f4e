/*
 * Connects a drawn element to the UI system for as long as it is enabled. OnEnable puts a watch on
 * the transform that marks moves in the system's graphicMoves(), under separate ids for raycast
 * targets and other elements; OnDisable or the destructor takes it off.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

Graphic::~Graphic() {
  if (watching_) transform().Unwatch(moved_);
}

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

void Graphic::SetRaycastTarget(bool on) {
  if (on == raycastTarget_) return;
  raycastTarget_ = on;
  moved_.id = on ? UiSystem::kTargetMoved : UiSystem::kOtherMoved;
  // While unwatched no note is needed: OnEnable sends one itself and sets the id afresh from
  // raycastTarget_.
  if (watching_)
    if (auto* ui = gameObject().world().FindService<UiSystem>()) ui->NoteChange();
}

void Graphic::OnEnable() {
  UiSystem& ui = gameObject().world().Service<UiSystem>();
  ui.NoteChange();
  // A repeated OnEnable still notes the change but must not register the same watch twice.
  if (watching_) return;
  moved_.marks = &ui.graphicMoves();
  moved_.id = raycastTarget_ ? UiSystem::kTargetMoved : UiSystem::kOtherMoved;
  transform().Watch(moved_);
  watching_ = true;
}

void Graphic::OnDisable() {
  if (watching_) {
    transform().Unwatch(moved_);
    watching_ = false;
  }
  if (auto* ui = gameObject().world().FindService<UiSystem>()) ui->NoteChange();
}

}  // namespace eng
