#pragma once
// Small builders the scenes share: cameras and UI objects.

#include <string>

#include "engine/core/math.h"

namespace eng {
class Camera;
class GameObject;
class Image;
class Text;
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

}  // namespace lh::sceneparts
