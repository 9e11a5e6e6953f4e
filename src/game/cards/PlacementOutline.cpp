/*
 * Each tick turns the held-card state and the object under the pointer into one mark and one
 * position, which Show applies to the sprite and to this object's place. The pointer layer mask
 * belongs to the shared input service, so LetSunsThrough remembers the sun bit before clearing it,
 * and OnDisable gives it back.
 */
#include "game/cards/PlacementOutline.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/GameManager.h"
#include "game/cards/HeroSwitchWeapon.h"
#include "game/cards/PlacementGrid.h"
#include "game/cards/SelectHero.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {
namespace {

bool CardHeld(GameManager* gm) {
  SelectHero* preview = gm ? gm->selectHero.Get() : nullptr;
  return preview && preview->gameObject().activeInHierarchy() && !gm->selectCardName.empty();
}

}  // namespace

void PlacementOutline::Update() {
  if (!gm_) gm_.Reset(GameManager::Instance());
  const bool held = CardHeld(gm_.Get());
  // Runs before the early return below, so the tick that finds no card held also restores the sun
  // layer.
  LetSunsThrough(held);
  if (!held) return Show(Mark::None, at_);
  // The release goes to the front-most collider under the pointer: a hero before its cell.
  eng::GameObject* target = gameObject().world().Service<eng::InputService>().hoveredObject();
  if (!target) return Show(Mark::None, at_);
  if (auto* weapons = target->GetComponent<HeroSwitchWeapon>()) {
    auto* hero = target->GetComponent<Controller_Hero>();
    PlacementGrid* cell = hero ? hero->placementGrid.Get() : nullptr;
    // A hero without a cell is outlined at its own position.
    const eng::Vec3 at = cell ? cell->transform().position() : target->transform().position();
    return Show(weapons->SelectedWeapon() ? Mark::Take : Mark::Refuse, at);
  }
  if (auto* cell = target->GetComponent<PlacementGrid>())
    return Show(cell->TakesSelectedCard() ? Mark::Take : Mark::Refuse, cell->transform().position());
  Show(Mark::None, at_);
}

void PlacementOutline::OnDisable() {
  LetSunsThrough(false);
  Show(Mark::None, at_);
}

void PlacementOutline::Show(Mark mark, eng::Vec3 at) {
  // Callers pass at_ along with None, so hiding leaves the outline where it was.
  if (mark == mark_ && at == at_) return;
  mark_ = mark;
  at_ = at;
  eng::SpriteRenderer* r = outline.Get();
  if (!r) return;
  r->SetSprite(mark == Mark::Take ? take : mark == Mark::Refuse ? refuse : nullptr);
  transform().SetPosition({at.x, at.y, transform().position().z});
}

void PlacementOutline::LetSunsThrough(bool on) {
  // The saved bit is read once per hold; a second read would see it already cleared and never
  // restore it.
  if (on == sunsLetThrough_ || sunLayer < 0) return;
  sunsLetThrough_ = on;
  auto& input = gameObject().world().Service<eng::InputService>();
  // With sunLayer 3 the bit is 8: a mask of 15 becomes 7, then 15 again.
  const int bit = 1 << sunLayer;
  if (on) {
    sunsWereReached_ = (input.pointerLayerMask & bit) != 0;
    input.pointerLayerMask &= ~bit;
  } else if (sunsWereReached_) {
    input.pointerLayerMask |= bit;
  }
}

}  // namespace lh
