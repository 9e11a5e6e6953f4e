#pragma once
// The game's cards by name: the names tie the card table, the card widgets, the card pictures,
// the hero templates and the weapon a weapon card gives.

#include <array>
#include <string_view>

#include "game/data/DataEnums.h"

namespace lh {

/// The five hero cards; each is also the hero's `heroName` and its template's name.
inline constexpr std::array<std::string_view, 5> kHeroCardNames = {"HeroCard_天海", "HeroCard_季沧海",
                                                                   "HeroCard_宁红夜", "HeroCard_白泽", "HeroCard_胡桃"};

struct WeaponCardName {
  /// The card name ("WeaponCard_太刀").
  std::string_view name;
  /// The weapon the card gives.
  WeaponType weapon;
};
/// Every weapon card and the weapon it gives; there is none for the fist.
inline constexpr std::array<WeaponCardName, 6> kWeaponCards = {{
    {"WeaponCard_太刀", WeaponType::weapon_Melee_太刀},
    {"WeaponCard_长剑", WeaponType::weapon_Melee_长剑},
    {"WeaponCard_阔刀", WeaponType::weapon_Melee_阔刀},
    {"WeaponCard_火铳", WeaponType::weapon_LongRange_火铳},
    {"WeaponCard_豌豆五眼铳", WeaponType::weapon_LongRange_豌豆五眼铳},
    {"WeaponCard_玉米炮", WeaponType::weapon_LongRange_玉米炮},
}};

/// The eleven card names, hero cards first, in the order above.
inline constexpr std::array<std::string_view, 11> kCardNames = [] {
  std::array<std::string_view, 11> all{};
  std::size_t i = 0;
  for (std::string_view h : kHeroCardNames) all[i++] = h;
  for (const WeaponCardName& w : kWeaponCards) all[i++] = w.name;
  return all;
}();

constexpr bool IsHeroCardName(std::string_view name) {
  for (std::string_view h : kHeroCardNames)
    if (h == name) return true;
  return false;
}

}  // namespace lh
