#pragma once
// The wave banner's entrance and exit: it pops in (a quick swell to full size) when shown and
// fades out over its last moments. Its time comes from the banner's own timer
// (DelayCancleObjectActivate), which hides it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Graphic;
}

namespace lh {

class DelayCancleObjectActivate;

class UI_BannerPop : public eng::Component {
 public:
  /// Seconds of the swell, and of the fade before the timer hides the banner.
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kFadeSeconds = 0.4f;
  /// Scale at the first frame shown.
  static constexpr float kStartScale = 0.6f;

  /// The pictures and labels that fade (the banner's own and its children's).
  std::vector<eng::Ref<eng::Graphic>> fading;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply(float scale, float alpha);

  DelayCancleObjectActivate* timer_ = nullptr;
};

}  // namespace lh
