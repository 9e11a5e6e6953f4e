/*
 * Places the string at the point of its rectangle that matches the alignment, then maps it through
 * the world matrix.
 */
#include "engine/ui/text.h"

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Text::Draw(DrawList& list) const {
  if (text_.empty()) return;
  Rect r = rectTransform().rect();
  Vec2 f = AnchorFractions(alignment_);  // y counts from the top
  // Flips y: fraction 0 lands on the top edge.
  Vec2 at{r.x + r.w * f.x, r.y + r.h * (1 - f.y)};
  Affine2D toView = Affine2D::From(transform().LocalToWorld()) * Affine2D::Translation(at);
  list.AddText(text_, fontSize_, color() * tint(), toView, {f.x, 1 - f.y}, 1.0f);
}

}  // namespace eng
