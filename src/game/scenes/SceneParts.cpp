#include "game/scenes/SceneParts.h"

#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace lh::sceneparts {

eng::Camera& MainCamera(eng::World& world) {
  eng::GameObject& go = world.CreateGameObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition({0, 0, -10});
  auto& cam = go.AddComponent<eng::Camera>();
  cam.SetOrthographicSize(5);
  return cam;
}

eng::Camera& UiCamera(eng::World& world) {
  eng::GameObject& go = world.CreateGameObject("UICamera");
  go.transform().SetPosition({0, 0, -10});
  auto& cam = go.AddComponent<eng::Camera>();
  cam.SetOrthographicSize(5);
  cam.SetUiCamera(true);
  cam.SetDepth(1);
  return cam;
}

eng::GameObject& ButtonCanvas(eng::World& world, eng::Camera& uiCamera) {
  eng::GameObject& go = world.CreateGameObject("Canvas_BUTTON");
  auto& canvas = go.AddComponent<eng::Canvas>();
  canvas.SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&uiCamera);
  return go;
}

eng::GameObject& UiObject(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 anchor,
                          eng::Vec2 pivot, eng::Vec2 position, eng::Vec2 size) {
  eng::GameObject& go = world.CreateGameObject(name, &parent);
  go.AddComponent<eng::RectTransform>().Set(anchor, anchor, pivot, position, size);
  return go;
}

eng::Image& AddImage(eng::GameObject& go, const std::string& sprite, bool raycastTarget) {
  auto& image = go.AddComponent<eng::Image>(sprite);
  image.SetRaycastTarget(raycastTarget);
  return image;
}

namespace {

/// Integer pixel bounds of piece `i` of `n` along a side of `length` pixels.
std::pair<int, int> PieceBounds(int length, int i, int n) { return {length * i / n, length * (i + 1) / n}; }

}  // namespace

void TiledSprite(eng::World& world, const std::string& name, const std::string& path, eng::Vec3 centre,
                 const char* sortingLayer, int sortingOrder, int cols, int rows) {
  eng::GameObject& root = world.CreateGameObject(name);
  root.transform().SetPosition(centre);
  std::shared_ptr<eng::Sprite> whole = eng::Sprite::Load(path);
  if (!whole) return;  // logged by the loader
  const int w = static_cast<int>(whole->rect().w), h = static_cast<int>(whole->rect().h);
  const float ppu = whole->pixelsPerUnit();
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      auto [x0, x1] = PieceBounds(w, i, cols);
      auto [y0, y1] = PieceBounds(h, j, rows);
      eng::Rect region{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                       static_cast<float>(y1 - y0)};
      eng::GameObject& piece = world.CreateGameObject(name + "_" + std::to_string(j) + "_" + std::to_string(i),
                                                      &root.transform());
      piece.transform().SetLocalPosition({((x0 + x1) / 2.0f - w / 2.0f) / ppu, (h / 2.0f - (y0 + y1) / 2.0f) / ppu, 0});
      auto& r = piece.AddComponent<eng::SpriteRenderer>();
      r.SetSprite(eng::Sprite::Create(whole->sharedTexture(), region, {0.5f, 0.5f}, ppu, name));
      r.SetSortingLayer(sortingLayer);
      r.SetSortingOrder(sortingOrder);
    }
  }
}

void TiledImage(eng::World& world, const std::string& name, const std::string& path, eng::Transform& parent, int cols,
                int rows) {
  eng::GameObject& root = world.CreateGameObject(name, &parent);
  root.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  std::shared_ptr<eng::Sprite> whole = eng::Sprite::Load(path);
  if (!whole) return;
  const int w = static_cast<int>(whole->rect().w), h = static_cast<int>(whole->rect().h);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      auto [x0, x1] = PieceBounds(w, i, cols);
      auto [y0, y1] = PieceBounds(h, j, rows);
      eng::Rect region{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                       static_cast<float>(y1 - y0)};
      eng::GameObject& piece = world.CreateGameObject(name + "_" + std::to_string(j) + "_" + std::to_string(i),
                                                      &root.transform());
      // Anchors cut the parent like the pieces cut the picture (picture rows run top down).
      piece.AddComponent<eng::RectTransform>().Set(
          {static_cast<float>(x0) / w, 1 - static_cast<float>(y1) / h},
          {static_cast<float>(x1) / w, 1 - static_cast<float>(y0) / h}, {0.5f, 0.5f}, {}, {});
      auto& image = piece.AddComponent<eng::Image>();
      image.SetSprite(eng::Sprite::Create(whole->sharedTexture(), region, {0.5f, 0.5f}, whole->pixelsPerUnit(), name));
      image.SetRaycastTarget(false);
    }
  }
}

eng::Text& AddLabel(eng::GameObject& go, const std::string& text, int fontSize, eng::Color color) {
  auto& label = go.AddComponent<eng::Text>(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(eng::TextAnchor::MiddleCenter);
  label.SetColor(color);
  return label;
}

}  // namespace lh::sceneparts
