#pragma once
// A UI picture: a sprite stretched over the element's rectangle, optionally only partly drawn
// (a filled image: the card cooldown overlay drains by lowering its fill amount).

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace eng {

class Sprite;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
/// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(std::string spritePath) { SetSprite(std::move(spritePath)); }

  /// The sprite drawn over the rectangle; none draws the plain colour.
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  /// The sprite at a resource path ("Sprites/Card/HeroCard_天海"); a missing one logs an error
  /// naming the path and leaves the image without a sprite. An empty path clears it.
  void SetSprite(std::string path);
  void SetSprite(std::shared_ptr<Sprite> sprite);
  /// The path given, or the sprite's name.
  const std::string& spritePath() const { return spritePath_; }

  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = static_cast<int>(origin); }
  /// Radial fills sweep clockwise unless told otherwise.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; }
  /// Drawn part of a filled image, 0..1 (the setter clamps).
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
  /// Keeps the sprite's aspect ratio inside the rectangle (centred).
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  /// The part of the element's rectangle covered by the picture, in its own space: the whole
  /// rectangle, or with preserveAspect the centred largest box of the sprite's proportions
  /// (`spriteAspect` = width / height; 0 or less when unknown).
  Rect DrawRect(float spriteAspect) const;
  /// The drawn part of `r` as a polygon to fan out from its first point (into `fan`, cleared
  /// first; empty when nothing shows): the rectangle, the filled strip of a horizontal or
  /// vertical fill, or the centre and the swept outline of a radial fill.
  void FilledPolygon(Rect r, std::vector<Vec2>& fan) const;

  void Draw(DrawList& list) const override;

 private:
  std::string spritePath_;
  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace eng
