/*
 * Turns anchors, pivot, position and size into a rectangle and a local position. The layout
 * setters store their values and end in Apply, which reads the parent's rect_, writes this one and
 * then recurses into the children, so layout runs from parent to child. Awake and OnEnable lay out
 * only when CheckParent finds no earlier layout or another parent. While enabled, the rectangle is
 * also registered with UiSystem.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void RectTransform::SetAnchorMin(Vec2 v) {
  anchorMin_ = v;
  Apply();
}
void RectTransform::SetAnchorMax(Vec2 v) {
  anchorMax_ = v;
  Apply();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}
void RectTransform::SetPivot(Vec2 v) {
  pivot_ = v;
  Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
  anchoredPosition_ = v;
  Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  sizeDelta_ = v;
  Apply();
}

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  anchoredPosition_ = anchoredPosition;
  sizeDelta_ = sizeDelta;
  Apply();
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  RectTransform* p = parentRect();
  float parentSize = p ? At(p->size(), a) : 0.0f;
  // The anchors already contribute a share of the parent, so only the rest goes into sizeDelta:
  // size 300 in a 400 wide parent with anchors 0.25 to 0.75 stores 300 - 200 = 100.
  At(sizeDelta_, a) = size - parentSize * (At(anchorMax_, a) - At(anchorMin_, a));
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  float anchor = fromEnd ? 1.0f : 0.0f;
  At(anchorMin_, a) = anchor;
  At(anchorMax_, a) = anchor;
  At(sizeDelta_, a) = size;
  float piv = At(pivot_, a);
  // Moves from the edge to the pivot. Right edge, inset 10, size 100, pivot 0.5 gives -10 - 50 =
  // -60, which puts the right side at -10.
  At(anchoredPosition_, a) = fromEnd ? -inset - size * (1.0f - piv) : inset + size * piv;
  Apply();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  Rect r = rect_;
  out[0] = {r.x, r.y, 0};
  out[1] = {r.x, r.y + r.h, 0};
  out[2] = {r.x + r.w, r.y + r.h, 0};
  out[3] = {r.x + r.w, r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  GetLocalCorners(out);
  const Affine& m = transform().LocalToWorld();
  for (int i = 0; i < 4; ++i) out[i] = m.TransformPoint(out[i]);
}

void RectTransform::ForceUpdate() { Apply(); }

void RectTransform::Apply() {
  Transform& t = transform();
  laidOutUnder_ = t.parent();
  applied_ = true;
  if (auto* ui = gameObject().world().FindService<UiSystem>()) ui->NoteChange();
  Vec2 size = sizeDelta_;
  if (RectTransform* p = parentRect()) {
    Rect pr = p->rect_;
    Vec2 span{anchorMax_.x - anchorMin_.x, anchorMax_.y - anchorMin_.y};
    size = {pr.w * span.x + sizeDelta_.x, pr.h * span.y + sizeDelta_.y};
    Vec2 ref{anchorMin_.x + span.x * pivot_.x, anchorMin_.y + span.y * pivot_.y};
    Vec2 local{pr.x + pr.w * ref.x + anchoredPosition_.x, pr.y + pr.h * ref.y + anchoredPosition_.y};
    Vec3 old = t.localPosition();
    // An unchanged x and y skips the Transform write; z is carried over from the old position.
    if (old.x != local.x || old.y != local.y) t.SetLocalPosition({local.x, local.y, old.z});
  }
  // Must be stored before the loop below, because each child's Apply reads its parent's rect_.
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // A child without a RectTransform ends the recursion there, so rectangles beneath it are not
  // reached.
  for (Transform* child : t.children())
    if (auto* rt = child->gameObject().GetComponent<RectTransform>()) rt->Apply();
}

void RectTransform::CheckParent() {
  // A root's null parent equals the initial laidOutUnder_, so applied_ is what gets a root its
  // first layout.
  if (!applied_ || laidOutUnder_ != static_cast<const void*>(transform().parent())) Apply();
}

void RectTransform::Awake() { CheckParent(); }

void RectTransform::OnEnable() {
  CheckParent();
  gameObject().world().Service<UiSystem>().Register(*this);
}

void RectTransform::OnDisable() {
  if (auto* ui = gameObject().world().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace eng
