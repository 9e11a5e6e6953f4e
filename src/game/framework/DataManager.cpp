#include "game/framework/DataManager.h"

#include "engine/core/scene_manager.h"

namespace lh {

void DataManager::SwitchScene() { eng::SceneManager::LoadScene(1); }

void DataManager::ExitGame() { gameObject().world().RequestQuit(); }

}  // namespace lh
