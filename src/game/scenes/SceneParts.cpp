/*
 * Assembles the cameras, pictures, labels and controls that scenes are put together from. Some
 * builders create a new object, while AddImage and AddLabel dress one that already exists. The
 * larger ones go through the smaller: Label, Picture and PanelButton all start from UiObject, and
 * VolumeSlider adds its own stretched children. A scene needs its UI camera before its canvas, and
 * the canvas before anything hung under it. Nothing is remembered between calls, so click handlers
 * and other wiring are left to the caller, through the returned references.
 */
#include "game/scenes/SceneParts.h"

#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace lh::sceneparts {

eng::Camera& MainCamera(eng::World& world) {
  eng::GameObject& go = world.CreateGameObject("Main Camera");
  go.SetTag("MainCamera");
  go.transform().SetPosition({0, 0, -10});
  auto& cam = go.AddComponent<eng::Camera>();
  // The orthographic size is half the view's height, so 5 shows 10 units; at 100 pixels per unit,
  // a picture 1000 pixels tall just fills it.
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

// Both anchors are the same point, so `size` is the object's real size whatever the parent
// measures, and `position` runs from that point to the pivot. With anchor and pivot {0.5, 0} and
// position {0, 16}, the lower edge sits 16 above the parent's bottom.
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
  // With the anchors at opposite corners, the size is what is added to the parent's own; zero
  // therefore matches the parent exactly.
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

eng::Text& Label(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 position, eng::Vec2 size,
                 const std::string& text, int fontSize, eng::Color color, eng::TextAnchor alignment) {
  eng::GameObject& go = UiObject(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  eng::Text& label = AddLabel(go, text, fontSize, color);
  // AddLabel has just centred the text, so the caller's alignment must be set after it.
  label.SetAlignment(alignment);
  return label;
}

eng::GameObject& Picture(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 position,
                         eng::Vec2 size, const std::string& sprite) {
  eng::GameObject& go = UiObject(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  AddImage(go, sprite, false);
  return go;
}

// Builds the face on the button's own object, with the icon and label as children. No click
// handler is attached here; the caller adds one to the returned button.
eng::Button& PanelButton(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 position,
                         eng::Vec2 size, const std::string& sprite, const std::string& icon, const std::string& label,
                         int fontSize) {
  eng::GameObject& go = UiObject(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  // The face takes the presses; the icon is made by Picture and takes none, so it doesn't get in
  // the way.
  AddImage(go, sprite, true);
  auto& button = go.AddComponent<eng::Button>();
  // The face sits a few pixels above the sprite's lower edge (its shadow); labels centre on the face.
  const float face = -size.y * 0.04f;
  // Width given up to the icon; it stays 0 without one, and the label is then centred across the
  // button.
  float textLeft = 0;
  if (!icon.empty()) {
    const float side = size.y * 0.62f;
    Picture(world, "Icon", go.transform(), {-size.x / 2 + size.y * 0.5f, face + 2}, {side, side}, icon);
    textLeft = size.y * 0.5f;
  }
  // The label is shifted by half the icon's share and keeps 8 free at each end. For a 300 by 96
  // button with an icon, textLeft is 48, so the label is 236 wide and centred 24 to the right.
  Label(world, "Text", go.transform(), {textLeft / 2, face + 2}, {size.x - textLeft - 16, size.y}, label, fontSize,
        kLabelWhite);
  return button;
}

eng::Slider& VolumeSlider(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 position,
                          float width, float value) {
  constexpr float kHeight = 48;
  eng::GameObject& go = UiObject(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {width, kHeight});
  // The track is the raycast target: a press anywhere along it sets the value.
  eng::GameObject& track = world.CreateGameObject("Background", &go.transform());
  // Stretched across the slider's width but fixed at 28 high, which leaves 10 above and below
  // within the 48 of the whole control.
  track.AddComponent<eng::RectTransform>().Set({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, 28});
  AddImage(track, "Sprites/UI/Slider_Back", true);

  // The same rectangle as the track, so the fill inside it lines up with the track.
  eng::GameObject& area = world.CreateGameObject("Fill Area", &go.transform());
  area.AddComponent<eng::RectTransform>().Set({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, 28});
  eng::GameObject& fill = world.CreateGameObject("Fill", &area.transform());
  auto& fillRect = fill.AddComponent<eng::RectTransform>();
  fillRect.Set({0, 0}, {1, 1}, {0, 0.5f}, {}, {});
  eng::Image& fillImage = AddImage(fill, "Sprites/UI/Slider_Fill", false);
  // A fill that runs horizontally from the left shows the level as a part of the picture.
  fillImage.SetType(eng::ImageType::Filled);
  fillImage.SetFillMethod(eng::FillMethod::Horizontal);
  fillImage.SetFillOrigin(eng::FillOrigin::Left);

  eng::GameObject& handleArea = world.CreateGameObject("Handle Slide Area", &go.transform());
  handleArea.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  eng::GameObject& handle = world.CreateGameObject("Handle", &handleArea.transform());
  auto& handleRect = handle.AddComponent<eng::RectTransform>();
  // Both anchors are on the left edge and span the full height, so the handle is a 48 by 48 square
  // centred on that edge until the slider places it.
  handleRect.Set({0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {kHeight, 0});
  eng::Image& handleImage = AddImage(handle, "Sprites/UI/Slider_Handle", false);

  auto& slider = go.AddComponent<eng::Slider>();
  slider.SetFillRect(&fillRect);
  slider.SetHandleRect(&handleRect);
  slider.SetTargetGraphic(&handleImage);  // the handle darkens while held
  // Sets the starting value without raising a change, so building a slider doesn't count as the
  // player moving it.
  slider.SetValueWithoutNotify(value);
  return slider;
}

// Has an image but no button, so a press that lands here is absorbed and triggers nothing by
// itself.
eng::GameObject& Cover(eng::World& world, const std::string& name, eng::Transform& parent) {
  eng::GameObject& go = world.CreateGameObject(name, &parent);
  go.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  AddImage(go, "Sprites/Panel/Dim", true);
  return go;
}

}  // namespace lh::sceneparts
