#pragma once
// The battle's panels on "Canvas_BUTTON": the pause button, the settings (pause) panel with the
// volume sliders, the hint box and the game-over panel, and the object that drives them
// (UI_GameOver, the hint timer ShowTiShi and the desktop pause habits).

#include <string>

namespace eng {
class AudioSource;
class Transform;
class World;
}  // namespace eng

namespace lh {

class UI_GameOver;
class VoidEventChannel;

/// Builds the panels under `canvas` (on top of what is already there) and their controller,
/// which listens to `gameOverChannel`, pauses and resumes `music`, and keeps the bests of the
/// level `levelName` (none when empty). Without `hintTimer` the battle never stops for the hint
/// (demonstration runs).
UI_GameOver& BuildBattlePanels(eng::World& world, eng::Transform& canvas, eng::AudioSource& music,
                               VoidEventChannel* gameOverChannel, const std::string& levelName, bool hintTimer = true);

}  // namespace lh
