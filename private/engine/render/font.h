#pragma once
// Private to the engine's rendering: the UI font, a CJK sans-serif face found through fontconfig
// (UI texts may be Chinese: "第3波"), and the cache of rendered labels the UI draws from.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
  /// Starts Locate on a thread of its own, for Default to take its answer (the window opens and
  /// the scene loads meanwhile); nothing if it was started or answered already.
  static void LocateInBackground();
  /// The game font at `pixelSize` (cached per size). nullptr if no Chinese font is installed; the
  /// error, logged once, names the package fonts-wqy-microhei.
  static Font* Default(int pixelSize);
  /// Rasterises `labels` (pixel size, text) on a thread of its own, for RenderWhite to hand out
  /// when they are first asked for (a scene's labels, made while the scene starts).
  static void RenderAhead(std::vector<std::pair<int, std::string>> labels);
  /// Waits until RenderAhead's labels are made.
  static void WaitAhead();
  /// Waits for RenderAhead's thread and frees the labels nobody asked for.
  static void DropAhead();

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
  /// The label rasterised in white on transparent (lines split at '\n'), checked for missing
  /// glyphs first; an SDL_Surface* (ARGB8888) the caller frees, or nullptr (logged).
  void* RenderWhite(std::string_view text) const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  Font();
  void* Rasterise(const std::string& text) const;
  std::unique_ptr<Impl> impl_;
  int size_ = 0;
  std::string family_;
};

}  // namespace eng
