#pragma once
// The bar above a hero or an enemy: stretches the bar image to the owner's health. It sleeps
// while the health stays; its owner wakes it when the length changes.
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
  /// Whose health the bar shows (set in the template).
  HealthValueBarType healthValueType = HealthValueBarType::Enemy;
  /// The owner of an Enemy bar (set in the template).
  Controller_Enemy* enemyController = nullptr;
  /// The owner of a Hero bar (set in the template).
  Controller_Hero* heroController = nullptr;
  /// The bar's image, a child of the owner, scaled to the length (set in the template).
  eng::GameObject* healthImage = nullptr;
  /// The owner's `healthBarLength` read this frame (0 to 5).
  float currentHealthBarLenght = 0;
  /// The image's y scale: the length.
  float spriteHeight = 0;

  /// The owner's length changed: the bar follows in its next tick.
  void HealthChanged() { Wake(); }

  void OnEnable() override;
  void Update() override;
};

}  // namespace lh
