#pragma once
// The draw list: what a frame draws, in drawing order (later entries cover earlier ones).
//
// Renderers (world space) and canvas drawers (UI) append to it; the render service then sends it
// to SDL as textured triangle lists (SDL_RenderGeometry; rotated pictures never go through
// SDL_RenderCopyEx). Consecutive entries with the same texture are merged into one call.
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
//   AddSprite(sprite, toView, colour, flipX, flipY[, size])
//       A sprite at its pivot, `size` (local units) defaulting to the sprite's own size.
//   AddRect(localRect, toView, colour)
//       A plain coloured rectangle.
//   AddTriangles(texture, vertices, indices)
//       A triangle list (three indices per triangle into `vertices`). Vertex positions are in the
//       view space (transform them yourself), uv in 0..1 with origin at the picture's top-left,
//       colours per vertex. This is the call for skeleton parts and deformed pictures.
//   AddText(text, pixelSize, colour, toView, pivot, unitsPerPixel)
//       A UTF-8 label rendered with the game's CJK font (TextCache), `pivot` normalised over the
//       label's box from its bottom-left ((0.5, 0.5): centred at the local origin), one text pixel
//       = `unitsPerPixel` local units (1 in the screen view; e.g. 0.01 in world space).
//       Returns the label's size in local units. On an output larger than the reference
//       picture (a big or high-DPI window) the label is rasterised that much larger
//       (TextRasterScale), so it stays sharp at the same size.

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
    const Texture* texture = nullptr;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Rect rect;  ///< Fill / Clip: output pixels (top-left origin); a Clip with w = 0 clears the clip
    Color color;
  };

  DrawList();
  ~DrawList();

  // ---- views ---------------------------------------------------------------------------------
  void SetScreenView();
  void SetCameraView(const Camera& camera);
  void SetView(const Affine2D& viewToScreen);
  const Affine2D& viewToScreen() const { return viewToScreen_; }
  const Letterbox& letterbox() const { return letterbox_; }

  // ---- entries -------------------------------------------------------------------------------
  void AddQuad(const Texture* texture, Rect sourcePixels, Rect localRect, const Affine2D& toView,
               Color color = Color::White(), bool flipX = false, bool flipY = false);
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
  /// Fills an output rectangle (a camera's background), replacing what is there.
  void AddFill(Rect outputRect, Color color);
  /// Restricts later entries to an output rectangle; a zero-width rectangle lifts the limit.
  void AddClip(Rect outputRect);
  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<OutputVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  Command& TrianglesFor(const Texture* texture);
  OutputVertex Out(Vec2 viewPos, Vec2 uv, Color c) const;

  Letterbox letterbox_;
  Affine2D viewToScreen_;
  Affine2D toOutput_;
  std::vector<Command> commands_;
  std::vector<OutputVertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::shared_ptr<Texture>> keepAlive_;  // text pictures used this frame
};

}  // namespace eng
