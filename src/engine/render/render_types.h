#pragma once
// Small value types of the renderer: the reference resolution, 2D affine maps, vertices and the
// letterbox that fits the reference picture into any output size.
//
// Coordinate spaces:
//   world      units (one lawn cell is about one unit), y up
//   screen     reference pixels, 1920 x 1080, origin at the bottom-left corner, y up (as Unity's
//              screen space); what Camera::WorldToScreenPoint returns and pointer positions use
//   viewport   0..1 over a camera's rectangle, origin bottom-left
//   output     pixels of the window or the offscreen surface, origin top-left, y down; the
//              reference picture is letterboxed into it (bars left/right or top/bottom)

#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace eng {

constexpr int kReferenceWidth = 1920;
constexpr int kReferenceHeight = 1080;

/// An 8-bit RGBA colour (pixels read back from a target, text colours).
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 From(Color c) {
    auto q = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
};

/// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// This map after `o` (first `o`, then this).
  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float Determinant() const { return a * d - b * c; }
  Affine2D Inverse() const;

  static constexpr Affine2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2D Scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2D Rotation(float degrees);
  /// Translation · rotation · scale, the way a transform composes its local values.
  static Affine2D TRS(Vec2 position, float degrees, Vec2 scale);
  /// The x/y part of a transform's local-to-world map (z is dropped, so a z scale of 0 is harmless).
  static constexpr Affine2D From(const Affine& m) { return {m.c0.x, m.c0.y, m.c1.x, m.c1.y, m.t.x, m.t.y}; }
};

/// One vertex of a textured triangle list: position in the draw list's current view space,
/// texture coordinate in 0..1 (origin at the image's top-left corner), colour multiplied in.
struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

/// Where the 1920 x 1080 reference picture lands in an output of `outputWidth` x `outputHeight`:
/// uniformly scaled to fit and centred, the rest being black bars.
struct Letterbox {
  int outputWidth = kReferenceWidth, outputHeight = kReferenceHeight;
  float scale = 1;                 ///< output pixels per reference pixel
  float offsetX = 0, offsetY = 0;  ///< top-left corner of the picture in output pixels

  static Letterbox Fit(int outputWidth, int outputHeight);
  /// The picture's rectangle in output pixels (x, y of its top-left corner, w, h).
  Rect Viewport() const { return {offsetX, offsetY, kReferenceWidth * scale, kReferenceHeight * scale}; }
  /// Output pixel (top-left origin) to screen (reference pixels, bottom-left origin). Points on
  /// the bars map outside 0..1920 x 0..1080.
  Vec2 OutputToScreen(Vec2 output) const;
  Vec2 ScreenToOutput(Vec2 screen) const;
  /// Screen (reference) to output as an affine map.
  Affine2D ScreenToOutputMap() const;
  bool Contains(Vec2 output) const { return Viewport().Contains(output); }
};

/// A window on a scaled desktop: its size in points (the unit of mouse events and of the size
/// asked for) and its drawable in pixels (what the picture is drawn into). At 200 % a window of
/// 1280 x 720 points has 2560 x 1440 pixels; on an unscaled desktop both are the same.
struct WindowPixels {
  int pointsWidth = kReferenceWidth, pointsHeight = kReferenceHeight;
  int pixelsWidth = kReferenceWidth, pixelsHeight = kReferenceHeight;

  /// Drawable pixels per window point (2 at 200 %).
  float PixelsPerPoint() const;
  /// The letterbox the picture is drawn with, in drawable pixels.
  Letterbox Drawing() const { return Letterbox::Fit(pixelsWidth, pixelsHeight); }
  /// The same letterbox in window points, for mouse and touch positions.
  Letterbox Events() const { return Letterbox::Fit(pointsWidth, pointsHeight); }
  /// 2 when the pictures should come from the double-size art: the desktop is scaled by 150 % or
  /// more, or the picture is drawn at more than 1.25 times its reference size; 1 otherwise.
  int ArtDensity() const;
};

/// How much larger than asked a label is rasterised when the picture is drawn at
/// `letterboxScale` output pixels per reference pixel: 1 up to the reference size (smaller
/// pictures shrink the reference-size glyphs), beyond it the scale rounded up to a quarter, so
/// labels stay sharp on large and high-DPI outputs and resizing a window does not rasterise a
/// new size every frame.
float TextRasterScale(float letterboxScale);
/// The pixel size a label of `pixelSize` is rasterised at on such an output.
int TextRasterSize(int pixelSize, float letterboxScale);

}  // namespace eng
