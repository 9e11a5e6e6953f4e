/*
 * Holds one non-owned bridge pointer for the whole program; AfterGrant forwards to it and does
 * nothing while it is null.
 */
#include "game/rewards/RewardAdverts.h"

namespace lh {
namespace {
RewardAdverts* g_bridge = nullptr;
}

void RewardAdverts::Install(RewardAdverts* bridge) { g_bridge = bridge; }

RewardAdverts* RewardAdverts::Installed() { return g_bridge; }

void RewardAdverts::AfterGrant(std::string_view button) {
  if (g_bridge) g_bridge->ShowRewardVideo(button);
}

}  // namespace lh
