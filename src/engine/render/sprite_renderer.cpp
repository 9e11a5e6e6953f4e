/*
 * Queues the sprite with its object's transform, colour and flips, and falls back to the sprite's
 * own size without an override.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/draw_list.h"

namespace eng {

Vec2 SpriteRenderer::size() const {
  if (size_) return *size_;
  return sprite_ ? sprite_->size() : Vec2{};
}

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite_) return;
  list.AddSprite(*sprite_, Affine2D::From(transform().LocalToWorld()), color_, flipX_, flipY_, size());
}

}  // namespace eng
