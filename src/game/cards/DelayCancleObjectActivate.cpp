/*
 * Activation resets the time and the image, and each tick advances them until the object
 * deactivates itself. In UI mode with an image, the fill amount itself is the countdown; otherwise
 * currentCoolDowns decides.
 */
#include "game/cards/DelayCancleObjectActivate.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace lh {

void DelayCancleObjectActivate::Awake() {
  if (isUI) image_CoolDowns.Reset(GetComponent<eng::Image>());
}

void DelayCancleObjectActivate::OnEnable() {
  currentCoolDowns = 0;
  if (isUI)
    if (eng::Image* image = image_CoolDowns.Get()) image->SetFillAmount(1);
}

void DelayCancleObjectActivate::Start() { currentCoolDowns = 0; }

void DelayCancleObjectActivate::Update() {
  const float dt = eng::Time::deltaTime();
  currentCoolDowns += dt;
  if (!isUI) {
    if (currentCoolDowns >= coolDowns) {
      gameObject().SetActive(false);
      currentCoolDowns = 0;
    }
    return;
  }
  eng::Image* image = image_CoolDowns.Get();
  if (!image) {  // no image to drain: the plain timer decides
    if (currentCoolDowns >= coolDowns) gameObject().SetActive(false);
    return;
  }
  // A cooldown of 0 (or less) is over at once, also while paused.
  float fill = coolDowns > 0 ? image->fillAmount() - dt / coolDowns : 0.0f;
  // With a cooldown of 5 s and a frame of 0.1 s, each tick takes off 0.02, so a full image empties
  // in about 50 ticks. Changing coolDowns midway alters only the rate of what is left.
  image->SetFillAmount(fill);
  if (fill <= 0) gameObject().SetActive(false);
}

void DelayCancleObjectActivate::OnDisable() {
  currentCoolDowns = 0;
  if (isUI)
    if (eng::Image* image = image_CoolDowns.Get()) image->SetFillAmount(1);
}

}  // namespace lh
