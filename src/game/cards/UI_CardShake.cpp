#include "game/cards/UI_CardShake.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace lh {
namespace {
constexpr float kPi = 3.14159265f;
}

void UI_CardShake::Shake() {
  left_ = kSeconds;
  Wake();
}

void UI_CardShake::Update() {
  if (left_ <= 0) {
    Sleep();  // until the next shake
    return;
  }
  // Real time: the shake answers the player's hand, whatever the game's speed.
  left_ -= eng::Time::unscaledDeltaTime();
  if (left_ <= 0) {
    left_ = 0;
    MoveTo(0);
    return;
  }
  const float done = 1 - left_ / kSeconds;
  MoveTo(kAmplitude * (1 - done) * std::sin(done * kSwings * 2 * kPi));
}

void UI_CardShake::OnDisable() {
  left_ = 0;
  MoveTo(0);
}

void UI_CardShake::MoveTo(float offset) {
  auto* rect = GetComponent<eng::RectTransform>();
  if (!rect || offset == offset_) return;
  // Relative to where the strip put the card, so a layout pass during the shake is kept.
  eng::Vec2 at = rect->anchoredPosition();
  at.x += offset - offset_;
  rect->SetAnchoredPosition(at);
  offset_ = offset;
}

}  // namespace lh
