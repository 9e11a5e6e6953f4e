/*
 * Reading and clearing the selection go through the current world and do nothing when it has no
 * UiSystem, while selecting an object goes to that object's own world.
 */
#include "engine/ui/ui_selection.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace eng {

GameObject* UiSelection::Current() {
  World* w = World::CurrentOrNull();
  UiSystem* ui = w ? w->FindService<UiSystem>() : nullptr;
  return ui ? ui->selection() : nullptr;
}

void UiSelection::Set(GameObject* go) {
  if (go) {
    go->world().Service<UiSystem>().SetSelection(go);
  } else if (World* w = World::CurrentOrNull()) {
    if (UiSystem* ui = w->FindService<UiSystem>()) ui->SetSelection(nullptr);
  }
}

}  // namespace eng
