#include "game/menus/homeSrc.h"

#include "engine/core/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "game/framework/SceneList.h"

namespace lh {

void homeSrc::开始游戏() {
  // Counted wide: the largest stored int names a scene that does not exist, not a negative one.
  const long long next = static_cast<long long>(eng::PlayerPrefs::GetInt(kLevelKey, 0)) + 1;
  eng::SceneManager::LoadScene(LevelSceneName(next));
}

}  // namespace lh
