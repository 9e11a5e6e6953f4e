#pragma once
// Small builders the scenes share: cameras, UI objects, labels, panel buttons, volume sliders.

#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace eng {
class Button;
class Camera;
class GameObject;
class Image;
class Slider;
class Transform;
class World;
}  // namespace eng

namespace lh::sceneparts {

/// The main camera (tag "MainCamera") at (0, 0, -10), 10 units tall.
eng::Camera& MainCamera(eng::World& world);
/// The UI camera at the main camera's place and size.
eng::Camera& UiCamera(eng::World& world);
/// "Canvas_BUTTON", drawn in camera space by `uiCamera`.
eng::GameObject& ButtonCanvas(eng::World& world, eng::Camera& uiCamera);

/// A UI object under `parent` with the given anchors (min = max), pivot, position and size.
eng::GameObject& UiObject(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 anchor,
                          eng::Vec2 pivot, eng::Vec2 position, eng::Vec2 size);
/// An image of `sprite` (raycast target as told).
eng::Image& AddImage(eng::GameObject& go, const std::string& sprite, bool raycastTarget);
/// A world picture centred at `centre` (100 pixels per unit), such as the battle's background.
void BackdropSprite(eng::World& world, const std::string& name, const std::string& path, eng::Vec3 centre,
                    const char* sortingLayer, int sortingOrder);
/// A picture stretched over `parent`'s whole rectangle (not a raycast target).
void BackdropImage(eng::World& world, const std::string& name, const std::string& path, eng::Transform& parent);
/// A centred label filling `go`'s rectangle.
eng::Text& AddLabel(eng::GameObject& go, const std::string& text, int fontSize, eng::Color color);

/// Colours of the labels on the panels' paper and on their coloured buttons.
inline constexpr eng::Color kInkBrown{0.33f, 0.2f, 0.1f, 1};
inline constexpr eng::Color kLabelWhite{1, 1, 1, 1};

/// A label object under `parent` centred at `position` (from the parent's centre), `size` big.
eng::Text& Label(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 position, eng::Vec2 size,
                 const std::string& text, int fontSize, eng::Color color,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
/// A picture under `parent` centred at `position`; not a raycast target.
eng::GameObject& Picture(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 position,
                         eng::Vec2 size, const std::string& sprite);
/// A button under `parent` centred at `position`: the `sprite` face, an optional icon at its left
/// and a white label. The object is named `name`; its label child is "Text".
eng::Button& PanelButton(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 position,
                         eng::Vec2 size, const std::string& sprite, const std::string& icon, const std::string& label,
                         int fontSize = 40);
/// A volume slider 0..1 under `parent` centred at `position`, `width` long, starting at `value`:
/// track, fill and handle. The pointer presses and drags anywhere along it.
eng::Slider& VolumeSlider(eng::World& world, const std::string& name, eng::Transform& parent, eng::Vec2 position,
                          float width, float value);
/// A dark cover over the whole of `parent` that catches every press, so nothing behind a panel can
/// be touched.
eng::GameObject& Cover(eng::World& world, const std::string& name, eng::Transform& parent);

}  // namespace lh::sceneparts
