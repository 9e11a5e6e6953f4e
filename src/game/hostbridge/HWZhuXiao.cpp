/*
 * Asks the host on each activation whether account deletion applies, hides the object on "-1", and
 * passes a press to ADSS as CleanPackageData.
 */
#include "game/hostbridge/HWZhuXiao.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/hostbridge/ADSS.h"

namespace lh {

void HWZhuXiao::Awake() {
  RegisterHostOperation("setZhuXiao", [this](const std::string& value) { setZhuXiao(value); });
}

void HWZhuXiao::OnEnable() {
  SetZhuXiao(gameObject().name(), "setZhuXiao", TestValue);
  // The request above repeats on each activation, but the listener is added once; a second one
  // would make a single press send two deletion requests.
  if (FirstEnable) return;
  // Set before the button look-up, so an object without a button warns once.
  FirstEnable = true;
  if (auto* button = GetComponent<eng::Button>())
    button->onClick.AddListener(*this, &HWZhuXiao::OnZhuXiaoClick);
  else
    eng::Log::Warning("HWZhuXiao on " + gameObject().name() + " has no button to listen to");
}

void HWZhuXiao::SetZhuXiao(std::string HWZhuXiaoName, std::string SetMethod, std::string testValue) {
  ShowAD("SetZhuXiao", std::move(HWZhuXiaoName), std::move(SetMethod), std::move(testValue));
}

void HWZhuXiao::setZhuXiao(const std::string& value) { HideOnNoEntry(value); }

void HWZhuXiao::OnZhuXiaoClick() { ADSS::Ins()->CleanPackageData(); }

void HWZhuXiao::Reset() { eng::Log::Info("HWZhuXiao已就绪"); }

}  // namespace lh
