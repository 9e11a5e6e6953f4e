// The data check's rules for heroes.csv.
#include "game/data/CardNames.h"
#include "game/data/DataCheckRules.h"

namespace lh {

// An unknown name gives a notice on column 1, the name, and not an error; the row's other values
// are not looked at here.
void CheckHeroes(const CheckedFiles& f, std::vector<CsvProblem>& out) {
  Checker c(out, f.heroes.report);
  c.Rows<HeroFile>(f.heroes.rows, "hero name", [&](std::size_t i, const HeroData& h) {
    if (!IsHeroCardName(h.name)) c.Notice(i, 1, "no hero is named '" + h.name + "'; this row is not used");
  });
}

}  // namespace lh
