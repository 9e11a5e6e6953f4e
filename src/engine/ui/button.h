#pragma once
// A button: a click (press and release over it) calls its handlers while it is interactable.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace eng
