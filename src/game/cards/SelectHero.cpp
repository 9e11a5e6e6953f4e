/*
 * Draws the selected card's picture at the pointer and, on a release, wipes the selection held in
 * GameManager and deactivates its own object. OnEnable takes the name from GameManager, so the
 * name must be recorded there before the object is activated.
 */
#include "game/cards/SelectHero.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/GameManager.h"
#include "game/cards/UI_CardInformation.h"

namespace lh {

void SelectHero::Start() {
  spriteRenderer.Reset(GetComponent<eng::SpriteRenderer>());
  gameObject().SetActive(false);
}

void SelectHero::OnEnable() {
  GameManager* gm = GameManager::Instance();
  if (gm && !gm->selectCardName.empty()) ShowPlantPreview(gm->selectCardName);
}

void SelectHero::ShowPlantPreview(const std::string& name) {
  cardName = name;
  // A card without a picture shows nothing; placing still works.
  if (eng::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(eng::Sprite::Load("Sprites/Card/" + name));
  // Moved before the activation, so the picture does not first appear where the last drag ended.
  FollowPointer();
  gameObject().SetActive(true);
}

void SelectHero::FollowPointer() {
  eng::Vec3 p = eng::Input::pointerWorldPosition();
  mouseWorldPos = {p.x, p.y, 0};
  transform().SetPosition(mouseWorldPos);
}

void SelectHero::Update() {
  FollowPointer();
  if (!eng::Input::GetMouseButtonUp(0)) return;
  // Without a GameManager there is no selection to clear, but the preview still hides.
  if (GameManager* gm = GameManager::Instance()) {
    gm->selectCardName.clear();
    gm->cardInformation.Reset();
  }
  gameObject().SetActive(false);
}

}  // namespace lh
