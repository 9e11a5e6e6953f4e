#pragma once
// Every object template of the game, registered under its resource path.

namespace lh {

/// Registers the cards, heroes, enemies, the sun, "Manager_Data", the attack ranges, the effects and
/// the skill effects and the rewards screen.
void RegisterGamePrefabs();

}  // namespace lh
