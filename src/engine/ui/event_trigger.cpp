/*
 * Routes pointer events to one listener list per event type. A listener id belongs to the list
 * that issued it, so it must be removed with the same type. Events arriving while the component is
 * inactive or disabled are dropped.
 */
#include "engine/ui/event_trigger.h"

namespace eng {

UiEvent<PointerEventData&>::ListenerId EventTrigger::AddListener(EventTriggerType type, Handler handler) {
  return event(type).AddListener(std::move(handler));
}

UiEvent<PointerEventData&>::ListenerId EventTrigger::AddListener(EventTriggerType type, Component& owner,
                                                                 Handler handler) {
  return event(type).AddListener(owner, std::move(handler));
}

void EventTrigger::RemoveListener(EventTriggerType type, UiEvent<PointerEventData&>::ListenerId id) {
  event(type).RemoveListener(id);
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
  if (!isActiveAndEnabled()) return;
  event(type).Invoke(e);
}

}  // namespace eng
