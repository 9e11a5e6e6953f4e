/*
 * Clears the bridge's stored reward callback before asking it for the rewarded video.
 */
#include "game/rewards/ADSSRewardAdverts.h"

#include "game/hostbridge/ADSS.h"

namespace lh {

void ADSSRewardAdverts::ShowRewardVideo(std::string_view) {
  ADSS* bridge = ADSS::Ins();
  bridge->rewardCallback = nullptr;
  bridge->ShowAD_JL();
}

}  // namespace lh
