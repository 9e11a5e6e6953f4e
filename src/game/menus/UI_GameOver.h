#pragma once
// The battle's panel controller. On the game-over channel it freezes the battle and shows the
// game-over panel with the waves survived and the score (and this level's bests); it offers
// restart, quit, back to the title, and the settings panel that pauses the battle and carries the
// music and effects volume sliders.
//
//   Running (time scale 1)  --GameP / hint-->  Paused (0, settings panel)  --GameX-->  Running
//   Running  --game-over channel-->  Over (0, game-over panel)
//   Paused or Over  --REgame-->  a new battle;  --GameBackMianMeun-->  the title;  --GameExit-->  quit

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class AudioSource;
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace lh {

class VoidEventChannel;

class UI_GameOver : public eng::Component {
 public:
  /// The game-over panel, hidden until the game ends.
  eng::Ref<eng::GameObject> panelGameOver;
  /// The game-over channel the enemies broadcast on.
  VoidEventChannel* eventChannel_GameOver = nullptr;
  /// Waves survived, on the game-over panel.
  eng::Ref<eng::Text> bc;
  /// The score, on the game-over panel.
  eng::Ref<eng::Text> score;
  /// The settings (pause) panel with the sliders.
  eng::Ref<eng::GameObject> settingPanel;
  /// Music volume 0..1.
  eng::Ref<eng::Slider> slider_bgm;
  /// Effects volume 0..1.
  eng::Ref<eng::Slider> slider_sfx;
  /// The battle music.
  eng::Ref<eng::AudioSource> bgm;

  /// The level whose best score and best wave the game-over panel keeps and shows ("1"); empty:
  /// none are kept (demonstration scenes).
  std::string levelName;
  /// This level's best score and best wave, on the game-over panel.
  eng::Ref<eng::Text> bestScore;
  eng::Ref<eng::Text> bestWave;

  /// The game-over channel's listener: freezes the battle and shows the panel (again on every
  /// broadcast).
  void GameOver();
  /// Restart: time scale 1, then the active scene is loaded again.
  void REgame();
  /// Quits the game.
  void GameExit();
  /// Pause: shows the settings panel, freezes the battle, stops the music.
  void GameP();
  /// Resume: hides the settings panel, time scale 1, starts the music from its beginning.
  void GameX();
  /// To the title: time scale 1, the carried-over "Manager_Data" goes (the title brings its own),
  /// then scene 0 loads.
  void GameBackMianMeun();

  void OnEnable() override;
  void OnDisable() override;
  /// Time scale 1; the sliders and the music volume from DataManager; then the slider handlers.
  void Start() override;

 private:
  void OnSfxChanged(float v);
  void OnBgmChanged(float v);
};

}  // namespace lh
