#pragma once
// Helpers of the render tests: solid sprites made in code and objects that carry them.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"

namespace test {

/// The sorting layers of the render tests, back to front: per row r = 0..4 "Back_r" then
/// "Front_r", then "Effect" and "UI" ("Default" first).
inline std::vector<std::string> TestSortingLayers() {
  std::vector<std::string> names;
  for (int row = 0; row < 5; ++row) {
    names.push_back("Back_" + std::to_string(row));
    names.push_back("Front_" + std::to_string(row));
  }
  names.push_back("Effect");
  names.push_back("UI");
  return names;
}
inline void UseTestSortingLayers() { eng::SortingLayers::Configure(TestSortingLayers()); }

/// A sprite of one colour, `px` pixels square (100 pixels per unit).
inline std::shared_ptr<eng::Sprite> SolidSprite(eng::Color32 c, int px = 100) {
  return eng::Sprite::FromTexture(eng::Texture::FromImage(eng::PixelImage(px, px, c), "solid"));
}

inline eng::SpriteRenderer& AddSprite(eng::World& world, const std::string& name, const std::string& layer, int order,
                                      eng::Vec3 pos = {}, eng::Transform* parent = nullptr) {
  auto& go = world.CreateGameObject(name, parent);
  go.transform().SetLocalPosition(pos);
  auto& r = go.AddComponent<eng::SpriteRenderer>();
  r.SetSortingLayer(layer);
  r.SetSortingOrder(order);
  return r;
}

inline eng::Camera& AddMainCamera(eng::World& world, eng::Vec3 pos = {0, 0, -10}) {
  auto& go = world.CreateGameObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition(pos);
  return go.AddComponent<eng::Camera>();
}

}  // namespace test
