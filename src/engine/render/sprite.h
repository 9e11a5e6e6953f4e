#pragma once
// A sprite: a region of a texture with a pivot and a pixels-per-unit scale, loaded by resource
// path ("Sprites/Card/HeroCard_天海" is the picture art/Sprites/Card/HeroCard_天海.png).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

class Sprite {
 public:
  /// The sprite at resource path `path` (the whole picture "art/" + path + ".png", pivot at its
  /// centre, 100 pixels per unit, or 200 for the double-size art of Texture::SetArtDensity).
  /// Cached: the same object every time. A missing picture logs one error naming the path and
  /// gives nullptr (a renderer with no sprite draws nothing); an unsafe path is refused the same way.
  static std::shared_ptr<Sprite> Load(std::string_view path);
  /// A sprite over `region` of `texture` (pixels, origin at the picture's top-left corner).
  /// `pivot` is normalised over the region from its bottom-left corner ((0.5, 0.5): centre).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect region, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, std::string name = {});
  /// A sprite over the whole texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                             float pixelsPerUnit = 100.0f, std::string name = {});
  static void ClearCache();

  const std::string& name() const { return name_; }
  const Texture* texture() const { return texture_.get(); }
  const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }
  /// Size in world units (region / pixels per unit).
  Vec2 size() const { return {rect_.w / ppu_, rect_.h / ppu_}; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_{0.5f, 0.5f};
  float ppu_ = 100;
  std::string name_;
};

}  // namespace eng
