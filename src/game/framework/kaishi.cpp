/*
 * Looks up the "Manager_Data" object once at the start and hooks the button to it; each click then
 * asks its DataManager to switch the scene.
 */
#include "game/framework/kaishi.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/framework/DataManager.h"

namespace lh {

void kaishi::Start() {
  gamedatamanager.Reset(gameObject().world().Find("Manager_Data"));
  if (auto* button = GetComponent<eng::Button>()) {
    button->onClick.AddListener(*this, [this] { OnStartClicked(); });
  } else {
    eng::Log::Warning("kaishi on " + gameObject().name() + " has no button to listen to");
  }
}

void kaishi::OnStartClicked() {
  // The reference is read again at each click, so an object gone by then ends in the warning
  // below.
  eng::GameObject* go = gamedatamanager.Get();
  DataManager* data = go ? go->GetComponent<DataManager>() : nullptr;
  if (!data) {
    eng::Log::Warning("kaishi: no DataManager on \"Manager_Data\"; the start button does nothing");
    return;
  }
  data->SwitchScene();
}

}  // namespace lh
