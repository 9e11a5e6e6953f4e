/*
 * Counts game time while the object is active and deactivates it once the count reaches coolDowns.
 * Both that branch and OnDisable zero the count, so an object reused early still gets its full
 * time.
 */
#include "game/heroes/Controller_VFX.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace lh {

void Controller_VFX::Awake() { _renderer = GetComponent<eng::Renderer>(); }

void Controller_VFX::Update() {
  currentCoolDowns += eng::Time::deltaTime();
  if (currentCoolDowns >= coolDowns) {
    gameObject().SetActive(false);
    currentCoolDowns = 0;
  }
}

void Controller_VFX::OnDisable() { currentCoolDowns = 0; }

void Controller_VFX::SetSorting(std::string_view sortingLayer, int sortingOrder) {
  if (!_renderer) return;
  _renderer->SetSortingLayer(sortingLayer);
  _renderer->SetSortingOrder(sortingOrder);
}

}  // namespace lh
