/*
 * A lawn cell shows a ghost of the held hero card while the pointer is over it, and on a left
 * release plants the hero or, with the shovel, digs it up. isPlacement says whether the cell is
 * taken and decides which of the two can happen. Cells sleep between releases; a listener on the
 * input service wakes them, and the pointer flag set by the enter and exit events picks the cell
 * that acts.
 */
#include "game/cards/PlacementGrid.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/GameManager.h"
#include "game/cards/RemoveHero.h"
#include "game/cards/SelectHero.h"
#include "game/cards/UI_CardInformation.h"
#include "game/data/CardNames.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {
namespace {

SelectHero* ActivePreview(GameManager* gm) {
  SelectHero* preview = gm ? gm->selectHero.Get() : nullptr;
  return preview && preview->gameObject().activeInHierarchy() ? preview : nullptr;
}

bool ShovelActive(GameManager* gm) {
  RemoveHero* shovel = gm ? gm->removeHero.Get() : nullptr;
  return shovel && shovel->gameObject().activeInHierarchy();
}

}  // namespace

// The lh:: qualifier is needed: without it the name would resolve to this method and call itself
// forever.
bool PlacementGrid::IsHeroCardName(std::string_view name) { return lh::IsHeroCardName(name); }

void PlacementGrid::ClearSprite() {
  if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(nullptr);
}

void PlacementGrid::Start() {
  ClearSprite();
  if (eng::SpriteRenderer* r = spriteRenderer.Get()) {
    r->SetSortingLayer("Plant_" + std::to_string(row));
    r->SetSortingOrder(row);
  }
}

void PlacementGrid::OnEnable() {
  if (isPlaySFX) PlaySFX("Scelect", "选择英雄");
}

void PlacementGrid::OnMouseEnter() {
  GameManager* gm = GameManager::Instance();
  if (!isPlacement)
    if (SelectHero* preview = ActivePreview(gm)) {
      // Weapon cards get no ghost, as they go on a hero and not on a free cell.
      if (IsHeroCardName(gm->selectCardName))
        if (eng::SpriteRenderer* r = spriteRenderer.Get())
          if (auto* ghost = preview->GetComponent<eng::SpriteRenderer>()) r->SetSprite(ghost->sprite());
      isPlaySFX = true;
    }
  isMouseIn = true;
}

void PlacementGrid::OnMouseExit() {
  if (!isPlacement && ActivePreview(GameManager::Instance())) ClearSprite();
  isMouseIn = false;
}

void PlacementGrid::Awake() {
  input_ = &gameObject().world().Service<eng::InputService>();
  // The listener captures this, so OnDestroy must remove it before the cell goes away.
  releaseListener_ = input_->AddReleaseListener([this] { Wake(); });
}

void PlacementGrid::OnDestroy() {
  if (input_) input_->RemoveReleaseListener(releaseListener_);
}

void PlacementGrid::Update() {
  Sleep();  // until the next release
  // A tick can also come without a release, such as the first one, and then nothing may be placed.
  if (!input_->GetMouseButtonUp(0)) return;
  // Each woken cell drops its ghost, whether or not the pointer is over it.
  ClearSprite();
  if (isMouseIn) SeceltCard();
}

bool PlacementGrid::TakesSelectedCard() const {
  GameManager* gm = GameManager::Instance();
  return !isPlacement && ActivePreview(gm) && IsHeroCardName(gm->selectCardName);
}

bool PlacementGrid::TakesShovel() const { return isPlacement && ShovelActive(GameManager::Instance()); }

void PlacementGrid::SeceltCard() {
  if (TakesSelectedCard()) {
    PlacementHero(GameManager::Instance()->selectCardName);
  } else if (TakesShovel()) {
    // Inside this class the name means the method, which hides the component type RemoveHero used
    // above.
    RemoveHero();
  }
}

// A copy of the name: placing clears the selection it usually comes from.
void PlacementGrid::PlacementHero(std::string heroName) {  // NOLINT(performance-unnecessary-value-param)
  ClearSprite();
  // The cell is marked taken first; the failure branch below has to undo it.
  isPlacement = true;
  const std::string path = "Prefabs/Hero/" + heroName;
  const eng::Prefab* prefab = eng::Prefabs::Load(path);
  if (!prefab) {
    // Nothing stands here and nothing is paid: the cell stays free for the rest of the battle.
    isPlacement = false;
    eng::Log::Error("PlacementGrid row " + std::to_string(row) + ": no hero template \"" + path +
                    "\"; the cell stays free and the card is not used");
    return;
  }
  eng::Vec3 at = transform().position();
  // The hero's z is one less than the cell's: a cell at z 0 gets its hero at -1.
  at.z -= 1;
  eng::GameObject* hero = gameObject().world().Instantiate(*prefab, at, eng::Quat::Identity(), &transform());
  currentHero.Reset(hero);
  GameManager* gm = GameManager::Instance();
  // The card is used only once the hero exists, so a missing template costs the player nothing.
  if (UI_CardInformation* card = gm ? gm->cardInformation.Get() : nullptr) card->UseCard();
  auto* controller = hero->GetComponent<Controller_Hero>();
  if (!controller) {
    eng::Log::Warning("PlacementGrid: the hero template \"" + path + "\" has no Controller_Hero");
    return;
  }
  if (eng::SpriteRenderer* r = spriteRenderer.Get()) {
    // The hero takes over the cell's layer and order, which Start derived from the row; the other
    // branch builds the same values when the cell has no renderer.
    controller->SetSpineSortingLayer(r->sortingLayerName(), r->sortingOrder());
  } else {
    controller->SetSpineSortingLayer("Plant_" + std::to_string(row), row);
  }
  // The link back to the cell and the row are set after creation, so they are not yet available
  // while Instantiate runs.
  controller->placementGrid.Reset(this);
  controller->row = row;
}

void PlacementGrid::RemoveHero() {
  isPlacement = false;
  // The reference is empty if the hero is already gone; the cell is freed and the sound plays all
  // the same.
  if (eng::GameObject* hero = currentHero.Get()) hero->world().Destroy(hero);
  PlaySFX("Scelect", "铲除");
}

}  // namespace lh
