#pragma once
// The base of every drawn UI element (Image, Text): a colour, a tint set by selectables, and
// whether the element catches pointer hits (raycast target). While enabled it tells the UI system
// of every change that can change a hit (see UiSystem::version), so an element that overrides
// OnEnable or OnDisable calls these too.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

class Canvas;
class DrawList;
class RectTransform;

class Graphic : public Component {
 public:
  ~Graphic() override;
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Multiplied into the colour when drawn; set by a Selectable's pressed/disabled tint.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on);

  /// The element's rectangle (added on creation if missing).
  RectTransform& rectTransform() const;
  Canvas* canvas() const;

  /// Whether `localPoint` (in the element's own space) hits the element.
  virtual bool HitsLocalPoint(Vec2 localPoint) const;
  /// Whether the element is drawn and can be hit: active, enabled, under a canvas.
  bool IsLive() const;

  /// Adds the element to `list`, whose view is the canvas's world (screen pixels for an overlay,
  /// the camera's world units otherwise).
  virtual void Draw(DrawList& list) const {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Graphic(bool raycastTarget = true, Color color = Color::White())
      : color_(color), raycastTarget_(raycastTarget) {}

 private:
  Color color_;
  Color tint_ = Color::White();
  bool raycastTarget_;
  mutable RectTransform* rect_ = nullptr;
  TransformWatch moved_;  // watches the element's transform while enabled
  bool watching_ = false;
};

}  // namespace eng
