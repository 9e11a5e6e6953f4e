#pragma once
// Pointer callbacks for any UI object (the card widget binds its selection to the press). The
// object needs a raycast target (an Image) at or below it to be hit.

#include <functional>

#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_event.h"

namespace eng {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
 public:
  using Handler = std::function<void(PointerEventData&)>;
  UiEvent<PointerEventData&>::ListenerId AddListener(EventTriggerType type, Handler handler);
  UiEvent<PointerEventData&>::ListenerId AddListener(EventTriggerType type, Component& owner, Handler handler);
  void RemoveListener(EventTriggerType type, UiEvent<PointerEventData&>::ListenerId id);
  UiEvent<PointerEventData&>& event(EventTriggerType type) { return events_[static_cast<int>(type)]; }

  void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
  void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }

 private:
  void Fire(EventTriggerType type, PointerEventData& e);
  UiEvent<PointerEventData&> events_[5];
};

}  // namespace eng
