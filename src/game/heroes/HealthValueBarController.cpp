/*
 * Copies the owner's bar length onto the image's y scale in one tick, then stays asleep until
 * OnEnable or HealthChanged wakes it.
 */
#include "game/heroes/HealthValueBarController.h"

#include "engine/core/game_object.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {

void HealthValueBarController::OnEnable() { Wake(); }

void HealthValueBarController::Update() {
  Sleep();  // until the owner's length changes
  switch (healthValueType) {
    case HealthValueBarType::Enemy:
      if (enemyController) currentHealthBarLenght = enemyController->healthBarLength;
      break;
    case HealthValueBarType::Hero:
      // With no owner set, the length of the previous tick stays and is applied again.
      if (heroController) currentHealthBarLenght = heroController->healthBarLength;
      break;
    case HealthValueBarType::DefensiveTower:
      break;  // no owner: the stored length stays
  }
  spriteHeight = currentHealthBarLenght;
  if (!healthImage) return;
  eng::Transform& image = healthImage->transform();
  // A length of 2.5 gives (x, 2.5, 0), with x read back from the image.
  const eng::Vec3 scale{image.localScale().x, spriteHeight, 0};
  if (!(image.localScale() == scale)) image.SetLocalScale(scale);  // a full bar stays untouched
}

}  // namespace lh
