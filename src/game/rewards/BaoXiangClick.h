#pragma once
// The reward chest popup: its progress bar drains while it is open, and five seconds after it
// opened it closes itself, runs what its opener attached and goes away.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_event.h"

namespace eng {
class ClipAnimator;
class Slider;
}  // namespace eng

namespace lh {

class BaoXiangClick : public eng::Component {
 public:
  /// Seconds from opening to the chest's own close.
  static constexpr float kAutoCloseSeconds = 5;

  eng::Ref<eng::Slider> m_slider;
  /// Slider units drained per second.
  float valueReduceRate = 0.5f;
  /// Actions run on close, set on the popup.
  eng::UiEvent<> ue;
  /// Action run on close, set by the code that opens the chest.
  std::function<void()> act;

  void Start() override;
  void Update() override;
  /// Closes the chest now; its actions run once, however often it is asked.
  void CloseThis();
  /// A press on the chest: changes nothing (it closes on its own time).
  void BtnClick();

  float openSeconds() const { return noClickTime; }

 private:
  eng::Ref<eng::ClipAnimator> anim;
  float noClickTime = 0;
  bool autoClose = false;
  bool closed_ = false;
};

}  // namespace lh
