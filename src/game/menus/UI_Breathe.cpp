/*
 * Derives the scale from real time through a cosine: with amount 0.04 it is 1 at phase 0, 1.04 at
 * phase 0.5 and 1 again at phase 1.
 */
#include "game/menus/UI_Breathe.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace lh {

void UI_Breathe::Update() {
  constexpr double kTwoPi = 6.283185307179586;
  const double phase = gameObject().world().realtime() / (period > 0 ? period : 1.0);
  const float s = 1.0f + amount * 0.5f * static_cast<float>(1.0 - std::cos(kTwoPi * phase));
  transform().SetLocalScale({s, s, 1});
}

}  // namespace lh
