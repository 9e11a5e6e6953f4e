#pragma once
// The more-games button: the host decides whether it shows; a press asks the host for more games.

#include <string>

#include "game/hostbridge/HostPageEntry.h"

namespace lh {

class MoreGameManager : public HostPageEntry {
 public:
  /// Sends "SetMoreGame" with the entry's object name, the answer operation and the test value.
  void SetMoreGame(std::string MoreGameManagerName, std::string SetMethod, std::string testValue);
  /// The host's answer "setMoreGame": "-1" hides the entry; any other value leaves it shown.
  void setMoreGame(const std::string& value);
  /// The press: sends "MoreGame".
  void MoreGame();
  /// Logs the ready line "更多精彩检测器已就绪" (the builder calls it when it adds the component).
  void Reset();

  void Awake() override;
  /// Every activation sends the request; the first one also adds the click handler.
  void OnEnable() override;

 private:
  /// Whether the click handler has been added.
  bool FirstEnable = false;
};

}  // namespace lh
