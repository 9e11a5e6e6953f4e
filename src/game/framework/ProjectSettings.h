#pragma once
// What the game tells the engine about itself at start-up: its sorting layers, its window title
// and icon, the folder its saves live in, and where an installed copy keeps its assets.

#include <string>
#include <vector>

namespace lh {

/// The sorting layers, back to front: "Default", then per lawn row r = 0..4 "Plant_r" and
/// "Zombie_r" (so row 1 covers row 0, and the enemies of a row cover its heroes), then "Effect",
/// then "UI".
std::vector<std::string> SortingLayerNames();

/// Hands the sorting layers, the title, the icon and the folders to the engine. The program and the
/// game's test programs call it once at start-up, before any world is made.
void ApplyProjectSettings();

}  // namespace lh
