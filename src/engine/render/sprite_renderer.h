#pragma once
// Draws a sprite at its object's transform: tinted by a colour, optionally mirrored, at the
// sprite's own size or a size given in world units.

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

enum class SpriteDrawMode { Simple };

class SpriteRenderer : public Renderer {
 public:
  /// The sprite drawn (nullptr: nothing is drawn).
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  SpriteDrawMode drawMode() const { return SpriteDrawMode::Simple; }
  /// Size in world units before the transform: the override if set, else the sprite's size.
  Vec2 size() const;
  void SetSize(Vec2 size) { size_ = size; }
  void ClearSize() { size_.reset(); }

  void Draw(DrawList& list) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
  std::optional<Vec2> size_;
};

}  // namespace eng
