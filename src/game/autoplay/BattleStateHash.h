#pragma once
// A fingerprint of a battle's state: the frame, the wave, score, sun and game-over flag, every
// enemy (kind, row, state, blade, health, place), every hero (name, state, health) and the number
// of attack ranges. Two battles that played alike have the same hash; the determinism test, the
// replays and the fast-forward test compare them.

#include <cstdint>
#include <string>

namespace eng {
class World;
}

namespace lh {

/// The hash of the battle in `world` now (of the frame count alone when no battle runs).
std::uint64_t BattleStateHash(eng::World& world);

/// "0x" and sixteen hex digits.
std::string FormatHash(std::uint64_t hash);

}  // namespace lh
