/*
 * Passes clicks of pointer button 0 to onClick while the button is interactable.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng
