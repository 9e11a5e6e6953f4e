/*
 * Adds up scaled frame time and, once the sum passes the limit, clears it before pausing through
 * GameP, whose time scale of 0 halts the count.
 */
#include "game/menus/ShowTiShi.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/menus/UI_GameOver.h"

namespace lh {

void ShowTiShi::Update() {
  DingShi += gameObject().world().deltaTime();
  if (DingShi <= kHintSeconds) return;
  DingShi = 0;  // the overshoot is dropped
  if (eng::GameObject* box = TiShiKuang.Get()) box->SetActive(true);
  if (UI_GameOver* panel = gameOver.Get()) panel->GameP();
}

}  // namespace lh
