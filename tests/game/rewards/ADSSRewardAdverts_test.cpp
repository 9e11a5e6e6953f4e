// The rewards screen's adverts through the host bridge: a paid press brings the rewarded video,
// whose answer pays nothing more, not even a reward action stored before by another screen.
#include <gtest/gtest.h>

#include "game/hostbridge/hostbridge_fixture.h"
#include "game/rewards/ADSSRewardAdverts.h"

namespace {

TEST(ADSSRewardAdverts, APaidPressAsksForTheVideoAndItsAnswerRerunsNoStoredReward) {
  test::HostBridgeWorld w;
  test::PayRewards(w.host);
  int battleSun = 0;
  lh::ADSS::Ins()->rewardCallback = [&] { battleSun += 500; };  // the battle's video, stored earlier
  lh::ADSSRewardAdverts adverts;
  adverts.ShowRewardVideo("金币激励");
  EXPECT_EQ(w.host.Methods(), std::vector<std::string>{"ShowAD_JL"});
  w.Step(2);  // the host's answer "RVCallBack" arrives
  EXPECT_EQ(battleSun, 0);
  EXPECT_FALSE(lh::ADSS::Ins()->rewardCallback);
}

}  // namespace
