#pragma once
// The menu's volume sliders and its link button. The sliders keep the positions the scene gives
// them: the effects slider sets the effects volume and stores it, the music slider only stores
// its value (the battle's panel applies it); the link button opens the video page.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Button;
class Slider;
}  // namespace eng

namespace lh {

class UI_MainMenu : public eng::Component {
 public:
  /// Music volume 0..1.
  eng::Ref<eng::Slider> slider_bgm;
  /// Effects volume 0..1.
  eng::Ref<eng::Slider> slider_sfx;
  /// The link button.
  eng::Ref<eng::Button> sl;
  /// The video page the link button opens (set by the scene). Only a plain https address is
  /// opened; anything else is refused with a warning.
  std::string videoPageAddress;

  /// Registers the three handlers.
  void Start() override;

 private:
  void OnSfxChanged(float v);
  void OnBgmChanged(float v);
  void OnLinkClicked();
};

}  // namespace lh
