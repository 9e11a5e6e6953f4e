/*
 * Takes the player from the entry screen to the Policy scene after a delay, and to the menu on
 * agreement.
 */
#include "game/hostbridge/VivoStart.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

namespace lh {

void VivoStart::Start() {
  // Screens with another index schedule nothing and wait for their buttons.
  if (m_index == 0) Invoke([this] { OpenPolicy(); }, kEntryDelay);
}

void VivoStart::OpenPolicy() {
  int index = eng::SceneManager::IndexOf("Policy");
  if (index < 0) {
    eng::Log::Warning("VivoStart: no scene \"Policy\" to open");
    return;
  }
  gameObject().world().RequestSceneLoad(index);
}

void VivoStart::Agree() {
  eng::Log::Info("VivoStart.Agree: loading the menu scene \"" + eng::SceneManager::NameOf(kMenuSceneIndex) +
                 "\" (build index " + std::to_string(kMenuSceneIndex) + ")");
  // The menu is loaded by a fixed index, so reordering the scenes changes what opens here, unlike
  // Policy, which is found by name.
  gameObject().world().RequestSceneLoad(kMenuSceneIndex);
}

void VivoStart::Refuse() {}

}  // namespace lh
