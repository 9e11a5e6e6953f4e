#pragma once
// The card widgets of the card bank: "Prefabs/UI/Card/" + each card name.

#include "game/data/CardNames.h"

namespace lh {

/// Size of one card widget in canvas pixels.
inline constexpr float kCardWidgetWidth = 110;
inline constexpr float kCardWidgetHeight = 130;

/// Registers one card widget per card name: the card picture (selecting on press), the cost
/// label "Cost" and the inactive cooldown overlay "CoolDown" that covers the card while it drains.
void RegisterCardPrefabs();

}  // namespace lh
