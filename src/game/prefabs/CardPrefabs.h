#pragma once
// The card widgets of the card bank: "Prefabs/UI/Card/" + each card name.

#include <array>
#include <string_view>

namespace lh {

/// The eleven card names, hero cards first.
inline constexpr std::array<std::string_view, 11> kCardNames = {
    "HeroCard_天海",   "HeroCard_季沧海", "HeroCard_宁红夜",     "HeroCard_白泽",       "HeroCard_胡桃",
    "WeaponCard_太刀", "WeaponCard_长剑", "WeaponCard_阔刀",     "WeaponCard_火铳",     "WeaponCard_豌豆五眼铳",
    "WeaponCard_玉米炮"};

/// Size of one card widget in canvas pixels.
inline constexpr float kCardWidgetWidth = 110;
inline constexpr float kCardWidgetHeight = 130;

/// Registers one card widget per card name: the card picture (selecting on press), the cost
/// label "Cost" and the inactive cooldown overlay "CoolDown" that covers the card while it drains.
void RegisterCardPrefabs();

}  // namespace lh
