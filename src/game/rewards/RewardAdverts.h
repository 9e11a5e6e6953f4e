#pragma once
// Where the rewards screen meets the advert bridge. Its video and incentive buttons pay on the
// press itself; the advert that goes with such a button is asked for afterwards through the
// bridge installed here, and no grant ever waits for it. With no bridge installed nothing is asked.

#include <string_view>

namespace lh {

class RewardAdverts {
 public:
  virtual ~RewardAdverts() = default;
  /// The button named `button` ("金币激励", "体力激励", "视频体力", "双倍领取") has just paid.
  virtual void ShowRewardVideo(std::string_view button) = 0;

  /// Installs `bridge` (nullptr: none). The caller keeps ownership.
  static void Install(RewardAdverts* bridge);
  static RewardAdverts* Installed();
  /// Passes a paid press to the installed bridge, if any.
  static void AfterGrant(std::string_view button);
};

}  // namespace lh
