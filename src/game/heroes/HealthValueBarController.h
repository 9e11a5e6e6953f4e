#pragma once
// The bar above a hero or an enemy: stretches the bar image to the owner's health every frame.
// The image's local y is the bar's length (5 at full health, 0 dead); its x, the thickness, is
// left as the template set it.

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

namespace lh {

class Controller_Enemy;
class Controller_Hero;

enum class HealthValueBarType : int { Enemy = 0, Hero = 1, DefensiveTower = 2 };

class HealthValueBarController : public eng::Component {
 public:
  HealthValueBarType healthValueType = HealthValueBarType::Enemy;
  Controller_Enemy* enemyController = nullptr;  // the owner, for Enemy bars (template)
  Controller_Hero* heroController = nullptr;    // the owner, for Hero bars (template)
  eng::GameObject* healthImage = nullptr;       // the bar image, a child of the owner (template)
  float currentHealthBarLenght = 0;
  float spriteHeight = 0;

  void Update() override;
};

}  // namespace lh
