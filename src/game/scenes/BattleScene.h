#pragma once
// The battle scene: the lawn, the card bank and the battle UI, the generators of enemies and suns,
// the pools, the preview and the shovel cursor, and the battle music.

#include <string_view>

#include "game/data/DataEnums.h"

namespace eng {
class World;
}

namespace lh {

/// The name of the wave channel's data asset (shared by the game manager and the two generators).
inline constexpr const char* kWaveChannelPath = "Events/Evnet_UpdateSunGenerateData";

/// Builds the battle into `world`. Places "Manager_Data" first if no DataManager exists yet, so
/// the scene also works when opened directly.
void BuildBattleScene(eng::World& world);

class Controller_Hero;

/// Puts a hero of `heroCard` on the cell (row, column) as a release over the free cell does
/// (nothing is paid) and, unless `weapon` is the fist, arms it as a weapon card would. nullptr
/// (logged) when there is no such cell or the cell is taken. Call it once the scene is built
/// (outside its construction), so that the hero's creation steps have run.
Controller_Hero* PlaceHero(eng::World& world, int row, int column, std::string_view heroCard,
                           WeaponType weapon = WeaponType::weapon_Melee_拳);

/// The battle for demonstrations: its panels, but no hint timer, and no bests kept.
void BuildDemonstrationBattle(eng::World& world);

/// The battle with seven heroes, one per weapon, placed on its first tick: for headless runs and
/// screenshots of fights. It has the battle's panels but no hint timer and keeps no bests.
void BuildBattleDemoScene(eng::World& world);

}  // namespace lh
