#pragma once
// Every scene of the game, registered by build index and name.

namespace lh {

/// Build index and name of the title scene and of the first battle level.
inline constexpr int kStartSceneIndex = 0;
inline constexpr const char* kStartSceneName = "Start";
inline constexpr int kFirstBattleSceneIndex = 3;
inline constexpr const char* kFirstBattleSceneName = "1";

/// Registers "Start" (0) and the battle "1" (3).
void RegisterGameScenes();

}  // namespace lh
