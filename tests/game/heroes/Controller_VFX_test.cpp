// Effects hide after their time of game time, each use anew, and take the spawner's sorting.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/heroes/Controller_VFX.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Effect {
  eng::GameObject* go;
  lh::Controller_VFX* vfx;
  eng::SpriteRenderer* sprite;
};

Effect MakeEffect(eng::World& world, float coolDowns) {
  eng::GameObject& go = world.CreateGameObject("Hit");
  auto& sprite = go.AddComponent<eng::SpriteRenderer>();
  auto& vfx = go.AddComponent<lh::Controller_VFX>();
  vfx.coolDowns = coolDowns;
  return {&go, &vfx, &sprite};
}

// Frames until the effect hides itself (at most `limit`).
int FramesShown(eng::World& world, eng::GameObject& go, int limit = 1000) {
  for (int i = 1; i <= limit; ++i) {
    world.Step(kDt);
    if (!go.activeSelf()) return i;
  }
  return -1;
}

TEST(Controller_VFX, PausedTimeDoesNotCountAndEveryUseLastsFully) {
  eng::World world;
  Effect e = MakeEffect(world, 0.5f);
  world.SetTimeScale(0);
  for (int i = 0; i < 120; ++i) world.Step(kDt);
  EXPECT_TRUE(e.go->activeSelf());  // two paused seconds: still shown
  world.SetTimeScale(1);
  EXPECT_EQ(FramesShown(world, *e.go), 30);  // 30 frames of 1/60 s reach 0.5 (with float sums)
  EXPECT_EQ(e.vfx->CurrentCoolDowns(), 0);

  // Taken again after a partial use that was cut short: the full time again.
  e.go->SetActive(true);
  for (int i = 0; i < 10; ++i) world.Step(kDt);
  e.go->SetActive(false);
  e.go->SetActive(true);
  EXPECT_EQ(FramesShown(world, *e.go), 30);
}

TEST(Controller_VFX, DefaultFiveSecondsAndSorting) {
  eng::World world;
  eng::GameObject& go = world.CreateGameObject("Mark");
  auto& sprite = go.AddComponent<eng::SpriteRenderer>();
  auto& vfx = go.AddComponent<lh::Controller_VFX>();
  EXPECT_EQ(vfx.coolDowns, 5.0f);
  vfx.SetSorting("Plant_3", 4);
  EXPECT_EQ(sprite.sortingLayerName(), "Plant_3");
  EXPECT_EQ(sprite.sortingOrder(), 4);
  const int frames = FramesShown(world, go);
  EXPECT_GE(frames, 299);
  EXPECT_LE(frames, 301);
}

}  // namespace
