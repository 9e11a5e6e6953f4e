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

void BackdropSprite(eng::World& world, const std::string& name, const std::string& path, eng::Vec3 centre,
                    const char* sortingLayer, int sortingOrder) {
  eng::GameObject& go = world.CreateGameObject(name);
  go.transform().SetPosition(centre);
  auto& r = go.AddComponent<eng::SpriteRenderer>();
  r.SetSprite(eng::Sprite::Load(path));  // a missing picture is logged by the loader
  r.SetSortingLayer(sortingLayer);
  r.SetSortingOrder(sortingOrder);
}

void BackdropImage(eng::World& world, const std::string& name, const std::string& path, eng::Transform& parent) {
  eng::GameObject& go = world.CreateGameObject(name, &parent);
  go.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  auto& image = go.AddComponent<eng::Image>();
  image.SetSprite(path);
  image.SetRaycastTarget(false);
}

eng::Text& AddLabel(eng::GameObject& go, const std::string& text, int fontSize, eng::Color color) {
  auto& label = go.AddComponent<eng::Text>(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(eng::TextAnchor::MiddleCenter);
  label.SetColor(color);
  return label;
}

}  // namespace lh::sceneparts
