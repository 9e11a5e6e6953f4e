/*
 * Turns Esc presses and lost window focus into GameP and GameX calls on the panel controller. No
 * pause state is kept here: Paused and Over read whether the controller's panels are active, so a
 * pause made by the hint timer counts as well.
 */
#include "game/menus/UI_DesktopPause.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/keyboard.h"
#include "engine/input/window_focus.h"
#include "game/cards/CancelSelection.h"
#include "game/menus/UI_GameOver.h"

namespace lh {

void UI_DesktopPause::Start() {
  gameObject().world().Service<eng::WindowFocusService>().onFocusChanged.AddListener(
      *this, [this](bool focused) { OnFocusChanged(focused); });
}

bool UI_DesktopPause::Paused() const {
  const UI_GameOver* ui = gameOver.Get();
  const eng::GameObject* panel = ui ? ui->settingPanel.Get() : nullptr;
  return panel && panel->activeSelf();
}

bool UI_DesktopPause::Over() const {
  const UI_GameOver* ui = gameOver.Get();
  const eng::GameObject* panel = ui ? ui->panelGameOver.Get() : nullptr;
  return panel && panel->activeSelf();
}

void UI_DesktopPause::Update() {
  UI_GameOver* ui = gameOver.Get();
  if (!ui) return;
  if (!keys_) keys_ = &gameObject().world().Service<eng::KeyboardService>();
  if (!keys_->GetKeyDown(eng::Key::Escape) || Over()) return;
  if (CancelSelection::Holding()) return;  // this Esc lets go of the held card; the next one pauses
  if (Paused()) {
    if (eng::GameObject* box = hintBox.Get()) box->SetActive(false);
    ui->GameX();
  } else {
    ui->GameP();
  }
}

void UI_DesktopPause::OnFocusChanged(bool focused) {
  UI_GameOver* ui = gameOver.Get();
  // The listener stays registered after Start, so the enabled state has to be checked here. The
  // Paused and Over checks keep a lost focus from opening the settings panel again or over a
  // finished battle.
  if (focused || !ui || !isActiveAndEnabled() || Paused() || Over()) return;
  ui->GameP();
}

}  // namespace lh
