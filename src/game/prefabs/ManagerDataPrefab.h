#pragma once
// The "Manager_Data" template (settings kept across scenes and the sound-effect player) and the
// music output of the menu and battle scenes.

#include <string>

namespace eng {
class AudioSource;
class GameObject;
}  // namespace eng

namespace lh {

/// Resource paths of the two music loops.
inline constexpr const char* kBattleMusic = "audio/music/battle.ogg";
inline constexpr const char* kMenuMusic = "audio/music/menu.ogg";

/// Registers "Prefabs/Manager/Manager_Data": the root "Manager_Data" with `DataManager` (the
/// chosen cards, effects volume 0.8, music volume 0.6) and `System_Audio_SFX`, whose every effect
/// list plays on an output of its own on a child object named after the list, at the effects volume.
void RegisterManagerDataPrefab();

/// Adds a music output to `go`: the clip at `clipPath` ("audio/music/battle.ogg"), looped, started
/// on activation, at `volume`. The scene's settings panel stops, restarts and sets its volume.
eng::AudioSource& AddMusic(eng::GameObject& go, const std::string& clipPath, float volume = 1.0f);

}  // namespace lh
