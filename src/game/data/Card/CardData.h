#pragma once
// One selectable card: what it costs and how long it cools down; and the card file's columns.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/DataColumns.h"

namespace lh {

struct CardData {
  /// Free label, not read by any rule.
  std::string id;
  /// The card name and lookup key ("HeroCard_天海", "WeaponCard_太刀").
  std::string name;
  /// Sun needed to use the card.
  std::int32_t costSunValue = 0;
  /// Cooldown in seconds after the card is used.
  float cd = 0;
};

/// cards.csv: one header line, then one row per card, looked up by `name`.
struct CardFile {
  using Record = CardData;
  /// The file's name in the data folder.
  static constexpr std::string_view kName = "cards.csv";
  /// Lines before the first row, skipped whatever they hold.
  static constexpr int kHeaderLines = 1;
  /// The lookup key: the first row whose key matches wins.
  static constexpr auto kKey = &CardData::name;
  /// The table's rows field, under its name in the game.
  struct Rows {
    /// The cards in file order.
    std::vector<CardData> cardDatas;
  };
  /// Where the table template finds its rows.
  static constexpr auto kRows = &Rows::cardDatas;
  static constexpr std::array kColumns{
      columns::Text("id", &CardData::id, {"free label, not read by any rule", "", ""}),
      columns::Text("name", &CardData::name,
                    {"card name: `HeroCard_天海`, `HeroCard_季沧海`, `HeroCard_宁红夜`, `HeroCard_白泽`, "
                     "`HeroCard_胡桃`, `WeaponCard_太刀`, `WeaponCard_长剑`, `WeaponCard_阔刀`, `WeaponCard_火铳`, "
                     "`WeaponCard_豌豆五眼铳`, `WeaponCard_玉米炮`",
                     "", "exact names"}),
      columns::WholeNumber(
          "costSunValue", &CardData::costSunValue, {0, limits::kSun},
          {"sun paid when the card is used (a sun is worth 25; a battle starts with 200)", "sun", "25 – 300"}),
      columns::Number("cd", &CardData::cd, {0, limits::kSeconds},
                      {"cooldown after use, counted in game time", "seconds", "5 – 30"}),
  };
};

}  // namespace lh
