/*
 * Each tick looks for Esc or a right-click and, if the card preview or the shovel is showing,
 * clears the selection in GameManager and hides the object. What counts as held is the object's
 * visibility in the hierarchy, not the selected card's name.
 */
#include "game/cards/CancelSelection.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/input/keyboard.h"
#include "game/battle/GameManager.h"
#include "game/cards/PlacementGrid.h"
#include "game/cards/RemoveHero.h"
#include "game/cards/SelectHero.h"
#include "game/cards/UI_CardInformation.h"

namespace lh {
namespace {

constexpr int kRightButton = 1;

eng::GameObject* Shown(eng::Component* c) {
  return c && c->gameObject().activeInHierarchy() ? &c->gameObject() : nullptr;
}

}  // namespace

bool CancelSelection::Holding() {
  GameManager* gm = GameManager::Instance();
  return gm && (Shown(gm->selectHero.Get()) || Shown(gm->removeHero.Get()));
}

void CancelSelection::Cancel() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Shown returns null for a missing or hidden preview, so Cancel may also be called with nothing
  // held. The shovel is checked separately below, not as an alternative.
  if (eng::GameObject* preview = Shown(gm->selectHero.Get())) {
    gm->selectCardName.clear();
    gm->cardInformation.Reset();
    // The ghost shows only in the cell under the pointer; with the preview gone, leaving that
    // cell would no longer clear it.
    if (eng::GameObject* hovered = preview->world().Service<eng::InputService>().hoveredObject())
      if (auto* cell = hovered->GetComponent<PlacementGrid>(); cell && !cell->isPlacement) cell->ClearSprite();
    preview->SetActive(false);
  }
  if (eng::GameObject* shovel = Shown(gm->removeHero.Get())) shovel->SetActive(false);
}

void CancelSelection::Update() {
  if (!keys_) {
    keys_ = &gameObject().world().Service<eng::KeyboardService>();
    pointer_ = &gameObject().world().Service<eng::InputService>();
  }
  if (!keys_->GetKeyDown(eng::Key::Escape) && !pointer_->GetMouseButtonDown(kRightButton)) return;
  if (Holding()) Cancel();
}

}  // namespace lh
