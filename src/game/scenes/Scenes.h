#pragma once
// Every scene of the game, registered by build index and name.

#include "game/framework/SceneList.h"

namespace lh {

/// Build index and name of the title scene and of the first battle level.
inline constexpr int kStartSceneIndex = kTitleSceneIndex;
inline constexpr const char* kStartSceneName = kTitleSceneName;
inline constexpr int kHomeSceneIndex = kMenuSceneIndex;
inline constexpr const char* kHomeSceneName = kMenuSceneName;
inline constexpr int kFirstBattleSceneIndex = kFirstLevelSceneIndex;
inline constexpr const char* kFirstBattleSceneName = "1";

/// The battle with a few heroes already placed, for headless runs ("--scene BattleDemo").
inline constexpr int kBattleDemoSceneIndex = 980;
inline constexpr const char* kBattleDemoSceneName = "BattleDemo";
/// Registers the game's scenes: "Start" (0), "Home" (1), the levels "1", "2", ... (from 3) and
/// "BattleDemo" (980).
void RegisterGameScenes();

}  // namespace lh
