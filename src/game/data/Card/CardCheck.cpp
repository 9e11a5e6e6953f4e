// The data check's rules for cards.csv: each hero card needs its hero row, each weapon card its
// weapon row.
#include "game/data/CardNames.h"
#include "game/data/DataCheckRules.h"

namespace lh {

// Runs the shared duplicate and range checks over the card rows, then picks a rule by name prefix
// and searches the hero or weapon rows for the card's counterpart. A missing counterpart is
// reported only if the other file was read without errors; problems that later rules add to `out`
// do not count for this.
void CheckCards(const CheckedFiles& f, std::vector<CsvProblem>& out) {
  Checker c(out, f.cards.report);
  const CsvReport& heroes = f.heroes.report;
  const CsvReport& weapons = f.weapons.report;
  c.Rows<CardFile>(f.cards.rows, "card name", [&](std::size_t i, const CardData& d) {
    if (d.name.starts_with("HeroCard_")) {
      bool found = false;
      for (const HeroData& h : f.heroes.rows) found |= h.name == d.name;
      // Column 1 is the lookup key, so a row already reported as a duplicate gets no second error
      // here.
      if (!found && !heroes.HasErrors()) c.Error(i, 1, "card '" + d.name + "' has no hero row in " + heroes.file);
      if (!IsHeroCardName(d.name)) c.Notice(i, 1, "'" + d.name + "' is not one of the five heroes; no cell places it");
    } else if (d.name.starts_with("WeaponCard_")) {
      const WeaponCardName* wc = nullptr;
      for (const WeaponCardName& w : kWeaponCards)
        if (d.name == w.name) wc = &w;
      if (!wc) {
        c.Error(i, 1, "'" + d.name + "' is not a weapon card (太刀, 长剑, 阔刀, 火铳, 豌豆五眼铳, 玉米炮)");
        // Leaves the rule for this row only; `wc` is dereferenced below and must not be null
        // there.
        return;
      }
      bool found = false;
      for (const WeaponData& w : f.weapons.rows) found |= w.weaponType == wc->weapon;
      if (!found && !weapons.HasErrors())
        c.Error(i, 1, "card '" + d.name + "' has no " + std::string(ToString(wc->weapon)) + " row in " + weapons.file);
    } else {
      c.Notice(i, 1, "'" + d.name + "' is neither a HeroCard_ nor a WeaponCard_; nothing uses it");
    }
  });
}

}  // namespace lh
