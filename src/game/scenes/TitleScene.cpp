/*
 * Builds the title screen from code: camera and canvas first, then the backdrop, logo, start
 * button and splash under the canvas root, and last the manager prefab. Siblings made later lie
 * over earlier ones, so the order of the calls is also the drawing order.
 */
#include "game/scenes/TitleScene.h"

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/kaishi.h"
#include "game/menus/UI_Breathe.h"
#include "game/prefabs/HostBridgePrefabs.h"
#include "game/scenes/SceneParts.h"

namespace lh {

using namespace sceneparts;

void BuildTitleScene(eng::World& world) {
  // Paired with EndConstruction below; every object of the scene, the manager prefab included, is
  // created between the two.
  world.BeginConstruction();
  MainCamera(world).SetBackgroundColor({0.56f, 0.84f, 0.97f, 1});
  eng::Camera& uiCamera = UiCamera(world);
  eng::GameObject& canvas = ButtonCanvas(world, uiCamera);
  eng::Transform& root = canvas.transform();

  BackdropImage(world, "TitleBackground", "Sprites/UI/TitleBackground", root);

  eng::GameObject& logo = UiObject(world, "Logo", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {900, 300});
  AddImage(logo, "Sprites/UI/Logo", false);
  eng::GameObject& title = world.CreateGameObject("Title", &logo.transform());
  // Anchors from {0, 0} to {1, 1} tie the text to the logo's whole rect, so it follows the logo
  // when that is moved or resized.
  title.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {});
  AddLabel(title, "草坪英雄", 110, {1, 1, 1, 1});

  eng::GameObject& start = UiObject(world, "StartButton", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -220}, {360, 116});
  AddImage(start, "Sprites/UI/Button", true);
  start.AddComponent<eng::Button>();
  start.AddComponent<kaishi>();
  start.AddComponent<UI_Breathe>();
  eng::GameObject& label = world.CreateGameObject("Text", &start.transform());
  label.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {});
  AddLabel(label, "开始游戏", 52, {1, 1, 1, 1});

  // Over everything: the splash with its consent popup (a later visit in the process hides it at once).
  BuildSplash(world, root);

  // If the prefab does not load, the scene is still completed, without it.
  if (const eng::Prefab* data = eng::Prefabs::Load("Prefabs/Manager/Manager_Data")) world.Instantiate(*data);
  world.EndConstruction();
}

}  // namespace lh
