/*
 * Places a group's children in a row and avoids redoing it when nothing changed. RebuildIfChanged
 * first compares version counters and active flags; if those differ, Changed() compares the actual
 * rectangles with the values kept in seen_; only then, or when dirty_ is set, does Rebuild move
 * children. Rebuild ends with Remember, which records the result for the next comparison.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {
bool TakesPart(const Transform& child) {
  return child.gameObject().activeSelf() && child.gameObject().GetComponent<RectTransform>();
}
// The same bytes (a value that became -0 or another NaN counts as changed).
template <class T>
bool Same(const T& a, const T& b) {
  // Bytes on purpose: floats compared as values would miss -0 and NaN. Seen has no padding.
  return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}
}  // namespace

// Walks the children with the same filter as Remember, in the same order, so entry i of seen_
// matches the i-th child taking part. With three recorded and the last one deactivated, the loop
// ends at i = 2 and the final size test reports the change.
bool HorizontalLayoutGroup::Changed() const {
  const RectTransform* own = GetComponent<RectTransform>();
  if ((own != nullptr) != hadOwn_ || (own && !Same(own->size(), ownSize_))) return true;
  std::size_t i = 0;
  for (const Transform* child : transform().children()) {
    if (!child->gameObject().activeSelf()) continue;
    const RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    if (i == seen_.size()) return true;
    const Seen now{rt, rt->size(), rt->pivot(), rt->anchorMin(), rt->anchoredPosition()};
    if (!Same(now, seen_[i++])) return true;
  }
  return i != seen_.size();
}

void HorizontalLayoutGroup::Remember() {
  const RectTransform* own = GetComponent<RectTransform>();
  hadOwn_ = own != nullptr;
  ownSize_ = own ? own->size() : Vec2{};
  seen_.clear();
  for (const Transform* child : transform().children()) {
    if (!TakesPart(*child)) continue;
    const RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
    seen_.push_back({rt, rt->size(), rt->pivot(), rt->anchorMin(), rt->anchoredPosition()});
  }
}

void HorizontalLayoutGroup::Rebuild() {
  RectTransform* own = GetComponent<RectTransform>();
  // dirty_ stays set here, so a group without a rectangle is tried again at each check and laid
  // out once it has one.
  if (!own) return;
  Rect r = own->rect();
  float total = 0;
  int n = 0;
  for (const Transform* child : transform().children()) {
    if (!TakesPart(*child)) continue;
    total += child->gameObject().GetComponent<RectTransform>()->size().x;
    ++n;
  }
  if (n > 1) total += spacing_ * static_cast<float>(n - 1);
  Vec2 align = AnchorFractions(alignment_);
  float innerW = r.w - padding_.left - padding_.right;
  float innerH = r.h - padding_.top - padding_.bottom;
  // Example: width 500, padding 10 on both sides, spacing 20, children 100 and 140 wide. total is
  // 260 and innerW 480, so with align.x 0.5 the first child starts at 10 + 220 * 0.5 = 120 and the
  // second at 240. Children wider than the space make the difference negative and stick out
  // according to the alignment.
  float x = padding_.left + (innerW - total) * align.x;
  for (const Transform* child : transform().children()) {
    if (!TakesPart(*child)) continue;
    RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
    Vec2 s = rt->size();
    rt->SetInsetAndSizeFromParentEdge(Edge::Left, x, s.x);
    rt->SetInsetAndSizeFromParentEdge(Edge::Top, padding_.top + (innerH - s.y) * align.y, s.y);
    x += s.x + spacing_;
  }
  dirty_ = false;
  // Must follow the placement: seen_ then holds the positions just given, and a child moved later
  // by other code is noticed and put back.
  Remember();
}

// activity_ has an entry for each child, including those without a rectangle, so indexes match the
// child list directly.
bool HorizontalLayoutGroup::SameActivity() const {
  const auto& kids = transform().children();
  if (kids.size() != activity_.size()) return false;
  for (std::size_t i = 0; i < kids.size(); ++i)
    if ((kids[i]->gameObject().activeSelf() ? 1 : 0) != activity_[i]) return false;
  return true;
}

void HorizontalLayoutGroup::RebuildIfChanged() {
  UiSystem* ui = gameObject().world().FindService<UiSystem>();
  if (ui) return RebuildIfChanged(*ui, ui->version(), gameObject().world().hierarchyEpoch());
  // Without a UI system there is no version to compare, so the rectangles are compared each time.
  if (dirty_ || Changed()) Rebuild();
}

void HorizontalLayoutGroup::RebuildIfChanged(UiSystem& ui, unsigned long long uiVersion, unsigned long long shape) {
  // The layout reads rectangles (each layout counts in the UI's version), the children (the
  // hierarchy's shape) and which children are active: with none of them changed, nothing did.
  if (!dirty_ && uiVersion == checkedVersion_ && shape == checkedShape_ && (!scanActivity_ || SameActivity())) return;
  if (dirty_ || Changed()) Rebuild();
  // Asks for the version again instead of keeping uiVersion, since the rebuild may have raised it
  // by moving children.
  checkedVersion_ = ui.version();
  checkedShape_ = shape;
  const auto& kids = transform().children();
  activity_.resize(kids.size());
  scanActivity_ = false;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const GameObject& child = kids[i]->gameObject();
    activity_[i] = child.activeSelf() ? 1 : 0;
    if (const auto* rt = child.GetComponent<RectTransform>(); rt && !rt->isActiveAndEnabled()) scanActivity_ = true;
  }
}

void HorizontalLayoutGroup::OnEnable() {
  dirty_ = true;
  gameObject().world().Service<UiSystem>().Register(*this);
}

void HorizontalLayoutGroup::OnDisable() {
  if (auto* ui = gameObject().world().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace eng
