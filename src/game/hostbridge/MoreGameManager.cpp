/*
 * Asks the host on each activation whether more games are offered, hides the button on "-1", and
 * sends MoreGame when it is pressed.
 */
#include "game/hostbridge/MoreGameManager.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace lh {

void MoreGameManager::Awake() {
  RegisterHostOperation("setMoreGame", [this](const std::string& value) { setMoreGame(value); });
}

void MoreGameManager::OnEnable() {
  // Passes the object's current name and the operation registered in Awake, which together address
  // the host's answer.
  SetMoreGame(gameObject().name(), "setMoreGame", TestValue);
  // Later activations stop here; adding the listener again would make one press send MoreGame
  // twice.
  if (FirstEnable) return;
  FirstEnable = true;
  if (auto* button = GetComponent<eng::Button>())
    button->onClick.AddListener(*this, [this] { MoreGame(); });
  else
    eng::Log::Warning("MoreGameManager on " + gameObject().name() + " has no button to listen to");
}

void MoreGameManager::SetMoreGame(std::string MoreGameManagerName, std::string SetMethod, std::string testValue) {
  ShowAD("SetMoreGame", std::move(MoreGameManagerName), std::move(SetMethod), std::move(testValue));
}

void MoreGameManager::setMoreGame(const std::string& value) { HideOnNoEntry(value); }

void MoreGameManager::MoreGame() { ShowAD("MoreGame"); }

void MoreGameManager::Reset() { eng::Log::Info("更多精彩检测器已就绪"); }

}  // namespace lh
