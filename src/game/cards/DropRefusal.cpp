/*
 * On a left release this checks whether the card preview is still active with a card name still
 * selected, and if so counts a refusal, plays the sound and shakes the card.
 */
#include "game/cards/DropRefusal.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "game/battle/GameManager.h"
#include "game/cards/SelectHero.h"
#include "game/cards/UI_CardInformation.h"
#include "game/cards/UI_CardShake.h"
#include "game/framework/System_Audio_SFX.h"

namespace lh {

void DropRefusal::Update() {
  if (!pointer_) pointer_ = &gameObject().world().Service<eng::InputService>();
  if (!pointer_->GetMouseButtonUp(0)) return;
  GameManager* gm = GameManager::Instance();
  SelectHero* preview = gm ? gm->selectHero.Get() : nullptr;
  // An empty name means that the card was already used or let go, so there is nothing to refuse.
  if (!preview || !preview->gameObject().activeInHierarchy() || gm->selectCardName.empty()) return;
  ++refusals_;
  PlaySFX("Scelect", "拒绝");
  if (UI_CardInformation* card = gm->cardInformation.Get())
    if (auto* shake = card->GetComponent<UI_CardShake>()) shake->Shake();
}

}  // namespace lh
