// A scripted battle replays identically: the BattleDemo scene (seven heroes placed on its first
// tick) runs headless with a fixed seed through waves 1 to 3, and a hash of the final state is
// compared with the recorded one. Any change that alters the simulation shows here; when the
// change is meant, re-record: run this test, and put the hash its failure prints into
// kRecordedHash below.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/engine.h"
#include "game/autoplay/BattleStateHash.h"
#include "game/battle/GameManager.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/heroes/Controller_Hero.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr std::uint64_t kRecordedHash = 0x84a1cf0ebd1ba0ed;
constexpr std::uint64_t kSeed = 2024;

struct Outcome {
  std::uint64_t hash;
  int wave, score, enemies, heroes;
  unsigned long long frames;
};

Outcome RunBattle() {
  eng::Random::Seed(kSeed);
  eng::Random::ClearQueues();
  eng::World world;
  world.LoadSceneNow(lh::kBattleDemoSceneIndex);
  lh::GameManager* gm = nullptr;
  // Waves 1 to 3, then the hash (at most ten minutes of play).
  for (int i = 0; i < 36000; ++i) {
    world.Step(1.0f / 60.0f);
    gm = lh::GameManager::Instance();
    if (gm && (gm->currentGameLevel > 3 || gm->isGameOver)) break;
  }
  Outcome o{};
  o.frames = world.frameCount();
  o.wave = gm->currentGameLevel;
  o.score = gm->gameScore;
  o.enemies = static_cast<int>(world.FindObjectsOfType<lh::Controller_Enemy>().size());
  o.heroes = static_cast<int>(world.FindObjectsOfType<lh::Controller_Hero>().size());
  o.hash = lh::BattleStateHash(world);
  return o;
}

TEST(Determinism, ScriptedBattleMatchesTheRecordedHash) {
  lh::RegisterGamePrefabs();
  lh::RegisterGameScenes();
  const Outcome a = RunBattle();
  const Outcome b = RunBattle();
  EXPECT_EQ(a.hash, b.hash) << "two runs with the same seed differ";
  EXPECT_EQ(a.wave, 4) << "the battle did not get through wave 3";
  EXPECT_GT(a.score, 0);
  EXPECT_EQ(a.hash, kRecordedHash) << "final state hash 0x" << std::hex << a.hash << std::dec << " after " << a.frames
                                   << " frames (wave " << a.wave << ", score " << a.score << ", " << a.enemies
                                   << " enemies, " << a.heroes << " heroes); if the change to the simulation is "
                                   << "intended, set kRecordedHash in tests/e2e/determinism_test.cpp to this value";
}

}  // namespace
