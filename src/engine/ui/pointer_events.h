#pragma once
// Pointer events of UI objects. A component receives one by deriving from the handler interface.
//
// Routing (UiSystem): the front-most raycast target under the pointer is the hit.
//   press    goes to the nearest object, from the hit up through its parents, with a pointer-down
//            handler (or, lacking one, a click handler): every such handler on that object gets it
//   release  goes to the object that got the press; a click follows when the release is over
//            that same object's click handler
//   drag     every pointer move while pressed goes to the nearest drag handler above the hit of the press
//   enter/exit  go to the hit and its parents as the pointer comes over them and leaves them

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class GameObject;

struct PointerEventData {
  /// Pointer position in screen pixels (1920 x 1080, origin bottom-left).
  Vec2 position{};
  Vec2 pressPosition{};
  /// Movement since the previous pointer event.
  Vec2 delta{};
  int button = 0;
  /// The raycast target under the pointer now.
  Ref<GameObject> pointerCurrentRaycast;
  /// The object that took the press (down or click handler), and the raycast target pressed.
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  bool eligibleForClick = false;
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};

}  // namespace eng
