/*
 * Ties each build index and scene name to the function that builds that scene, in one table whose
 * rows are handed to the scene manager in order.
 */
#include "game/scenes/Scenes.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/PolicyScene.h"
#include "game/scenes/SkillsDemoScene.h"
#include "game/scenes/TitleScene.h"

namespace lh {
namespace {

struct SceneEntry {
  int buildIndex;
  const char* name;
  eng::SceneManager::Builder builder;
};

// The build list. Each further level is one more line "n" at LevelSceneIndex(n).
const SceneEntry kScenes[] = {
    {kTitleSceneIndex, kTitleSceneName, BuildTitleScene},
    {kMenuSceneIndex, kMenuSceneName, BuildHomeScene},
    {kPolicySceneIndex, kPolicySceneName, BuildPolicyScene},
    {LevelSceneIndex(1), kFirstBattleSceneName, BuildBattleScene},
    {kBattleDemoSceneIndex, kBattleDemoSceneName, BuildBattleDemoScene},
    {kSkillsDemoSceneIndex, kSkillsDemoSceneName, BuildSkillsDemoScene},
};

}  // namespace

// Has to run before a scene is asked for by index or name; a further level stays unknown to the
// manager until it has its row in the table.
void RegisterGameScenes() {
  for (const SceneEntry& s : kScenes) eng::SceneManager::Register(s.buildIndex, s.name, s.builder);
}

}  // namespace lh
