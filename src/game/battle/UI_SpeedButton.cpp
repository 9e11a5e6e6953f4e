/*
 * The chosen speed is kept in speed_ and handed to the world only while the button is active;
 * enabling applies it again and disabling restores one step per frame.
 */
#include "game/battle/UI_SpeedButton.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace lh {

// 1 % 3 + 1 gives 2, and 3 % 3 + 1 wraps to 1.
void UI_SpeedButton::NextSpeed() { SetSpeed(speed_ % kSpeeds + 1); }

void UI_SpeedButton::SetSpeed(int speed) {
  speed_ = std::clamp(speed, 1, kSpeeds);
  if (isActiveAndEnabled()) gameObject().world().SetStepsPerFrame(speed_);
  if (eng::Image* face = image.Get()) face->SetSprite("Sprites/Panel/Speed_" + std::to_string(speed_));
  if (eng::Text* text = label.Get()) text->SetText(std::to_string(speed_) + "×");
}

void UI_SpeedButton::OnEnable() { gameObject().world().SetStepsPerFrame(speed_); }

void UI_SpeedButton::OnDisable() { gameObject().world().SetStepsPerFrame(1); }

}  // namespace lh
