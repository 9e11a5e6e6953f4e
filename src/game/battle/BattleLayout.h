#pragma once
// Where things stand on the battle lawn, in world units. The camera is 10 units tall
// (y -5..5) and 17.78 wide (x -8.89..8.89); one lawn cell is about one unit.

namespace lh::layout {

constexpr int kRows = 5;
constexpr int kColumns = 9;

/// Row 0 is the top row; each row lower is nearer the player and drawn above.
constexpr float kRowY[kRows] = {1.9f, 0.6f, -0.7f, -2.0f, -3.3f};
constexpr float kRowSpacing = 1.3f;

constexpr float kCellWidth = 1.0f;
constexpr float kCellHeight = 1.3f;
constexpr float kFirstColumnX = -5.1f;
/// Centre of the cell in column `c`.
constexpr float ColumnX(int c) { return kFirstColumnX + kCellWidth * static_cast<float>(c); }
/// Ray weapons only engage enemies at x <= 4.0. An enemy that stops at a hero of the last column
/// stands that hero's and its own half widths right of the cell's centre, and must still be within
/// reach (the enemy templates check it against their body sizes).
constexpr float kRayEngageMaxX = 4.0f;
constexpr float kLastColumnX = ColumnX(kColumns - 1);

/// Enemies appear right of where bullets vanish (5.5) and walk in.
constexpr float kSpawnX = 7.2f;
/// Row clearers wait at the lawn's left end; the game-over line stands beyond them.
constexpr float kRowClearerX = -6.25f;
constexpr float kGameOverX = -7.3f;

/// Sky suns appear in this rectangle and fall to a resting height of -1..2.
constexpr float kSunMinX = -5.4f, kSunMaxX = 3.4f;
constexpr float kSunMinY = 4.2f, kSunMaxY = 4.6f;

}  // namespace lh::layout
