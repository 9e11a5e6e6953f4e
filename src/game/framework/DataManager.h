#pragma once
// The settings that outlive scene changes: the battle's cards and the two volumes (in memory only).

#include <string>
#include <vector>

#include "game/framework/Singleton.h"

namespace lh {

class DataManager : public PersistentSingleton<DataManager> {
 public:
  /// Card names the battle's card bank shows, in order (set by the template).
  std::vector<std::string> selectCard;
  /// Effects volume 0..1 last chosen on a slider.
  float value_SFX = 0;
  /// Music volume 0..1 last chosen on a slider.
  float value_BGM = 0;

  /// Loads the scene with build index 1.
  void SwitchScene();
  /// Quits the game.
  void ExitGame();
};

}  // namespace lh
