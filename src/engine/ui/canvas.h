#pragma once
// The root of a UI tree. Its rectangle is the 1920 x 1080 reference screen; canvas pixels map to
// screen pixels one to one (the window letterboxes the reference picture, so no further scaling).
//
// Render modes:
//   ScreenSpaceOverlay  drawn over everything; the canvas's "world" is the screen itself (a UI
//                       object's position is its screen position)
//   ScreenSpaceCamera   placed `planeDistance` in front of its camera, facing it, and scaled so one
//                       canvas pixel covers one screen pixel; canvas pixel (960, 540) lies on the
//                       camera's axis. UI objects then have real world positions, and the camera's
//                       WorldToScreenPoint of a UI object gives its screen position. With no camera
//                       set it uses the world's UI camera (Camera::UiOf: the UI camera, else the
//                       main camera), so "Canvas_BUTTON" is drawn by the UI camera; with no camera
//                       at all it behaves as an overlay.
//   WorldSpace          placed by its own Transform; drawn and hit through its camera (the main
//                       camera when none is set)
//
// Canvases draw and take pointer hits by sorting order (higher on top); overlays above the others.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ortho_view.h"

namespace eng {

class Camera;
class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1920;
  static constexpr float kReferenceHeight = 1080;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  /// Distance of a ScreenSpaceCamera canvas in front of its camera.
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  /// The camera the canvas is drawn with and hit through (nullptr for an overlay or when the
  /// world has no camera).
  Camera* worldCamera() const;
  /// Sets the camera (nullptr: the world's UI camera, or main camera in world space).
  void SetWorldCamera(Camera* camera);
  /// The view of worldCamera(), if any.
  std::optional<OrthoView> cameraView() const;
  /// The view that turns screen points into this canvas's world points: the camera's; nothing
  /// when the canvas's world is the screen itself (overlay, or no camera).
  std::optional<OrthoView> eventView() const;
  /// eventView() without the copy: the view kept by the canvas, or nullptr (valid until the next
  /// look at the view).
  const OrthoView* eventViewNow() const;
  /// Counts the changes of the view the canvas keeps: the same count, the same view.
  unsigned viewSerial() const { return viewSerial_; }
  /// Whether the canvas's world is the screen (overlay, or camera mode without a camera).
  bool drawsAsOverlay() const;

  /// The canvas's own rectangle (added on creation if missing).
  RectTransform& rectTransform() const;
  /// The nearest canvas at or above `go`, or nullptr.
  static Canvas* Of(const GameObject& go);
  /// The outermost canvas at or above `go`, or nullptr.
  static Canvas* RootOf(const GameObject& go);
  bool isRootCanvas() const;

  /// Places the canvas in front of its camera (camera mode) or on the screen (overlay).
  void UpdatePlacement();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  Ref<Camera> camera_;
  mutable RectTransform* rect_ = nullptr;
  // What the last placement was made from; the same again leaves the canvas where it is.
  unsigned long long rootCheckedAt_ = ~0ULL;  // hierarchy epoch of the root check
  bool root_ = true;
  bool placed_ = false;
  bool placedHasView_ = false;
  unsigned placedSerial_ = 0;
  float placedDistance_ = 0;
  unsigned placedTransform_ = 0;
  // The camera's view at the last look, kept while the camera, its place and its projection stay
  // (the hierarchy's shape tells a camera made in a freed one's place).
  mutable const Camera* viewCamera_ = nullptr;
  mutable unsigned long long viewShape_ = 0;
  mutable unsigned viewTransform_ = 0;
  mutable float viewSize_ = 0;
  mutable Rect viewRect_{};
  mutable OrthoView view_{};
  mutable unsigned viewSerial_ = 0;
  /// The camera's view kept up to date, or nullptr without a camera.
  const OrthoView* CameraViewNow() const;
};

}  // namespace eng
