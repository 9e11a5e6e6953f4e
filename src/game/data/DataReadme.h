#pragma once
// The column tables of assets/data/README.md, written from the column descriptions so that the
// README says what the loader reads and the data check allows. Each table stands between a line
// "<!-- columns of cards.csv ... -->" and a line "<!-- end of columns -->"; the text around them
// is the designers' own.

#include <string>
#include <string_view>
#include <vector>

namespace lh {

/// The README with every column table written afresh. `missing` (if given) receives the files
/// whose table has no place in it.
std::string WriteColumnTables(std::string_view readme, std::vector<std::string>* missing = nullptr);

}  // namespace lh
