#pragma once
// One selectable card: what it costs and how long it cools down.

#include <cstdint>
#include <string>

namespace lh {

struct CardData {
  std::string id;
  /// The card name and lookup key ("HeroCard_天海", "WeaponCard_太刀").
  std::string name;
  /// Sun needed to use the card.
  std::int32_t costSunValue = 0;
  /// Cooldown in seconds after the card is used.
  float cd = 0;
};

}  // namespace lh
