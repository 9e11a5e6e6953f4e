#pragma once
// UTF-8 <-> UTF-16, for strings that cross into Java (whose own "modified UTF-8" differs from
// UTF-8 for characters beyond U+FFFF and for NUL, so the host passes UTF-16 both ways).

#include <string>
#include <string_view>

namespace eng {

/// UTF-16 of `text`. Each malformed piece (a bad or cut sequence, an overlong form, an encoded
/// surrogate, a value past U+10FFFF) becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
/// UTF-8 of `text`; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
/// Whether `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace eng
