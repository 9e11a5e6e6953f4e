/*
 * Compares the active scene with the one remembered in Start on every tick, and calls
 * AdMore::isShow only when the answer changes.
 */
#include "game/rewards/RewardsBarOnHome.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/rewards/AdMore.h"

namespace lh {

void RewardsBarOnHome::Start() { home_ = gameObject().world().activeSceneIndex(); }

void RewardsBarOnHome::Update() {
  const bool onHome = gameObject().world().activeSceneIndex() == home_;
  if (onHome == shown_) return;
  shown_ = onHome;
  if (AdMore* screen = GetComponent<AdMore>()) screen->isShow(onHome);
}

}  // namespace lh
