/*
 * Start copies cost and cooldown from the card's table row, SelectCard records the card and its
 * cost in GameManager, and UseCard later charges that recorded cost. Selecting takes no sun, so a
 * dropped selection costs nothing.
 */
#include "game/cards/UI_CardInformation.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/battle/GameManager.h"
#include "game/cards/DelayCancleObjectActivate.h"
#include "game/cards/SelectHero.h"
#include "game/data/Card/SOData_CaedData.h"

namespace lh {

void UI_CardInformation::Awake() {
  if (eng::GameObject* overlay = image_CoolDowns.Get())
    image_DelayCancleObjectActivate.Reset(overlay->GetComponent<DelayCancleObjectActivate>());
}

void UI_CardInformation::Start() {
  if (cardData) {
    for (const CardData& row : cardData->cardDatas) {
      // The first row with the name wins; without a match, cost and cooldown keep the values they
      // had.
      if (row.name != cardName) continue;
      coolDowns = row.cd;
      costSunValue = row.costSunValue;
      break;
    }
  }
  if (DelayCancleObjectActivate* timer = image_DelayCancleObjectActivate.Get()) timer->coolDowns = coolDowns;
  if (eng::Text* label = textCoin.Get()) label->SetText(std::to_string(costSunValue));
}

void UI_CardInformation::SelectCard() {
  GameManager* gm = GameManager::Instance();
  // A balance equal to the cost is enough: 100 sun selects a card costing 100, 99 does not.
  if (!gm || gm->CurrentSunValue() < costSunValue) return;
  gm->selectCardName = cardName;
  gm->costSunValue = costSunValue;
  gm->cardInformation.Reset(this);
  // The preview reads the name on its activation, so the name is recorded first.
  if (SelectHero* preview = gm->selectHero.Get()) preview->gameObject().SetActive(true);
}

void UI_CardInformation::UseCard() {
  if (eng::GameObject* overlay = image_CoolDowns.Get()) overlay->SetActive(true);
  if (DelayCancleObjectActivate* timer = image_DelayCancleObjectActivate.Get()) timer->coolDowns = coolDowns;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->selectCardName.clear();
  gm->cardInformation.Reset();
  // Clearing the selection leaves gm->costSunValue in place for this sum: 150 sun less a cost of
  // 100 leaves 50.
  gm->CurrentSunValue(gm->CurrentSunValue() - gm->costSunValue);
}

}  // namespace lh
