// The data check's rules for weapons.csv: declared weapons, one row each, and the reach and speed
// each weapon needs.
#include "game/data/DataCheckRules.h"

namespace lh {
namespace {

/// The weapons whose hit flies: a speed of 0 would leave it where it starts.
bool Flies(WeaponType t) {
  return t == WeaponType::weapon_Melee_长剑 || t == WeaponType::weapon_LongRange_火铳 ||
         t == WeaponType::weapon_LongRange_豌豆五眼铳 || t == WeaponType::weapon_Skill_季沧海;
}

/// The rows that are no hero's weapon, whose reach nothing reads.
bool HasNoReach(WeaponType t) { return t == WeaponType::weapon_火炮炸开 || t == WeaponType::weapon_Skill_季沧海; }

}  // namespace

void CheckWeapons(const CheckedFiles& f, std::vector<CsvProblem>& out) {
  Checker c(out, f.weapons.report);
  c.Rows<WeaponFile>(f.weapons.rows, "weaponType", [&](std::size_t i, const WeaponData& w) {
    if (!IsDeclared(w.weaponType)) {
      c.Error(i, 1,
              std::to_string(static_cast<std::int32_t>(w.weaponType)) +
                  " is not a declared WeaponType (0 to 8); no weapon uses this row");
      return;
    }
    if (w.weaponType == WeaponType::weapon_LongRange_玉米炮)
      c.Above(i, 5, "moveSpeed (the shell's flight time)", w.moveSpeed, 0);
    else if (Flies(w.weaponType))
      c.Above(i, 5, "moveSpeed", w.moveSpeed, 0);
    if (!HasNoReach(w.weaponType)) c.Above(i, 4, "attackRange (a hero's detection reach)", w.attackRange, 0);
  });
  if (f.weapons.report.HasErrors()) return;
  for (WeaponType t : kAllWeaponTypes) {
    bool found = false;
    for (const WeaponData& w : f.weapons.rows) found |= w.weaponType == t;
    if (!found) c.FileError("no row for " + std::string(ToString(t)));
  }
}

}  // namespace lh
