#include "game/heroes/HealthValueBarController.h"

#include "engine/core/game_object.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {

void HealthValueBarController::Update() {
  switch (healthValueType) {
    case HealthValueBarType::Enemy:
      if (enemyController) currentHealthBarLenght = enemyController->healthBarLength;
      break;
    case HealthValueBarType::Hero:
      if (heroController) currentHealthBarLenght = heroController->healthBarLength;
      break;
    case HealthValueBarType::DefensiveTower:
      break;  // no owner: the stored length stays
  }
  spriteHeight = currentHealthBarLenght;
  if (!healthImage) return;
  eng::Transform& image = healthImage->transform();
  image.SetLocalScale({image.localScale().x, spriteHeight, 0});
}

}  // namespace lh
