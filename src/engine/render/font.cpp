/*
 * Finds one system font face that covers Chinese through fontconfig, opens it with SDL_ttf once
 * per pixel size, and turns UTF-8 labels into white ARGB surfaces. The search may be started early
 * on its own thread; the first Default call collects its result, or searches itself, and maps the
 * file that the sizes then open from. RenderAhead fills a store of finished surfaces by size and
 * text, which RenderWhite looks through before it rasterises. One recursive mutex serialises this
 * work between threads, and a thread that waits for the label job must not hold it.
 */
#include "engine/render/font.h"
#include "engine/render/glyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <future>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/render_types.h"
#include "engine/render/sdl_internal.h"
#include "engine/render/texture.h"

namespace eng {

struct Font::Impl {
  TTF_Font* font = nullptr;
};

// Bytes that form no sequence become U+FFFD one at a time, so bad input lengthens the result but
// never stops the decoding. For E4 B8 AD the lead byte gives 4, then 4 << 6 | 0x38 = 0x138, then
// 0x138 << 6 | 0x2D = 0x4E2D.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A length of 0 is a stray continuation byte or an impossible lead byte; the second test
    // catches a sequence cut off by the end of the text, before the loop below could read past it.
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 0x2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is given up, since the byte that broke the sequence may start a
      // character itself: E4 41 42 decodes to U+FFFD, 'A', 'B'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::optional<Font::FaceFile> Font::Locate() {
  if (!FcInit()) return std::nullopt;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  if (!pattern) return std::nullopt;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;

  std::optional<FaceFile> face;
  FcChar8* file = nullptr;
  FcLangSet* langs = nullptr;
  // FcFontMatch returns the nearest font even if none covers the language, so the match counts
  // only when its own language set holds zh-cn exactly.
  bool chinese = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                 FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual;
  if (chinese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    face = FaceFile{};
    // The string belongs to the match pattern, so it is copied before the pattern is destroyed.
    face->file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face->index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
      face->family = reinterpret_cast<const char*>(family);
  }
  FcPatternDestroy(match);
  // The game asks fontconfig once: its configuration and caches go at once, not kept to the exit
  // (where they would read as a leak to the sanitizer builds).
  FcFini();
  return face;
}

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() {
  // The fonts live in a static map and are destroyed at program exit, when SDL_ttf may already be
  // shut down; closing a font after that is invalid.
  if (impl_->font && TTF_WasInit()) TTF_CloseFont(impl_->font);
}

namespace {
/// Fonts and rendered labels are the program's; worlds on other threads draw too.
std::recursive_mutex& FontMutex() {
  // Recursive because the RenderAhead job holds it while calling Default, which locks it again.
  static std::recursive_mutex m;
  return m;
}

/// The face found, and the search still running on its own thread, if one was started.
struct FaceSearch {
  std::optional<Font::FaceFile> face;
  std::future<std::optional<Font::FaceFile>> pending;  // joined at the latest when the program ends
  // Set once Default has taken the search's outcome, found or not, so that no second search
  // starts.
  bool located = false;
};
FaceSearch& Search() {
  static FaceSearch s;
  return s;
}

/// The face's file mapped into memory once, for every size to open from (opened from the file,
/// each size reads its tables again in small reads). Kept to the end of the program; empty if
/// the file cannot be mapped (the sizes are then opened from the file).
struct MappedFace {
  const void* data = nullptr;
  std::size_t size = 0;
};
/// Labels rasterised ahead by RenderAhead, by pixel size and text (under FontMutex), and the
/// thread still making them.
struct AheadLabels {
  // The map owns its surfaces until RenderWhite hands one out or DropAhead frees them.
  std::map<std::pair<int, std::string>, SDL_Surface*> ready;
  std::future<void> job;
};
AheadLabels& Ahead() {
  static AheadLabels a;
  return a;
}

MappedFace MapFace(const std::string& file) {
  MappedFace m;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return m;
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) m = {p, static_cast<std::size_t>(st.st_size)};
  }
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  return m;
}
}  // namespace

void Font::LocateInBackground() {
  std::lock_guard lock(FontMutex());
  FaceSearch& s = Search();
  if (s.located || s.pending.valid()) return;
  // Locate takes no FontMutex, so Default can wait for this result while holding the lock.
  s.pending = std::async(std::launch::async, &Font::Locate);
}

// Returns a borrowed pointer to the one Font of this size, kept until the program ends. After a
// failure, sizes already open are still served, while a new size gets nullptr without another try
// or log line.
Font* Font::Default(int pixelSize) {
  std::lock_guard lock(FontMutex());
  static std::map<int, std::unique_ptr<Font>> fonts;
  static bool failed = false;
  static MappedFace mapped;
  FaceSearch& search = Search();
  std::optional<FaceFile>& face = search.face;
  if (pixelSize < 1) pixelSize = 1;
  if (auto it = fonts.find(pixelSize); it != fonts.end()) return it->second.get();
  if (failed) return nullptr;
  if (!search.located) {
    search.located = true;
    face = search.pending.valid() ? search.pending.get() : Locate();
    if (!face) {
      failed = true;
      Log::Error(
          "No Chinese font found through fontconfig (sans-serif:lang=zh-cn); install the package fonts-wqy-microhei");
      return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
      failed = true;
      Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
      return nullptr;
    }
    mapped = MapFace(face->file);
  }
  // SDL takes the memory size as an int, so a larger file is opened by its path instead.
  SDL_RWops* memory = mapped.data && mapped.size <= static_cast<std::size_t>(INT_MAX)
                          ? SDL_RWFromConstMem(mapped.data, static_cast<int>(mapped.size))
                          : nullptr;
  // The 1 makes SDL_ttf close the stream along with the font. The mapped bytes are not freed by
  // that, and must outlast the fonts, which go on reading glyphs from them.
  TTF_Font* f = memory ? TTF_OpenFontIndexRW(memory, 1, pixelSize, face->index)
                       : TTF_OpenFontIndex(face->file.c_str(), pixelSize, face->index);
  if (!f) {
    failed = true;
    Log::Error("Cannot open font '" + face->file + "' (face " + std::to_string(face->index) + "): " + TTF_GetError());
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->impl_->font = f;
  font->size_ = pixelSize;
  font->family_ = face->family;
  Font* raw = font.get();
  fonts.emplace(pixelSize, std::move(font));
  return raw;
}

int Font::lineHeight() const { return TTF_FontLineSkip(impl_->font); }

bool Font::HasGlyph(char32_t cp) const { return TTF_GlyphIsProvided32(impl_->font, cp) != 0; }

std::vector<char32_t> Font::MissingGlyphs(std::string_view text) const {
  std::vector<char32_t> missing;
  for (char32_t cp : DecodeUtf8(text)) {
    if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
    // U+FFFD counts as missing even if the font can draw it, because DecodeUtf8 puts it in place
    // of malformed bytes.
    if (HasGlyph(cp) && cp != 0xFFFD) continue;
    bool seen = false;
    for (char32_t m : missing) seen = seen || m == cp;
    if (!seen) missing.push_back(cp);
  }
  return missing;
}

bool Font::CheckGlyphs(std::string_view text) const {
  auto missing = MissingGlyphs(text);
  if (missing.empty()) return true;
  std::string list;
  for (char32_t cp : missing) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    if (!list.empty()) list += ' ';
    list += buf;
  }
  Log::Warning("Font '" + family_ + "' has no glyph for " + list + " in \"" + std::string(text) + "\"");
  return false;
}

Vec2 Font::Measure(std::string_view text) const {
  int widest = 0, lines = 0;
  std::size_t start = 0;
  // The <= lets the empty line after a final newline count: "ab\n" is two lines high, and an empty
  // text one.
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string line(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    int w = 0, h = 0;
    if (!line.empty() && TTF_SizeUTF8(impl_->font, line.c_str(), &w, &h) == 0 && w > widest) widest = w;
    ++lines;
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return {static_cast<float>(widest), static_cast<float>(lines * lineHeight())};
}

// Replaces any earlier set: DropAhead first waits for the previous job and frees what nobody took.
// The job ends early if no font can be opened.
void Font::RenderAhead(std::vector<std::pair<int, std::string>> labels) {
  DropAhead();
  Ahead().job = std::async(std::launch::async, [labels = std::move(labels)] {
    for (const auto& label : labels) {
      std::lock_guard lock(FontMutex());  // one label at a time: the drawing thread takes turns
      Font* font = Default(label.first);
      if (!font) return;
      auto& ready = Ahead().ready;
      if (ready.count(label)) continue;
      if (auto* s = static_cast<SDL_Surface*>(font->Rasterise(label.second))) ready.emplace(label, s);
    }
  });
}

void Font::WaitAhead() {
  // get() leaves the future invalid, so a second wait returns at once.
  if (AheadLabels& a = Ahead(); a.job.valid()) a.job.get();
}

void Font::DropAhead() {
  // Must come before the lock: the job needs FontMutex for each label, and waiting for it with the
  // mutex held would never end.
  WaitAhead();
  AheadLabels& a = Ahead();
  std::lock_guard lock(FontMutex());
  for (auto& [key, surface] : a.ready) SDL_FreeSurface(surface);
  a.ready.clear();
}

// The caller owns the returned surface, or gets nullptr on failure. A surface made ahead leaves
// the store when taken, so asking for the same label again rasterises it anew.
void* Font::RenderWhite(std::string_view text) const {
  std::lock_guard lock(FontMutex());
  std::string str(text);
  if (auto& ready = Ahead().ready; !ready.empty())
    if (auto it = ready.find({size_, str}); it != ready.end()) {
      SDL_Surface* s = it->second;
      ready.erase(it);
      return s;
    }
  return Rasterise(str);
}

// Both callers hold FontMutex. The text is white so that a colour multiplied in at drawing gives
// exactly that colour.
void* Font::Rasterise(const std::string& str) const {
  CheckGlyphs(str);
  // A wrap width of 0 breaks lines only at newlines.
  SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(impl_->font, str.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!raw) {
    Log::Error("Cannot render text \"" + str + "\": " + TTF_GetError());
    return nullptr;
  }
  if (raw->format->format == SDL_PIXELFORMAT_ARGB8888) return raw;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  // Freed before the result is checked, so a failed conversion leaves nothing behind.
  SDL_FreeSurface(raw);
  if (!argb) Log::Error("Cannot render text \"" + str + "\": " + SDL_GetError());
  return argb;
}

}  // namespace eng

namespace eng {

std::string DefaultFontFamily() {
  // Every size opens the same face, so any size would give the same family.
  Font* font = Font::Default(32);
  return font ? font->family() : std::string();
}

// Without a font every character is reported, repeats and line breaks included, unlike in
// Font::MissingGlyphs.
std::vector<char32_t> MissingGlyphs(std::string_view text) {
  if (Font* font = Font::Default(32)) return font->MissingGlyphs(text);
  std::vector<char32_t> all;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload bits: for E4, len is 3 and 0xFF >> 4 = 0x0F leaves 4.
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (std::size_t k = 1; k < len && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    all.push_back(cp);
    i += len;
  }
  return all;
}

}  // namespace eng
