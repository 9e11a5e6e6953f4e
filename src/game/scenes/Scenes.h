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
/// The battle set up to show every skill within seconds ("--scene SkillsDemo").
inline constexpr int kSkillsDemoSceneIndex = 981;
inline constexpr const char* kSkillsDemoSceneName = "SkillsDemo";
/// Registers the game's scenes: "Start" (0), "Home" (1), "Policy" (2), the levels "1", "2", ... (from 3),
/// "BattleDemo" (980) and "SkillsDemo" (981).
void RegisterGameScenes();

}  // namespace lh
