#pragma once
// The base of the pressable widgets (Button, Slider): the interactable flag, the UI selection on a
// press, and the colour tint of its target graphic (normal, pressed, disabled).

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  /// A non-interactable widget still catches the pointer (its graphic blocks what lies under it)
  /// but does nothing and is drawn with the disabled tint.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Active, enabled and interactable.
  bool IsInteractable() const;

  /// The graphic tinted by the widget's state; the own Graphic unless set.
  Graphic* targetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g);

  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};

  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void UpdateTint();

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  Ref<Graphic> target_;
};

}  // namespace eng
