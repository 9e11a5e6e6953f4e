#pragma once
// Physics layers of the battle and which of them touch. Pointer routing ignores the matrix, so
// cells and suns are reachable by the pointer without ever making contacts.

#include <cstdint>

namespace eng {
class World;
}

namespace lh::layers {

// Layer 5 is the UI layer the cameras cull by; the battle keeps clear of it.
constexpr int kHero = 8;         ///< hero bodies (tag "Hero")
constexpr int kEnemy = 9;        ///< enemy bodies (tag "Enemy")
constexpr int kHeroAttack = 10;  ///< attack ranges, bullets, shells, bursts, skill projectiles
constexpr int kGameOver = 11;    ///< the line at the left edge (tag "GameOver")
constexpr int kRowClearer = 12;  ///< the row clearers
constexpr int kSun = 13;         ///< suns (pointer only)
constexpr int kCell = 14;        ///< lawn cells (pointer only)

constexpr std::uint32_t Mask(int layer) { return 1u << layer; }
constexpr std::uint32_t kEnemyMask = Mask(kEnemy);
constexpr std::uint32_t kHeroMask = Mask(kHero);

/// Names the layers and sets the collision matrix of `world`'s physics: attack ranges, heroes,
/// the game-over line and the row clearers touch enemies; nothing else touches anything.
void Configure(eng::World& world);

}  // namespace lh::layers
