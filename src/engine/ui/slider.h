#pragma once
// A slider between minValue and maxValue (the volume sliders: 0..1). Its value setter clamps (and
// rounds when wholeNumbers) and notifies onValueChanged only when the value really changes;
// SetValueWithoutNotify moves it silently. Pressing or dragging along the fill area sets the value
// from the pointer. The fill image's rectangle spans from the start to the value, the handle sits
// at the value.

#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  UiEvent<float> onValueChanged;

  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as 0..1 between min and max.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  /// The fill's rectangle (its parent is the fill area the pointer drags along) and the handle's.
  RectTransform* fillRect() const { return fill_.Get(); }
  void SetFillRect(RectTransform* rt);
  RectTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* rt);

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int axis() const {
    return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
  }
  bool reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  }

  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fill_, handle_;
};

}  // namespace eng
