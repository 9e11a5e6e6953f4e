#pragma once
// The game's scenes by build index and name, as the components that open them know them. The
// scene builders are registered under these in game/scenes/Scenes.cpp.

#include <string>

namespace lh {

/// The title screen with the start button and the first "Manager_Data": the scene a launch opens,
/// and the one the battle's back-to-menu button returns to.
inline constexpr int kTitleSceneIndex = 0;
inline constexpr const char* kTitleSceneName = "Start";
/// The menu (volumes, level entry), opened by the title's start button.
inline constexpr int kMenuSceneIndex = 1;
inline constexpr const char* kMenuSceneName = "Home";
/// The consent screen.
inline constexpr int kPolicySceneIndex = 2;
inline constexpr const char* kPolicySceneName = "Policy";
/// Level n (from 1) is the scene named "n" at build index kFirstLevelSceneIndex + n - 1.
inline constexpr int kFirstLevelSceneIndex = 3;

inline std::string LevelSceneName(long long level) { return std::to_string(level); }
inline int LevelSceneIndex(int level) { return kFirstLevelSceneIndex + level - 1; }

}  // namespace lh
