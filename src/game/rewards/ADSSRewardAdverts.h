#pragma once
// The rewards screen's adverts through the host bridge: after a paid press, the rewarded video.
// The screen has paid already, so the video carries no reward action of its own; the one stored
// before (the battle's sun) is dropped, so that this video's answer can never pay it again.

#include "game/rewards/RewardAdverts.h"

namespace lh {

class ADSSRewardAdverts : public RewardAdverts {
 public:
  void ShowRewardVideo(std::string_view button) override;
};

}  // namespace lh
