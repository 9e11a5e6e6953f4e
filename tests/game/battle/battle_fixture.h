#pragma once
// A small battle world for the battle, card and hero tests: cameras, "Canvas_BUTTON" with a sun
// counter tagged "UISun", the sound player from "Manager_Data", a GameManager with the preview and
// the shovel cursor, and a pool manager for the templates a test gives.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/GameManager.h"
#include "game/cards/RemoveHero.h"
#include "game/cards/SelectHero.h"
#include "game/framework/EventChannels.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/prefabs/ManagerDataPrefab.h"

namespace test {

inline constexpr float kStep = 1.0f / 60.0f;

struct BattleWorld {
  lh::VoidEventChannel wave;  // outlives the world, whose listeners leave it on their deactivation
  eng::World world;
  eng::InputService& input = world.Service<eng::InputService>();
  lh::GameManager* gm = nullptr;
  lh::SelectHero* preview = nullptr;
  lh::RemoveHero* shovel = nullptr;
  eng::Camera* uiCamera = nullptr;
  eng::RectTransform* sunCounter = nullptr;

  /// `pools`: (template, size) registered in the enemy group of the pool manager.
  explicit BattleWorld(std::vector<std::pair<const eng::Prefab*, int>> pools = {}) {
    eng::Random::Seed(7);
    eng::Random::ClearQueues();
    lh::RegisterManagerDataPrefab();
    lh::layers::Configure(world);
    world.BeginConstruction();
    eng::GameObject& cam = world.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<eng::Camera>();
    eng::GameObject& uiCam = world.CreateGameObject("UICamera");
    uiCam.transform().SetPosition({0, 0, -10});
    uiCamera = &uiCam.AddComponent<eng::Camera>();
    uiCamera->SetUiCamera(true);
    eng::GameObject& canvas = world.CreateGameObject("Canvas_BUTTON");
    canvas.AddComponent<eng::Canvas>().SetWorldCamera(uiCamera);
    eng::GameObject& counter = world.CreateGameObject("SunCounter", &canvas.transform());
    counter.SetTag("UISun");
    sunCounter = &counter.AddComponent<eng::RectTransform>();
    sunCounter->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {100, -60}, {170, 60});  // top left of the screen

    world.Instantiate(*eng::Prefabs::Load("Prefabs/Manager/Manager_Data"));
    auto& pm = world.CreateGameObject("ObjectPoolManager").AddComponent<lh::ObjectPoolManager>();
    for (auto [prefab, size] : pools) pm.enemy.emplace_back(prefab, size);

    eng::GameObject& previewGo = world.CreateGameObject("SelectHero");
    previewGo.AddComponent<eng::SpriteRenderer>();
    preview = &previewGo.AddComponent<lh::SelectHero>();
    eng::GameObject& shovelGo = world.CreateGameObject("RemoveHero");
    shovel = &shovelGo.AddComponent<lh::RemoveHero>();
    shovelGo.SetActive(false);

    gm = &world.CreateGameObject("GameManager").AddComponent<lh::GameManager>();
    gm->selectHero.Reset(preview);
    gm->removeHero.Reset(shovel);
    gm->SetWaveChannel(&wave);
    world.EndConstruction();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kStep);
  }
  /// Frames until `seconds` of game time have passed (rounded to whole frames).
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

  eng::AudioService& audio() { return world.Service<eng::AudioService>(); }
  /// How often the effect "list/clip" was played.
  std::size_t Played(const std::string& list, const std::string& clip) {
    return audio().CountPlayed(list + "/" + clip + ".wav");
  }
};

}  // namespace test
