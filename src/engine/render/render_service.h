#pragma once
// Draws the world in the render phase of every frame:
//   1. the output is cleared black (the letterbox bars)
//   2. every active camera in increasing depth clears its rectangle with its background colour
//      (unless it clears nothing, as a UI camera) and draws the renderers of the layers in its
//      culling mask, sorted (renderer.h)
//   3. the canvas drawers (the UI) in their order, in screen space (reference pixels)
//   4. the picture is presented (window) or kept (offscreen), after a requested screenshot
// A window is not drawn again when its frame would be the same picture as the last one (a paused
// or frozen battle): the list is made, found equal to the last, and nothing is sent (unless the
// window was exposed or resized, or a screenshot is asked for).
//
// Targets: a window (AttachWindow) or an offscreen software surface (CreateOffscreen: headless
// runs and tests). Without a target nothing is drawn, but sorting and cameras still answer.
// Headless runs use DrawPolicy::WhenAsked: only a frame that a screenshot asks for is drawn, the
// rest are skipped for speed (the picture depends on the state alone, never on earlier frames).
//
// Usage in a test:
//   auto& render = world.Service<eng::RenderService>();
//   render.CreateOffscreen(480, 270);
//   world.Step(1 / 60.f);                 // or render.RenderNow()
//   eng::PixelImage img = render.ReadPixels(); // the reference picture at the output's scale

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

class Camera;
class Renderer;
class SortingGroup;
class SortingUnit;
class Window;
namespace detail {
class SoftRaster;
class Target;
}  // namespace detail

class RenderService : public WorldService {
 public:
  enum class DrawPolicy { EveryFrame, WhenAsked };
  using CanvasDrawer = std::function<void(DrawList& list)>;

  explicit RenderService(World& world);
  ~RenderService() override;

  // ---- target ----------------------------------------------------------------------------------
  /// Draws into `window` every frame (the window must outlive the world, or close first: then
  /// nothing more is drawn).
  void AttachWindow(Window& window);
  /// How an offscreen picture is drawn: by the engine's own software rasteriser (the default, as
  /// in a window with SDL's software renderer), or by SDL's software renderer itself (to compare).
  enum class Offscreen { Engine, SdlRenderer };
  /// Draws into an offscreen software surface of `width` x `height` pixels (letterboxed when its
  /// shape is not 16:9). False, with a logged error, if it cannot be made.
  bool CreateOffscreen(int width, int height, Offscreen drawing = Offscreen::Engine);
  bool hasTarget() const;
  void SetDrawPolicy(DrawPolicy policy) { policy_ = policy; }
  DrawPolicy drawPolicy() const { return policy_; }
  /// The letterbox of the current output.
  Letterbox letterbox() const;

  // ---- pictures --------------------------------------------------------------------------------
  /// Writes the next drawn frame as a PNG (the reference area, at the output's scale).
  void RequestScreenshot(std::string file);
  bool screenshotPending() const { return !screenshotFile_.empty(); }
  /// Result of the last screenshot (true: written), once; nothing if none finished since.
  std::optional<bool> TakeScreenshotResult();
  /// Draws the current state now (outside the frame loop as well).
  void RenderNow();
  /// Starts reading the atlas pages the cameras' renderers draw from now (a scene just built),
  /// so that the first frame finds them read instead of waiting for them. Draws nothing.
  void ReadPagesAhead();
  /// Rasterises the labels (font size, text) a scene just built shows on a thread of its own,
  /// for the first frame to take them ready-made.
  void RenderLabelsAhead(const std::vector<std::pair<int, std::string>>& labels);
  /// The reference area of the last frame drawn offscreen (empty for a window or no target).
  PixelImage ReadPixels() const;
  unsigned long long framesDrawn() const { return framesDrawn_; }
  /// Frames of a window not sent again because they were the same picture as the last one.
  unsigned long long framesUnchanged() const { return framesUnchanged_; }

  // ---- UI hook ---------------------------------------------------------------------------------
  /// `drawer` is called every drawn frame after the world, smaller `order` first (then in the
  /// order added), with the list in screen view (reference pixels, origin bottom-left); call
  /// list.SetCameraView(*Camera::UiOf(world)) to draw in the UI camera's world units.
  int AddCanvasDrawer(int order, CanvasDrawer drawer);
  void RemoveCanvasDrawer(int id);

  // ---- sorting and cameras ---------------------------------------------------------------------
  /// Active cameras of this world in drawing order.
  std::vector<Camera*> DrawingCameras() const;
  /// The renderers `camera` draws, in drawing order.
  std::vector<Renderer*> DrawOrder(const Camera& camera);
  Camera* mainCamera() const;
  Camera* uiCamera() const;
  /// The list of the last drawn frame.
  const DrawList& drawList() const { return list_; }
  /// What the last drawn frame sent to the renderer: draw calls, pages, blits, triangles.
  DrawList::Stats frameStats() const { return list_.stats(); }

  void OnRenderPhase() override;

 private:
  struct Level {
    int layer;
    int order;
    float z;
    std::uint64_t serial;
  };
  struct Item {
    Renderer* renderer;
    std::uint32_t first, count;
  };
  struct Drawer {
    int id, order;
    CanvasDrawer fn;
  };
  static Level LevelOf(const SortingUnit& unit);
  void Draw();
  void Submit();
  /// Submit for SDL's software renderer: the list drawn by SoftRaster into the target's pixels.
  bool SubmitSoftware();
  void CollectSorted(const Camera& camera, std::vector<Renderer*>& out);
  void CollectCameras(std::vector<Camera*>& out) const;

  World& world_;
  std::shared_ptr<detail::Target> target_;
  std::unique_ptr<detail::SoftRaster> raster_;
  DrawPolicy policy_ = DrawPolicy::EveryFrame;
  DrawList list_;
  std::string screenshotFile_;
  std::optional<bool> screenshotResult_;
  unsigned long long framesDrawn_ = 0;
  unsigned long long framesUnchanged_ = 0;
  std::uint64_t lastPicture_ = 0;  // fingerprint of the last list sent to a window
  bool labelsAhead_ = false;       // RenderLabelsAhead's thread to be waited for
  std::vector<Drawer> drawers_;
  int nextDrawer_ = 0;
  bool drawing_ = false;
  // scratch, kept between frames so a steady frame allocates nothing
  std::vector<Level> levels_;
  std::vector<Item> items_;
  std::vector<Renderer*> sorted_;
  std::vector<std::pair<const GameObject*, SortingGroup*>> groups_;
  std::vector<const SortingGroup*> chain_;
  std::vector<Camera*> cameras_;
};

}  // namespace eng
