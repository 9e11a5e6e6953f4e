#pragma once
// Every object template of the game, registered under its resource path.

namespace lh {

/// Registers the cards, heroes, enemies, the sun and "Manager_Data".
void RegisterGamePrefabs();

}  // namespace lh
