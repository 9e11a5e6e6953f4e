/*
 * Tracks press and hover from pointer events and turns them into a tint. Handlers change the flags
 * first and then call UpdateTint, which recomputes the colour from all of them and does nothing
 * without a target graphic.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_selection.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  // Otherwise the widget would show as pressed once made interactable again.
  if (!on) pointerDown_ = false;
  UpdateTint();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::SetTargetGraphic(Graphic* g) {
  target_.Reset(g);
  UpdateTint();
}

void Selectable::Awake() {
  if (!target_) target_.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  // Leaves the selection alone when another object holds it.
  if (UiSelection::Current() == &gameObject()) UiSelection::Clear();
  UpdateTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  UiSelection::Set(&gameObject());
  pointerDown_ = true;
  UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Interactability is not checked, so a release still ends the press.
  if (e.button != 0) return;
  pointerDown_ = false;
  UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateTint();
}

// The order sets the priority: disabled, pressed, hovered, normal.
void Selectable::UpdateTint() {
  Graphic* g = target_.Get();
  if (!g) return;
  if (!interactable_)
    g->SetTint(disabledColor);
  else if (pointerDown_)
    g->SetTint(pressedColor);
  else if (pointerInside_)
    g->SetTint(highlightedColor);
  else
    g->SetTint(normalColor);
}

}  // namespace eng
