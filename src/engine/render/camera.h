#pragma once
// An orthographic camera looking along +z from its object's position.
//
// Screen points are reference pixels: 1920 x 1080, origin at the bottom-left corner, y up, the
// same whatever the window size (the picture is letterboxed into the window). Viewport points
// are 0..1 over the camera's rectangle. The z of a screen or viewport point is the distance in
// front of the camera (world z − camera z for an unrotated camera).
//
// The main camera draws the world; a UI camera (SetUiCamera) draws only objects on the UI layer
// and never clears, so the canvas drawn with it lands over the world.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace eng {

class World;
namespace detail {
class RenderRegistry;
}

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
 public:
  /// Object layer of UI objects (as Unity's "UI" layer).
  static constexpr int kUiLayer = 5;
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

  Camera() = default;
  ~Camera() override;

  /// The main camera of the current world (World::Current): the first active camera tagged
  /// "MainCamera", else the first active camera that is not a UI camera (creation order); nullptr
  /// if there is none.
  static Camera* main();
  static Camera* MainOf(const World& world);
  /// The UI camera of `world`: the first active camera marked as one, else its main camera.
  static Camera* UiOf(const World& world);

  /// Half the view height in world units (5: the view is 10 units tall).
  float orthographicSize() const { return orthoSize_; }
  void SetOrthographicSize(float s) { orthoSize_ = s > 1e-6f ? s : 1e-6f; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  CameraClearFlags clearFlags() const { return clear_; }
  void SetClearFlags(CameraClearFlags f) { clear_ = f; }
  /// Bit i set: objects on layer i are drawn by this camera.
  std::uint32_t cullingMask() const { return mask_; }
  void SetCullingMask(std::uint32_t mask) { mask_ = mask; }
  bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (mask_ >> layer) & 1u; }
  /// Cameras draw in increasing depth (then creation order).
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  /// Normalised rectangle of the screen this camera draws into (default the whole screen).
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }
  /// Marks this camera as the UI camera: culling mask the UI layer only, no clearing.
  void SetUiCamera(bool on);
  bool isUiCamera() const { return ui_; }

  /// The camera's rectangle in screen points.
  Rect pixelRect() const;
  /// Width / height of the view.
  float aspect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// `screen.z` is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  /// World x/y to screen x/y as one affine map (what the draw list uses).
  Affine2D WorldToScreenMap() const;

 protected:
  void OnAttached() final;

 private:
  friend class RenderService;
  friend class detail::RenderRegistry;
  detail::RenderRegistry* registry_ = nullptr;
  float orthoSize_ = 5, near_ = 0.3f, far_ = 1000, depth_ = 0;
  Color background_{49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 1};
  CameraClearFlags clear_ = CameraClearFlags::SolidColor;
  std::uint32_t mask_ = kEverything;
  Rect rect_{0, 0, 1, 1};
  bool ui_ = false;
  std::uint64_t creation_ = 0;
  std::size_t registryIndex_ = 0;
};

}  // namespace eng
