#pragma once
// What the game's font can draw, for checks of the texts a game shows.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The family of the font the game's texts are drawn in; empty when no font was found.
std::string DefaultFontFamily();
/// The code points of `text` (UTF-8) that the game's font has no glyph for; every one of them when
/// no font was found.
std::vector<char32_t> MissingGlyphs(std::string_view text);

}  // namespace eng
