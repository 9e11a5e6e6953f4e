/*
 * Forwards a screen's advert and account actions to the ADSS bridge, but loads the Home scene
 * itself through the world.
 */
#include "game/hostbridge/ShowAD.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/hostbridge/ADSS.h"

namespace lh {

void ShowAD::OnEnable() {
  if (isEnableShow) ADSS::Ins()->ShowCustomAd();
  // With both flags set, two requests go out in one activation, and only this one moves the shared
  // alternation counter.
  if (isDiffrentShow) ADSS::Ins()->ShowDiffrentAD();
}

void ShowAD::ShowYS() { ADSS::Ins()->ShowCustomAd(); }

void ShowAD::ShowCustomAd() { ADSS::Ins()->ShowCustomAd(); }

void ShowAD::Show_JL(std::function<void()> action) {
  ADSS* bridge = ADSS::Ins();
  // Replaces any reward stored earlier, and comes before the request so that the answer finds this
  // action. An empty action is wrapped too, so its reward does nothing.
  bridge->rewardCallback = [action = std::move(action)] {
    if (action) action();
  };
  bridge->ShowAD_JL();
}

void ShowAD::ShowJlVideo() { ADSS::Ins()->ShowJlVideo(); }

void ShowAD::首页() {
  int index = eng::SceneManager::IndexOf("Home");
  if (index < 0) {
    eng::Log::Warning("ShowAD on " + gameObject().name() + ": no scene \"Home\" to go back to");
    return;
  }
  gameObject().world().RequestSceneLoad(index);
}

void ShowAD::CleanPackageData() { ADSS::Ins()->CleanPackageData(); }

void ShowAD::ShowGame() { ADSS::Ins()->StartGame(); }

void ShowAD::AddToDesk() {}

}  // namespace lh
