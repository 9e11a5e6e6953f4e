#pragma once
// The account-deletion button: the host decides whether it shows; a press asks the host to delete
// the player's data (through ADSS).

#include <string>

#include "game/hostbridge/HostPageEntry.h"

namespace lh {

class HWZhuXiao : public HostPageEntry {
 public:
  /// Sends "SetZhuXiao" with the entry's object name, the answer operation and the test value.
  void SetZhuXiao(std::string HWZhuXiaoName, std::string SetMethod, std::string testValue);
  /// The host's answer "setZhuXiao": "-1" hides the entry; any other value leaves it shown.
  void setZhuXiao(const std::string& value);
  /// The press of every account-deletion button: ADSS::Ins()->CleanPackageData().
  static void OnZhuXiaoClick();
  /// Logs the ready line "HWZhuXiao已就绪" (the builder calls it when it adds the component).
  void Reset();

  void Awake() override;
  /// Every activation sends the request; the first one also adds the click handler.
  void OnEnable() override;

 private:
  /// Whether the click handler has been added.
  bool FirstEnable = false;
};

}  // namespace lh
