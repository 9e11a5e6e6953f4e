#pragma once
// The customer-service e-mail label: the host decides whether it shows and gives the service
// account, which the label shows as "客服邮箱：" + account + "@" + the mail domain.

#include <string>

#include "engine/core/handle.h"
#include "game/hostbridge/HostPageEntry.h"

namespace eng {
class Text;
}

namespace lh {

class EmailManager : public HostPageEntry {
 public:
  /// Where the service's mail is received: the part after the at sign (a setting of the game).
  static constexpr const char* kMailDomain = "example.com";

  /// The label that shows the address (scene data; Reset fills an empty one).
  eng::Ref<eng::Text> EmailNum;
  /// The part after the at sign (scene data).
  std::string mailDomain = kMailDomain;

  /// Sends "SetEmail" with the label's object name, the answer operation and the test value.
  void SetEmail(std::string EmailManagerName, std::string SetMethod, std::string testValue);
  /// The host's answer "setEmail": "-1" hides the label; any other value is the service account.
  void setEmail(const std::string& value);
  /// Logs the ready line "邮箱检测器已就绪" and fills an empty EmailNum with the first label
  /// below (the builder calls it when it adds the component).
  void Reset();

  void Awake() override;
  /// Every activation sends the request and disables a button on the same object.
  void OnEnable() override;
};

}  // namespace lh
