/*
 * The component sleeps until the pointer enters the hero, then waits for a left release and hands
 * over the weapon that the selected card maps to. ReceivesSelection and SelectedWeapon only answer
 * questions, so other code can ask what a release would do; UseCare makes the change using the
 * same answers.
 */
#include "game/cards/HeroSwitchWeapon.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "game/battle/GameManager.h"
#include "game/cards/SelectHero.h"
#include "game/cards/UI_CardInformation.h"
#include "game/data/CardNames.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/HeroAttackRaycastDetection.h"

namespace lh {

void HeroSwitchWeapon::Awake() {
  controller_Hero = GetComponent<Controller_Hero>();
  raycastDetection = GetComponent<HeroAttackRaycastDetection>();
}

void HeroSwitchWeapon::Start() {
  weaponCardMapping.clear();
  for (const WeaponCardName& card : kWeaponCards) weaponCardMapping.emplace(card.name, card.weapon);
}

void HeroSwitchWeapon::Update() {
  if (!isMouseEnter) {
    // Leaving the hero only clears the flag; the tick after that lands here and puts the component
    // to sleep.
    Sleep();  // until the pointer comes over the hero
    return;
  }
  if (eng::Input::GetMouseButtonUp(0)) UseCare();
}

void HeroSwitchWeapon::OnMouseEnter() {
  isMouseEnter = true;
  Wake();
}

bool HeroSwitchWeapon::ReceivesSelection() const {
  GameManager* gm = GameManager::Instance();
  SelectHero* preview = gm ? gm->selectHero.Get() : nullptr;
  if (!preview || !preview->gameObject().activeInHierarchy()) return false;
  return controller_Hero && controller_Hero->heroName != "HeroCard_白泽";
}

const WeaponType* HeroSwitchWeapon::SelectedWeapon() const {
  if (!ReceivesSelection()) return nullptr;
  // Instance() needs no check here, since ReceivesSelection is false without a GameManager.
  auto it = weaponCardMapping.find(GameManager::Instance()->selectCardName);
  return it != weaponCardMapping.end() ? &it->second : nullptr;
}

void HeroSwitchWeapon::UseCare() {
  if (!ReceivesSelection()) return;
  if (const WeaponType* weapon = SelectedWeapon()) {
    GameManager* gm = GameManager::Instance();
    controller_Hero->weapon = *weapon;
    // The weapon must be set before this call, and attack_Range is read after it, so that the
    // detection gets the new weapon's reach.
    controller_Hero->UpdateWeaponData();
    if (raycastDetection) raycastDetection->rayDistance = controller_Hero->attack_Range;
    if (UI_CardInformation* card = gm->cardInformation.Get()) card->UseCard();
  }
  // Also for a card that is not a weapon card (nothing changes then, nothing is paid).
  PlaySFX("Scelect", "获得武器");
}

}  // namespace lh
