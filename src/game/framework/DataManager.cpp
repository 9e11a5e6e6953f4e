/*
 * Turns two requests into engine calls: loading the `kMenuSceneIndex` scene and quitting the
 * world.
 */
#include "game/framework/DataManager.h"

#include "engine/core/scene_manager.h"
#include "game/framework/SceneList.h"

namespace lh {

void DataManager::SwitchScene() { eng::SceneManager::LoadScene(kMenuSceneIndex); }

void DataManager::ExitGame() { gameObject().world().RequestQuit(); }

}  // namespace lh
