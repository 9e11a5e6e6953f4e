/*
 * Computes the 2D maps and scale factors that place the reference picture in an output.
 * Letterbox::Fit derives one scale and two offsets, which the point conversions then read. Window
 * art density and text raster size follow from such scales.
 */
#include "engine/render/render_types.h"

#include <algorithm>
#include <cmath>

namespace eng {

Affine2D Affine2D::Inverse() const {
  float det = Determinant();
  // A map that flattens the plane, such as a zero scale, gives the all-zero map instead of
  // infinities.
  if (std::fabs(det) < 1e-20f) return {0, 0, 0, 0, 0, 0};
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2D Affine2D::Rotation(float degrees) {
  float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Affine2D Affine2D::TRS(Vec2 position, float degrees, Vec2 scale) {
  return Translation(position) * Rotation(degrees) * Scaling(scale);
}

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
  Letterbox lb;
  // Sizes of zero or less become 1, so scale stays positive for the division in OutputToScreen.
  lb.outputWidth = outputWidth > 0 ? outputWidth : 1;
  lb.outputHeight = outputHeight > 0 ? outputHeight : 1;
  float sx = static_cast<float>(lb.outputWidth) / kReferenceWidth;
  float sy = static_cast<float>(lb.outputHeight) / kReferenceHeight;
  // The smaller ratio fits both axes: 2560 x 1080 gives min(1.33, 1) = 1 and offsetX = 320.
  lb.scale = sx < sy ? sx : sy;
  lb.offsetX = (lb.outputWidth - kReferenceWidth * lb.scale) * 0.5f;
  lb.offsetY = (lb.outputHeight - kReferenceHeight * lb.scale) * 0.5f;
  return lb;
}

Vec2 Letterbox::OutputToScreen(Vec2 output) const {
  return {(output.x - offsetX) / scale, kReferenceHeight - (output.y - offsetY) / scale};
}

Vec2 Letterbox::ScreenToOutput(Vec2 screen) const { return ScreenToOutputMap().Apply(screen); }

Affine2D Letterbox::ScreenToOutputMap() const {
  return {scale, 0, 0, -scale, offsetX, offsetY + kReferenceHeight * scale};
}

float WindowPixels::PixelsPerPoint() const {
  if (pointsWidth <= 0 || pointsHeight <= 0) return 1;
  return std::max(static_cast<float>(pixelsWidth) / pointsWidth, static_cast<float>(pixelsHeight) / pointsHeight);
}

int WindowPixels::ArtDensity() const { return PixelsPerPoint() >= 1.5f || Drawing().scale > 1.25f ? 2 : 1; }

float TextRasterScale(float letterboxScale) {
  if (!(letterboxScale > 1.0f)) return 1;
  // The small subtraction keeps exact quarters from rounding up: 1.25 stays 1.25, while 1.3
  // becomes 1.5.
  return std::min(std::ceil(letterboxScale * 4.0f - 1e-3f) / 4.0f, 8.0f);
}

int TextRasterSize(int pixelSize, float letterboxScale) {
  pixelSize = std::max(1, pixelSize);  // the font's smallest size
  const float raster = TextRasterScale(letterboxScale);
  return raster > 1 ? std::max(1, static_cast<int>(std::lround(pixelSize * raster))) : pixelSize;
}

}  // namespace eng
