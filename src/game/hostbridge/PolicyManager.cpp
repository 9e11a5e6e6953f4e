/*
 * Asks the host on each activation whether the privacy policy applies, hides the button on "-1",
 * and sends Policy on a press.
 */
#include "game/hostbridge/PolicyManager.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"

namespace lh {

void PolicyManager::Awake() {
  // This name has to equal the second argument sent from OnEnable, since the host answers by it.
  RegisterHostOperation("setPolicy", [this](const std::string& value) { setPolicy(value); });
}

void PolicyManager::OnEnable() {
  SetPolicy(gameObject().name(), "setPolicy", TestValue);
  if (FirstEnable) return;
  // Set even when no button is found, so a button added after the first activation stays unwired.
  FirstEnable = true;
  if (auto* button = GetComponent<eng::Button>())
    button->onClick.AddListener(*this, [this] { Policy(); });
  else
    eng::Log::Warning("PolicyManager on " + gameObject().name() + " has no button to listen to");
}

void PolicyManager::SetPolicy(std::string PolicyManagerName, std::string SetMethod, std::string testValue) {
  ShowAD("SetPolicy", std::move(PolicyManagerName), std::move(SetMethod), std::move(testValue));
}

void PolicyManager::setPolicy(const std::string& value) { HideOnNoEntry(value); }

void PolicyManager::Policy() { ShowAD("Policy"); }

void PolicyManager::Reset() { eng::Log::Info("隐私政策检测器已就绪"); }

}  // namespace lh
