#pragma once
// What a card's tooltip says: the hero's or weapon's name, the card's cost and cooldown, its
// numbers and one line on what it does. Names and numbers come from the data tables (cards,
// heroes, weapons); the lines on what each hero's skill and each weapon does are the game's own.

#include <string>
#include <string_view>

namespace lh {

class SOData_CaedData;
class SOData_HeroData;
class SOData_WeaponData;

struct CardDescription {
  /// "天海", "太刀".
  std::string title;
  /// "费用 100  冷却 7.5秒".
  std::string price;
  /// Heroes: "生命 400  攻击 20"; weapons: "攻击 35  射程 1.2".
  std::string numbers;
  /// One line on what it does.
  std::string does;
  /// Where to drop it.
  std::string hint;
};

/// The tooltip of the card `cardName`. A card without a row in a table shows what it has (the
/// name from the card name, no numbers for the missing row).
CardDescription DescribeCard(std::string_view cardName, const SOData_CaedData& cards, const SOData_HeroData& heroes,
                             const SOData_WeaponData& weapons);

/// A number as a player reads it: "7.5", "10", "1.2" (at most two decimals, no trailing zeros).
std::string PlainNumber(float value);

}  // namespace lh
