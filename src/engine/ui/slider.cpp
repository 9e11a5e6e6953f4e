/*
 * Keeps a clamped value and mirrors it in the fill and handle rectangles. Value changes go through
 * Set, which clamps, redraws and optionally notifies; pointer presses and drags reach it through
 * UpdateDrag as a 0..1 fraction. UpdateVisuals works the other way, from value to fraction to
 * anchors or fill amount.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace eng {

void Slider::SetMinValue(float v) {
  if (min_ == v) return;
  min_ = v;
  Set(value_, true);
  // Set returns early if the value survives the new range, yet its fraction moves: value 1 goes
  // from 1 to 0.5 when the maximum rises from 1 to 2.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (max_ == v) return;
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  if (whole_ == on) return;
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // Ordering the bounds lets the minimum be larger than the maximum.
  float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
  float c = Clamp(v, lo, hi);
  if (whole_) c = std::round(c);
  return c;
}

void Slider::Set(float v, bool notify) {
  float c = ClampValue(v);
  if (c == value_) return;
  value_ = c;
  // Runs before the event, so listeners find the visuals already updated.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(c);
}

float Slider::normalizedValue() const {
  // Avoids dividing by an empty range.
  if (std::fabs(max_ - min_) < 1e-6f) return 0;
  return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, Clamp01(n))); }

void Slider::SetFillRect(RectTransform* rt) {
  fill_.Reset(rt);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
  handle_.Reset(rt);
  UpdateVisuals();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the value into range without notifying listeners.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fill_.Get()) {
    Image* image = fill->gameObject().GetComponent<Image>();
    if (image && image->type() == ImageType::Filled) {
      image->SetFillAmount(n);
    } else {
      Vec2 lo{0, 0}, hi{1, 1};
      // The fill grows from the far end when reversed: n = 0.3 spans 0.7 to 1.
      if (reversed())
        (a == 0 ? lo.x : lo.y) = 1 - n;
      else
        (a == 0 ? hi.x : hi.y) = n;
      fill->SetAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = handle_.Get()) {
    float at = reversed() ? 1 - n : n;
    Vec2 lo{0, 0}, hi{1, 1};
    (a == 0 ? lo.x : lo.y) = at;
    (a == 0 ? hi.x : hi.y) = at;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The pointer drags along the fill area (the fill's parent), else along the handle's area.
  RectTransform* area = fill_ ? fill_->parentRect() : nullptr;
  if (!area && handle_) area = handle_->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPoint(*area, e.position, local)) return;
  Rect r = area->rect();
  int a = axis();
  float len = a == 0 ? r.w : r.h;
  if (len <= 0) return;
  // Subtracting the rectangle's start removes the pivot offset: x 50 in a 200 wide area starting
  // at -100 gives 0.75, or 0.25 reversed.
  float n = Clamp01(((a == 0 ? local.x - r.x : local.y - r.y)) / len);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // Repeated because the base handler's early return is not reported here.
  if (e.button != 0 || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != 0 || !IsInteractable()) return;
  UpdateDrag(e);
}

}  // namespace eng
