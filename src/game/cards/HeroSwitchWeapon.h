#pragma once
// Receives a weapon card dropped on a hero: the hero takes the card's weapon (skin, damage and
// reach), the card is paid and cools down. 白泽 cannot change weapon.

#include <map>
#include <string>

#include "engine/core/component.h"
#include "game/data/DataEnums.h"

namespace lh {

class Controller_Hero;
class HeroAttackRaycastDetection;

class HeroSwitchWeapon : public eng::Component {
 public:
  /// The hero on this object.
  Controller_Hero* controller_Hero = nullptr;
  /// The hero's detection on this object; its reach follows the new weapon.
  HeroAttackRaycastDetection* raycastDetection = nullptr;
  /// Weapon card name → the weapon it gives; built on the first tick.
  std::map<std::string, WeaponType, std::less<>> weaponCardMapping;
  /// The pointer is over the hero.
  bool isMouseEnter = false;

  /// Applies the selected card to this hero if it is a weapon card.
  void UseCare();
  /// Whether a release over this hero now reaches it at all: the preview is shown and the hero is
  /// not 白泽. UseCare stops at once otherwise.
  bool ReceivesSelection() const;
  /// The weapon a release over this hero now gives it; nullptr when the release would change
  /// nothing (no preview, 白泽, or no weapon card selected). UseCare gives exactly this.
  const WeaponType* SelectedWeapon() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnMouseEnter() override;
  void OnMouseExit() override { isMouseEnter = false; }
};

}  // namespace lh
