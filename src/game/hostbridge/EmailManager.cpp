/*
 * Asks the host for the service account on each activation, then hides this object or writes the
 * full address into the label when setEmail arrives.
 */
#include "game/hostbridge/EmailManager.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace lh {

void EmailManager::Awake() {
  RegisterHostOperation("setEmail", [this](const std::string& value) { setEmail(value); });
}

void EmailManager::OnEnable() {
  SetEmail(gameObject().name(), "setEmail", TestValue);
  if (auto* button = GetComponent<eng::Button>()) button->SetInteractable(false);  // a label, not a button
}

void EmailManager::SetEmail(std::string EmailManagerName, std::string SetMethod, std::string testValue) {
  ShowAD("SetEmail", std::move(EmailManagerName), std::move(SetMethod), std::move(testValue));
}

void EmailManager::setEmail(const std::string& value) {
  // Stops here on "-1", so that value is not written to the label; an empty value passes and shows
  // nothing before the at sign.
  if (HideOnNoEntry(value)) return;
  if (eng::Text* label = EmailNum.Get())
    label->SetText("客服邮箱：" + value + "@" + mailDomain);
  else
    eng::Log::Warning("EmailManager on " + gameObject().name() + " has no label to show the address in");
}

void EmailManager::Reset() {
  eng::Log::Info("邮箱检测器已就绪");
  // Only an empty reference is filled, so a label chosen in the scene stays.
  if (!EmailNum) EmailNum.Reset(gameObject().GetComponentInChildren<eng::Text>(true));
}

}  // namespace lh
