#include "engine/ui/horizontal_layout_group.h"

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {
// FNV-1a over the bytes of a value.
void Mix(unsigned long long& h, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}
template <class T>
void Mix(unsigned long long& h, const T& v) {
  Mix(h, &v, sizeof v);
}

bool TakesPart(const Transform& child) {
  return child.gameObject().activeSelf() && child.gameObject().GetComponent<RectTransform>();
}
}  // namespace

unsigned long long HorizontalLayoutGroup::Signature() const {
  unsigned long long h = 14695981039346656037ull;
  const RectTransform* own = GetComponent<RectTransform>();
  if (own) Mix(h, own->size());
  for (const Transform* child : transform().children()) {
    if (!TakesPart(*child)) continue;
    const RectTransform* rt = child->gameObject().GetComponent<RectTransform>();
    Mix(h, reinterpret_cast<std::uintptr_t>(rt));  // which children, not only their sizes
    Mix(h, rt->size());
    Mix(h, rt->pivot());
    Mix(h, rt->anchorMin());
    Mix(h, rt->anchoredPosition());
  }
  return h;
}

void HorizontalLayoutGroup::Rebuild() {
  RectTransform* own = GetComponent<RectTransform>();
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
  signature_ = Signature();
}

void HorizontalLayoutGroup::RebuildIfChanged() {
  if (dirty_ || Signature() != signature_) Rebuild();
}

void HorizontalLayoutGroup::OnEnable() {
  dirty_ = true;
  gameObject().world().Service<UiSystem>().Register(*this);
}

void HorizontalLayoutGroup::OnDisable() {
  if (auto* ui = gameObject().world().FindService<UiSystem>()) ui->Unregister(*this);
}

}  // namespace eng
