/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Next decodes from UTF-8 for both
 * Utf8ToUtf16, which keeps the replacement character, and IsValidUtf8, which stops at the first
 * failure. PutUtf8 encodes for Utf16ToUtf8.
 */
#include "engine/host/utf16.h"

namespace eng {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Reads one code point at `i` (advancing it); kReplacement for a malformed piece, which is
/// skipped as its first byte plus the continuation bytes that belong to it.
char32_t Next(std::string_view s, std::size_t& i, bool& ok) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  ok = true;
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = 0;
  char32_t cp = 0, min = 0;
  // Bytes 80 to C1 and F5 to FF match no range and leave len at 0, as none of them can begin a
  // well-formed sequence.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4, cp = c & 0x07, min = 0x10000;
  }
  // Moving past the lead byte before any check means a failure still advances, so the callers'
  // loops end.
  std::size_t start = i++;
  if (len == 0) {
    ok = false;
    return kReplacement;
  }
  for (int k = 1; k < len; ++k) {
    // The byte that breaks a sequence is not consumed: E2 82 41 gives one replacement for E2 82,
    // and the next call reads 41 as "A".
    if (start + k >= s.size() || (byte(start + k) >> 6) != 0x2) {
      ok = false;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(start + k) & 0x3F);
    ++i;
  }
  // E0 80 80 passes the loop but decodes to 0, below the three-byte minimum 0x800, so it is
  // refused as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ok = false;
    return kReplacement;
  }
  return cp;
}

void PutUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  bool ok = true;
  while (i < text.size()) {
    char32_t cp = Next(text, i, ok);
    if (cp < 0x10000) {
      out += static_cast<char16_t>(cp);
    } else {
      // U+1F600 leaves 0xF600: its upper bits 0x3D give D83D, its low ten bits 0x200 give DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t u = text[i];
    // A high surrogate without a low one after it uses up only itself, so the following unit is
    // still read on its own.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      PutUtf8(out, kReplacement);
    } else {
      PutUtf8(out, u);
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  bool ok = true;
  while (i < text.size()) {
    Next(text, i, ok);
    if (!ok) return false;
  }
  return true;
}

}  // namespace eng
