#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors, pivot, position and size
// in canvas pixels. It sits beside the object's Transform and drives that Transform's local x/y
// from the layout (z stays as set).
//
// With a parent rectangle P (local to the parent, P.min its lower-left corner):
//   size          = P.size * (anchorMax - anchorMin) + sizeDelta
//   localPosition = P.min + P.size * (anchorMin + (anchorMax - anchorMin) * pivot) + anchoredPosition
//   rect()        = (-pivot * size, size), local to the object
// A rectangle without a parent rectangle (a canvas root) has size = sizeDelta and leaves its
// Transform alone.
//
// Every setter lays out this rectangle and the rectangles below it at once, so positions read
// through the Transform are always current. Re-parenting is picked up by the UI system's pass at
// the start of input handling and before drawing.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v);
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v);
  /// Position of the pivot relative to the anchors' reference point, canvas pixels.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 v);
  /// Size beyond the span between the anchors, canvas pixels.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v);
  /// Sets all five layout values in one go (one layout pass).
  void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

  /// The rectangle in the object's own space (canvas pixels before the object's scale).
  Rect rect() const { return rect_; }
  Vec2 size() const { return {rect_.w, rect_.h}; }

  /// Makes the size along `axis` equal to `size`, keeping the anchors (sizeDelta absorbs it).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors the rectangle to one edge of its parent, `inset` pixels in from it, with `size`
  /// along that edge's axis. The other axis is untouched.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Corners in the object's space: bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vec3 out[4]) const;
  /// The same corners in world space.
  void GetWorldCorners(Vec3 out[4]) const;

  /// The parent's RectTransform, or nullptr.
  RectTransform* parentRect() const;
  /// Lays out this rectangle and everything below it now.
  void ForceUpdate();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  void Apply();
  /// Lays out again if the parent changed since the last layout (re-parenting).
  void CheckParent();

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{}, sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};
  const void* laidOutUnder_ = nullptr;  // the parent Transform at the last layout
  bool applied_ = false;
};

}  // namespace eng
