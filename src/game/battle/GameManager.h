#pragma once
// The battle's central record: sun balance, the selected card, the preview and the shovel, the
// wave number, the score and the game-over flag. It keeps the wave counter label current and shows
// the wave banner when a new wave starts. One per battle scene; reached through Instance().

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "game/framework/Singleton.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace lh {

class RemoveHero;
class SelectHero;
class SunValueWatcher;
class UI_CardInformation;
class VoidEventChannel;

class GameManager : public Singleton<GameManager> {
 public:
  /// Highest sun balance; every write is clamped into 0..kMaxSunValue.
  static constexpr int kMaxSunValue = 9999999;
  /// Sun at the start of a battle (set on the first tick).
  static constexpr int kStartSunValue = 200;

  /// The sun balance.
  int CurrentSunValue() const { return currentSunValue; }
  /// Stores `value` clamped into 0..9999999.
  void CurrentSunValue(int value);
  /// `watcher` is woken whenever the balance changes (it sleeps in between).
  void WatchSunValue(SunValueWatcher& watcher);

  /// Name of the selected card ("HeroCard_天海"); empty when none is selected.
  std::string selectCardName;
  /// Sun cost of the selected card, recorded at selection.
  int costSunValue = 0;
  /// The card cursor and placement preview (active from a card selection to the next release).
  eng::Ref<SelectHero> selectHero;
  /// The card-bank entry of the selected card; null when none.
  eng::Ref<UI_CardInformation> cardInformation;
  /// The shovel cursor (active while the shovel is held).
  eng::Ref<RemoveHero> removeHero;
  /// The wave number, from 1.
  int currentGameLevel = 1;
  /// The battle's score: the sum of the kills' scores.
  int gameScore = 0;
  /// Set when an enemy reaches the game-over line.
  bool isGameOver = false;

  /// Reloads the active scene by its build index (the time scale stays as it is).
  void RE();
  /// Sets the global time scale to `x` (0 freezes play, 1 is normal speed).
  void GameTime(int x);
  /// The wave channel's listener: shows the banner "第" + n + "波僵尸".
  void UpdateBC();

  // ---- scene data ---------------------------------------------------------------------------
  void SetScoreLabel(eng::Text* label);
  void SetWaveChannel(VoidEventChannel* channel) { evnet_UpdateSunGenerateData = channel; }
  /// The wave banner object (inactive until the first wave start) and its text.
  void SetWaveBanner(eng::GameObject* banner, eng::Text* text);
  /// The permanent wave counter label ("第1波").
  void SetWaveCounter(eng::Text* label);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void SetSunValue(int value);

  int currentSunValue = 0;
  std::vector<eng::Ref<SunValueWatcher>> sunWatchers_;
  eng::Ref<eng::Text> score;
  VoidEventChannel* evnet_UpdateSunGenerateData = nullptr;
  eng::Ref<eng::GameObject> bctext;
  eng::Ref<eng::Text> bc;
  eng::Ref<eng::Text> gameBC;
  /// The wave counter label and the wave last written to it.
  const eng::Text* shownCounter_ = nullptr;
  int shownGameLevel_ = 0;
};

}  // namespace lh
