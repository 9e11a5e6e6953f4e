#pragma once
// Private to the engine's rendering: the UI font, a CJK sans-serif face found through fontconfig
// (UI texts may be Chinese: "第3波"), and the cache of rendered labels the UI draws from.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Texture;

/// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

class Font {
 public:
  struct FaceFile {
    std::string file;
    int index = 0;
    std::string family;
  };
  /// Asks fontconfig for "sans-serif:lang=zh-cn": the file and face index of the match, if it
  /// covers Chinese. Nothing otherwise (the caller reports it).
  static std::optional<FaceFile> Locate();
  /// The game font at `pixelSize` (cached per size). nullptr if no Chinese font is installed; the
  /// error, logged once, names the package fonts-wqy-microhei.
  static Font* Default(int pixelSize);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return size_; }
  const std::string& family() const { return family_; }
  /// Distance between two baselines, in pixels.
  int lineHeight() const;
  bool HasGlyph(char32_t codePoint) const;
  /// Code points of `text` that the font has no glyph for (line breaks and tabs are not drawn
  /// and never count), each once, in order of appearance.
  std::vector<char32_t> MissingGlyphs(std::string_view text) const;
  /// Whether every code point of `text` has a glyph; if not, logs a warning listing the missing
  /// code points (U+XXXX) and the text.
  bool CheckGlyphs(std::string_view text) const;
  /// Size in pixels of the rendered label (lines split at '\n').
  Vec2 Measure(std::string_view text) const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  Font();
  std::unique_ptr<Impl> impl_;
  int size_ = 0;
  std::string family_;
};

/// Rendered labels keyed by (text, pixel size, colour), least recently used dropped beyond a few
/// hundred. A label in use stays valid while someone holds its texture.
class TextCache {
 public:
  /// The label texture (nullptr for an empty text or with no font). A new label is checked for
  /// missing glyphs (warning as Font::CheckGlyphs).
  static std::shared_ptr<Texture> Get(std::string_view text, int pixelSize, Color color);
  static std::size_t size();
  static void Clear();
  static constexpr std::size_t kCapacity = 512;
};

}  // namespace eng
