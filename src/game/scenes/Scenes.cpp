#include "game/scenes/Scenes.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/SkillsDemoScene.h"
#include "game/scenes/TitleScene.h"

namespace lh {

void RegisterGameScenes() {
  eng::SceneManager::Register(kStartSceneIndex, kStartSceneName, BuildTitleScene);
  eng::SceneManager::Register(kFirstBattleSceneIndex, kFirstBattleSceneName, BuildBattleScene);
  eng::SceneManager::Register(kBattleDemoSceneIndex, kBattleDemoSceneName, BuildBattleDemoScene);
  eng::SceneManager::Register(kSkillsDemoSceneIndex, kSkillsDemoSceneName, BuildSkillsDemoScene);
}

}  // namespace lh
