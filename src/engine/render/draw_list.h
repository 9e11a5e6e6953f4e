#pragma once
// The draw list: what a frame draws, in drawing order (later entries cover earlier ones).
//
// Renderers (world space) and canvas drawers (UI) append to it; the render service then sends it
// to SDL as textured triangle lists (SDL_RenderGeometry; turned pictures never go through
// SDL_RenderCopyEx). Entries are batched by picture page (an atlas page, or a page of labels): an
// entry joins the latest batch of its page that nothing drawn since overlaps, so a frame makes
// about one draw call per page and sorting layer, and looks exactly as if drawn in order. What
// lies outside the output is dropped.
//
// SDL's software renderer draws two triangles that form an upright rectangle as a blit (several
// times faster than its triangles). Upright, unmirrored quads are sent that way, clipped to the
// output; quads turned by a quarter or mirrored are sent as triangles that SDL cannot take for a
// rectangle (it would draw a quarter-turned one mirrored, and a mirrored one through temporary
// pictures).
//
// Views. Every position given to the list is in its current view space, mapped to the output
// when the entry is added:
//   SetCameraView(camera)  world units seen through `camera` (what a Renderer::Draw receives)
//   SetScreenView()        reference pixels, 1920 x 1080, origin bottom-left, y up (what a canvas
//                          drawer receives)
//   SetView(map)           any affine map from your space to reference pixels
// A drawer that changes the view may leave it changed: the service sets the view before every
// renderer and every canvas drawer.
//
// Calls (colours multiply the texture; a null texture draws the colour alone):
//   AddQuad(texture, sourcePixels, localRect, toView, colour, flipX, flipY)
//       The picture region `sourcePixels` (texture pixels, origin top-left) stretched over
//       `localRect` (lower-left corner and size, in local units), placed by the affine `toView`
//       (local -> view; any rotation, scale, shear or mirror). flipX / flipY mirror the local
//       positions about the local origin (x -> -x, y -> -y), as a sprite renderer's flip does.
//   AddImageQuad(texture, corners, colour)
//       The whole picture over four view positions: its bottom-left, bottom-right, top-right and
//       top-left corners (a skeleton part).
//   AddSprite(sprite, toView, colour, flipX, flipY[, size])
//       A sprite at its pivot, `size` (local units) defaulting to the sprite's own size.
//   AddRect(localRect, toView, colour)
//       A plain coloured rectangle.
//   AddTriangles(texture, vertices, indices)
//       A triangle list (three indices per triangle into `vertices`). Vertex positions are in the
//       view space (transform them yourself), uv in 0..1 with origin at the picture's top-left,
//       colours per vertex. This is the call for deformed pictures (a radial fill).
//   AddText(text, pixelSize, colour, toView, pivot, unitsPerPixel)
//       A UTF-8 label rendered with the game's CJK font (once; then drawn from a page of labels),
//       `pivot` normalised over the label's box from its bottom-left ((0.5, 0.5): centred at the
//       local origin), one text pixel = `unitsPerPixel` local units (1 in the screen view; e.g.
//       0.01 in world space). Returns the label's size in local units. On an output larger than
//       the reference picture (a big or high-DPI window) the label is rasterised that much larger
//       (TextRasterScale), so it stays sharp at the same size.
//
// Once the caches are warm (pictures uploaded, labels rasterised, the list's storage grown to the
// frame's size) a frame's list allocates nothing.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace eng {

class Camera;
class Sprite;
class Texture;
namespace detail {
class LabelCache;
}

class DrawList {
 public:
  /// A vertex mapped to output pixels, laid out as SDL_Vertex.
  struct OutputVertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
  };
  struct Command {
    enum class Kind { Triangles, Fill, Clip };
    Kind kind = Kind::Triangles;
    /// Triangles: the page drawn from (an atlas page, a page of labels, a picture of its own), or
    /// nullptr for plain colour.
    const Texture* texture = nullptr;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Rect rect;  ///< Fill / Clip: output pixels (top-left origin); a Clip with w = 0 clears the clip
    Color color;
    bool opaque = false;  ///< Triangles: an opaque page drawn at full alpha (no blending needed)
  };
  /// What the last finished list sends to the renderer.
  struct Stats {
    int drawCalls = 0;  ///< triangle lists (one SDL_RenderGeometry each)
    int fills = 0;      ///< cleared rectangles (camera backgrounds, the letterbox)
    int pages = 0;      ///< distinct pictures drawn from
    int blits = 0;      ///< upright quads SDL's software renderer blits
    int triangles = 0;  ///< triangles in all, blitted quads included
  };

  DrawList();
  ~DrawList();
  DrawList(const DrawList&) = delete;
  DrawList& operator=(const DrawList&) = delete;

  // ---- views ---------------------------------------------------------------------------------
  void SetScreenView();
  void SetCameraView(const Camera& camera);
  void SetView(const Affine2D& viewToScreen);
  const Affine2D& viewToScreen() const { return viewToScreen_; }
  const Letterbox& letterbox() const { return letterbox_; }

  // ---- entries -------------------------------------------------------------------------------
  void AddQuad(const Texture* texture, Rect sourcePixels, Rect localRect, const Affine2D& toView,
               Color color = Color::White(), bool flipX = false, bool flipY = false);
  void AddImageQuad(const Texture* texture, const Vec2 (&corners)[4], Color color = Color::White());
  void AddSprite(const Sprite& sprite, const Affine2D& toView, Color color = Color::White(), bool flipX = false,
                 bool flipY = false);
  void AddSprite(const Sprite& sprite, const Affine2D& toView, Color color, bool flipX, bool flipY, Vec2 size);
  void AddRect(Rect localRect, const Affine2D& toView, Color color);
  void AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
  Vec2 AddText(std::string_view text, int pixelSize, Color color, const Affine2D& toView, Vec2 pivot = {0.5f, 0.5f},
               float unitsPerPixel = 1.0f);

  // ---- used by the render service --------------------------------------------------------------
  /// Empties the list for a new frame drawn into an output letterboxed by `letterbox`.
  void Reset(const Letterbox& letterbox);
  /// `hook(context, page)` is called for each page a batch is opened for (a few times a frame).
  using PageHook = void (*)(void* context, const Texture& page);
  void SetPageHook(PageHook hook, void* context) {
    pageHook_ = hook;
    pageHookContext_ = context;
  }
  /// Fills an output rectangle (a camera's background), replacing what is there.
  void AddFill(Rect outputRect, Color color);
  /// Restricts later entries to an output rectangle; a zero-width rectangle lifts the limit.
  void AddClip(Rect outputRect);
  /// The commands in drawing order (the batches still open are closed first).
  const std::vector<Command>& commands() const;
  const std::vector<OutputVertex>& vertices() const;
  const std::vector<int>& indices() const;
  Stats stats() const;

 private:
  struct Batch {
    const Texture* page = nullptr;
    std::vector<OutputVertex> vertices;
    std::vector<int> indices;
    bool blend = false;
    int blits = 0;
  };
  struct Bounds {
    float x0, y0, x1, y1;
  };
  /// The batch an entry of `page` covering `b` (output pixels, clipped) joins; nullptr when the
  /// entry lies outside the output.
  Batch* BatchFor(const Texture* page, Bounds b);
  /// Four output corners (bottom-left, bottom-right, top-right, top-left of the picture) and
  /// their texture coordinates on `page`.
  void EmitQuad(const Texture* page, const Vec2 (&p)[4], const Vec2 (&uv)[4], Color color);
  void EmitTriangles(Batch& batch, const Vec2 (&p)[4], const Vec2 (&uv)[4], std::uint8_t (&c)[4], bool separate);
  void ClosePass();
  void Clear(const Letterbox& letterbox);
  Bounds Visible() const;

  Letterbox letterbox_;
  Affine2D viewToScreen_;
  Affine2D toOutput_;
  Rect clip_;  // output pixels; w = 0: the whole output
  std::vector<Command> commands_;
  std::vector<OutputVertex> vertices_;
  std::vector<int> indices_;
  // The batches of the current pass (entries between two fills or clips), reused frame to frame.
  std::vector<Batch> batches_;
  std::size_t open_ = 0;
  int blits_ = 0;
  // Which batch last drew into each cell of kCell x kCell output pixels (-1: none this pass).
  static constexpr int kCell = 64;
  int cellsX_ = 0, cellsY_ = 0;
  std::vector<int> cells_;
  std::unique_ptr<detail::LabelCache> labels_;
  PageHook pageHook_ = nullptr;
  void* pageHookContext_ = nullptr;
};

}  // namespace eng
