#include "game/hostbridge/SHOWREDad.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/battle/GameManager.h"
#include "game/hostbridge/ADSS.h"

namespace lh {

void SHOWREDad::GetJL() {
  ADSS* bridge = ADSS::Ins();
  eng::Ref<eng::GameObject> button(&gameObject());
  bridge->rewardCallback = [button] {
    // A reward that comes after its battle is gone (the button with it) changes nothing.
    eng::GameObject* go = button.Get();
    GameManager* gm = GameManager::Instance();
    if (!go || !gm) return;
    gm->CurrentSunValue(gm->CurrentSunValue() + kRewardSun);
    go->SetActive(false);
  };
  bridge->ShowAD_JL();
}

}  // namespace lh
