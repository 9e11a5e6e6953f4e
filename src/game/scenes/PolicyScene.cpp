/*
 * Sets up a main camera with a light blue background and a canvas drawn by the UI camera, then
 * lets BuildPolicyScreen fill that canvas, all within one construction bracket.
 */
#include "game/scenes/PolicyScene.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/prefabs/HostBridgePrefabs.h"
#include "game/scenes/SceneParts.h"

namespace lh {

using namespace sceneparts;

void BuildPolicyScene(eng::World& world) {
  world.BeginConstruction();
  MainCamera(world).SetBackgroundColor({0.56f, 0.84f, 0.97f, 1});
  eng::GameObject& canvas = ButtonCanvas(world, UiCamera(world));
  BuildPolicyScreen(world, canvas.transform());
  world.EndConstruction();
}

}  // namespace lh
