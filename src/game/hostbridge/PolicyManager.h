#pragma once
// The privacy-policy button: the host decides whether it shows; a press opens the policy through the host.

#include <string>

#include "game/hostbridge/HostPageEntry.h"

namespace lh {

class PolicyManager : public HostPageEntry {
 public:
  /// Sends "SetPolicy" with the entry's object name, the answer operation and the test value.
  void SetPolicy(std::string PolicyManagerName, std::string SetMethod, std::string testValue);
  /// The host's answer "setPolicy": "-1" hides the entry; any other value leaves it shown.
  void setPolicy(const std::string& value);
  /// The press: sends "Policy".
  void Policy();
  /// Logs the ready line "隐私政策检测器已就绪" (the builder calls it when it adds the component).
  void Reset();

  void Awake() override;
  /// Every activation sends the request; the first one also adds the click handler.
  void OnEnable() override;

 private:
  /// Whether the click handler has been added.
  bool FirstEnable = false;
};

}  // namespace lh
