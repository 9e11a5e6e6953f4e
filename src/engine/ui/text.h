#pragma once
// A UI text label (Chinese included; drawn with the render module's CJK font). Not a raycast
// target unless told.

#include <string>

#include "engine/ui/graphic.h"

namespace eng {

/// Where the text sits in its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// Horizontal (0 left .. 1 right) and vertical (0 top .. 1 bottom) placement of an anchor.
inline Vec2 AnchorFractions(TextAnchor a) {
  const int i = static_cast<int>(a);
  const int column = i % 3, row = i / 3;  // the anchors go left to right, then top to bottom
  return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

class Text : public Graphic {
 public:
  Text() : Graphic(false, Color{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}) {}
  explicit Text(std::string text) : Text() { text_ = std::move(text); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  /// Pixel height of the font.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }

  /// One line per '\n', placed in the rectangle by the alignment; no wrapping.
  void Draw(DrawList& list) const override;

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace eng
