#include "game/heroes/WeaponAttack_GameTC.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/System_Audio_SFX.h"

namespace lh {

void WeaponAttack_GameTC::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject().CompareTag("Enemy")) return;
  if (auto* enemy = other.gameObject().GetComponent<Controller_Enemy>()) enemy->BeHit(99999);
  isEnabled = true;
  Wake();  // it drives from its next tick on, as it would have
}

void WeaponAttack_GameTC::Update() {
  if (!isEnabled) return Sleep();  // still until the first touch, which wakes it
  transform().Translate({2 * gameObject().world().deltaTime(), 0, 0}, eng::Space::Self);
  if (!isPlaySFX) {
    PlaySFX("Weapon", "除草机");
    isPlaySFX = true;
  }
  if (transform().position().x >= 5.0f && !gameObject().destroyPending()) gameObject().world().Destroy(&gameObject());
}

}  // namespace lh
