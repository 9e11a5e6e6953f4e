#pragma once
// Private to the engine's rendering: the software renderer's own drawing of a draw list, into a
// target's 32-bit pixels. SDL's software renderer blits upright rectangles well but draws
// triangles at a fraction of that speed, and allocates inside its blits whenever a picture's
// modulation or blend changes; drawing the list here costs about the same per pixel for turned
// pictures as for upright ones, allocates nothing, and is exact for quarter turns and mirrors.
//
// Coverage follows the usual rule: a pixel is drawn when its centre lies inside the triangle,
// with the left and top edges in and the right and bottom edges out, so two triangles sharing an
// edge never draw a pixel twice (which blending would show). Pictures are sampled at the nearest
// texel (as SDL's software renderer does); blending is SDL_BLENDMODE_BLEND's, colours and alpha
// multiply the picture as SDL_SetTextureColorMod and SDL_SetTextureAlphaMod do.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace eng::detail {

/// 32-bit pixels (0xAARRGGBB words), `pitch` words from one row to the next.
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;
};

class SoftRaster {
 public:
  /// Draws into `target` from now on, with no clip.
  void Begin(const PixelView& target);
  /// Limits drawing to `area` (output pixels); w <= 0 lifts the limit.
  void SetClip(Rect area);
  /// Replaces the pixels of `area` with `argb` (a camera's background, the letterbox bars).
  void Fill(Rect area, std::uint32_t argb);
  /// Draws `indexCount / 3` triangles of `vertices` (positions in output pixels, texture
  /// coordinates in 0..1 of `picture`; nullptr: the vertex colours alone). `blend` false copies
  /// the picture (an opaque page at full alpha).
  void Triangles(const PixelView* picture, bool blend, const DrawList::OutputVertex* vertices, const int* indices,
                 int indexCount, int vertexCount);

 private:
  struct Clip {
    int x0, y0, x1, y1;  // pixels [x0, x1) x [y0, y1)
  };
  using V = DrawList::OutputVertex;
  /// An upright rectangle of one colour (the four corners of a blit layout): true if drawn so.
  bool Blit(const PixelView* picture, bool blend, const V& tl, const V& tr, const V& br, const V& bl);
  void Triangle(const PixelView* picture, bool blend, const V& a, const V& b, const V& c);

  PixelView target_;
  Clip clip_{};
  std::vector<int> columns_;  // a blit's texel column for each pixel column, reused
};

}  // namespace eng::detail
