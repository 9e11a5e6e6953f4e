#pragma once
// The battle scene: the lawn, the card bank and the battle UI, the generators of enemies and suns,
// the pools, the preview and the shovel cursor, and the battle music.

namespace eng {
class World;
}

namespace lh {

/// The name of the wave channel's data asset (shared by the game manager and the two generators).
inline constexpr const char* kWaveChannelPath = "Events/Evnet_UpdateSunGenerateData";

/// Builds the battle into `world`. Places "Manager_Data" first if no DataManager exists yet, so
/// the scene also works when opened directly.
void BuildBattleScene(eng::World& world);

}  // namespace lh
