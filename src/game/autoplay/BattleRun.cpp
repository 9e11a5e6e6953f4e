/*
 * Seeds the generator, loads the scene into a fresh world and steps it by a fixed dt, with the
 * observer looking after each step, until its stats report a game over or the time limit is
 * reached. The bot is attached before the scene loads, and each return after that detaches it
 * first.
 */
#include "game/autoplay/BattleRun.h"

#include <memory>

#include "engine/audio/audio_service.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BattleStateHash.h"

namespace lh {

BattleOutcome RunBattle(const BattleSetup& setup) {
  BattleOutcome out;
  std::unique_ptr<AutoplayBot> bot;
  if (!setup.strategy.empty()) {
    bot = AutoplayBot::Make(setup.strategy, setup.seed);
    if (!bot) return out;
  }
  // Random is static, so a seed or queue left by an earlier battle would carry over into this one.
  eng::Random::Seed(setup.seed);
  eng::Random::ClearQueues();
  eng::World world;
  world.Service<eng::AudioService>().SetRecording(false);  // the record of plays is for tests
  if (bot) bot->Attach(world);
  world.LoadSceneNow(setup.scene);
  world.Step(setup.dt);
  BattleObserver observer;
  if (!observer.Bind(world)) {
    if (bot) bot->Detach();
    return out;
  }
  out.played = true;
  observer.AfterFrame();
  while (!observer.stats().gameOver) {
    if (world.time() >= setup.maxGameSeconds) {
      out.stoppedAtLimit = true;
      break;
    }
    world.Step(setup.dt);
    observer.AfterFrame();
  }
  out.stats = observer.stats();
  out.hash = BattleStateHash(world);
  if (const auto* census = world.FindService<eng::PoolCensus>()) {
    out.pools = census->Pools();
    out.peakObjects = census->peakObjects();
  }
  if (bot) bot->Detach();
  return out;
}

}  // namespace lh
