#pragma once
// The bridge to the host activity for adverts and host actions, and the receiver of the host's
// reward answer "RVCallBack". One per process: Ins() finds it or makes it on a persistent object
// named "ADSS", the name the host's answers are addressed to.

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace lh {

class ADSS : public eng::Component {
 public:
  /// Alternation counter of ShowDiffrentAD, shared by the whole process: 0 or 1 between calls.
  static inline int ADTypeNum = 0;
  /// The reward action run by every "RVCallBack" answer; stays stored after it runs.
  std::function<void()> rewardCallback;

  /// The bridge in the loaded scenes, or a new one on a new persistent object "ADSS".
  static ADSS* Ins();

  void ShowCustomAd();       ///< "ShowAD_YS"
  void ShowAD_JL();          ///< "ShowAD_JL": the rewarded video; "RVCallBack" follows a reward
  void ShowRewardVideoAd();  ///< ShowAD_JL(), with whatever reward action is stored
  void ShowJlVideo();        ///< "ShowJLVideo"
  void ShowAD_Panel();       ///< "ShowAD_Panel"
  void GameExit();           ///< "GameExit"
  void CleanPackageData();   ///< "CleanPackageData"
  void StartGame();          ///< "StartGame"
  /// "ShowAD_YS" and "ShowJLVideo" by turns, counted across the process from a custom advert.
  void ShowDiffrentAD();
  /// Sends the host method `ADName` with no arguments; a failure is swallowed silently.
  void ShowAD(const std::string& ADName);
  /// The host's reward answer: runs the stored reward action, if any.
  void RVCallBack();

  void Awake() override;
};

}  // namespace lh
