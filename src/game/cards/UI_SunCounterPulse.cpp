#include "game/cards/UI_SunCounterPulse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/battle/GameManager.h"

namespace lh {
namespace {
constexpr float kPi = 3.14159265f;
}

void UI_SunCounterPulse::Update() {
  GameManager* gm = GameManager::Instance();
  if (gm) {
    if (gm != watched_) {
      gm->WatchSunValue(*this);
      watched_ = gm;
    }
    const int now = gm->CurrentSunValue();
    // The balance at the first frame tick (every first tick has run by then) is no rise.
    if (primed_ && now > last_) left_ = kSeconds;  // a rise during a pulse starts it over
    last_ = now;
    primed_ = true;
  }
  if (left_ <= 0) {
    if (gm) Sleep();  // at rest until the balance changes
    return;
  }
  left_ = std::max(0.0f, left_ - eng::Time::deltaTime());
  const float done = 1 - left_ / kSeconds;
  SetScale(1 + (kPeak - 1) * std::sin(done * kPi));
}

void UI_SunCounterPulse::OnDisable() {
  left_ = 0;
  SetScale(1);
}

void UI_SunCounterPulse::SetScale(float s) {
  if (s == scale_) return;
  scale_ = s;
  transform().SetLocalScale({s, s, 1});
}

}  // namespace lh
