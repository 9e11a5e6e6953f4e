#pragma once
// A screen's advert requests: on every activation of its panel a custom advert and/or the
// alternating advert, and operations for its buttons (rewarded video, back home, account data
// deletion, start game). Unrelated to the bridge's own ADSS::ShowAD.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}

namespace lh {

class ShowAD : public eng::Component {
 public:
  // ---- scene data, in this order ----
  /// On activation, request a custom advert.
  bool isEnableShow = false;
  /// No behaviour.
  bool isJlShow = false;
  /// On activation, request the alternating advert (after the custom one when both are set).
  bool isDiffrentShow = false;
  /// No behaviour.
  bool isAddTodesk = false;
  /// No behaviour.
  eng::Ref<eng::GameObject> playGo;

  void OnEnable() override;

  void ShowYS();
  void ShowCustomAd();
  /// The rewarded video; `action` runs on each reward the host reports.
  void Show_JL(std::function<void()> action);
  void ShowJlVideo();
  /// Loads the scene "Home".
  void 首页();
  void CleanPackageData();
  void ShowGame();
  /// Does nothing.
  void AddToDesk();
};

}  // namespace lh
