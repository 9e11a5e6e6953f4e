/*
 * Keeps its object at the pointer, at z 0, and deactivates it when button 0 is released, setting
 * the flag that lets later activations sound.
 */
#include "game/cards/RemoveHero.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/framework/System_Audio_SFX.h"

namespace lh {

void RemoveHero::OnEnable() {
  if (!isPlaySFX) return;  // the first activation in a battle is silent
  PlaySFX("Scelect", "点击铲子");
}

void RemoveHero::Update() {
  eng::Vec3 p = eng::Input::pointerWorldPosition();
  mouseWorldPos = {p.x, p.y, 0};
  transform().SetPosition(mouseWorldPos);
  if (!eng::Input::GetMouseButtonUp(0)) return;
  gameObject().SetActive(false);
  // Stays set, so OnEnable is silent only before the first release.
  isPlaySFX = true;
}

}  // namespace lh
