#include "game/battle/FirstWaveBanner.h"

#include "game/battle/GameManager.h"

namespace lh {

void FirstWaveBanner::Start() {
  Invoke(
      [] {
        // Only while wave 1 has not ended already (a later wave showed its own banner).
        if (GameManager* gm = GameManager::Instance(); gm && gm->currentGameLevel == 1) gm->UpdateBC();
      },
      delay);
}

}  // namespace lh
