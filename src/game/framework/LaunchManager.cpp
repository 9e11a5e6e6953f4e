#include "game/framework/LaunchManager.h"

namespace lh {

// Nothing happens at launch yet; the field is kept for the scene that sets it.
void LaunchManager::Start() {}
void LaunchManager::Update() {}

}  // namespace lh
