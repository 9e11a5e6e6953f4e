/*
 * Each tick reads the elapsed time of the timer on the same object and turns it into a scale and
 * an alpha; no time is kept here, so the animation restarts whenever that timer does.
 */
#include "game/battle/UI_BannerPop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "game/cards/DelayCancleObjectActivate.h"

namespace lh {

void UI_BannerPop::Awake() { timer_ = GetComponent<DelayCancleObjectActivate>(); }

void UI_BannerPop::OnEnable() { Apply(kStartScale, 1); }

void UI_BannerPop::Update() {
  if (!timer_) return;
  const float shown = timer_->currentCoolDowns;
  const float left = timer_->coolDowns - shown;
  // Ease out with a little overshoot, then rest at full size.
  float scale = 1;
  if (shown < kPopSeconds) {
    const float t = shown / kPopSeconds - 1;
    constexpr float kBack = 1.7f;
    // t runs from -1 to 0: at -1 the bracket is 0 (scale 0.6), at -0.5 it is 1.0875 (scale about
    // 1.035), at 0 it is 1 (full size).
    scale = kStartScale + (1 - kStartScale) * (1 + (kBack + 1) * t * t * t + kBack * t * t);
  }
  Apply(scale, std::clamp(left / kFadeSeconds, 0.0f, 1.0f));
}

void UI_BannerPop::Apply(float scale, float alpha) {
  transform().SetLocalScale({scale, scale, 1});
  for (auto& g : fading)
    if (eng::Graphic* graphic = g.Get()) {
      eng::Color c = graphic->color();
      if (c.a != alpha) {
        c.a = alpha;
        graphic->SetColor(c);
      }
    }
}

}  // namespace lh
