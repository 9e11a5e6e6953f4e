#pragma once
// The stress battle shared by the benchmarks, built from the real scene and templates: 45 heroes
// (every cell; all five heroes, all seven weapons, their skills), 150 enemies of every kind walking
// in and replaced as they fall, with their attack ranges, bursts, effects and health bars, and 20
// suns (collected every few seconds, as a player would, and put back). Built once per program and
// warmed up until every pool has reached its size.
// Options by environment: LH_BENCH_WARMUP_FRAMES (default 18000), LH_BENCH_MUTE=1 (no sounds).

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GameManager.h"
#include "game/battle/GenerateEnemyManager.h"
#include "game/battle/GenerateSunManager.h"
#include "game/enemies/Controller_Enemy.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/framework/System_Audio_SFX.h"
#include "game/heroes/Controller_Hero.h"
#include "game/heroes/WeaponAttackRange.h"
#include "game/menus/ShowTiShi.h"
#include "game/prefabs/EnemyPrefabs.h"
#include "game/prefabs/HeroPrefabs.h"
#include "game/prefabs/Prefabs.h"
#include "game/prefabs/SunPrefab.h"
#include "game/prefabs/WeaponPrefabs.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/Scenes.h"

namespace stress {

inline constexpr int kEnemies = 150;
inline constexpr int kSuns = 20;
inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr float kSunRound = 5;     // seconds between two collections of every sun on the lawn
inline constexpr float kSweepEvery = 10;  // seconds between two sweeps of the rows
// Skills keep enemies on the lawn longer (held, guarded against), so the pools take a few
// minutes of battle to reach their sizes.
inline constexpr int kWarmUpFrames = 300 * 60;
inline constexpr int kMeasuredFrames = 60 * 60;

// LH_BENCH_WARMUP_FRAMES shortens the warm-up (for runs under a profiler).
inline int WarmUpFrames() {
  const char* env = std::getenv("LH_BENCH_WARMUP_FRAMES");
  return env && *env ? std::atoi(env) : kWarmUpFrames;
}

inline constexpr lh::WeaponType kWeapons[] = {
    lh::WeaponType::weapon_Melee_拳,        lh::WeaponType::weapon_Melee_太刀,
    lh::WeaponType::weapon_Melee_长剑,      lh::WeaponType::weapon_Melee_阔刀,
    lh::WeaponType::weapon_LongRange_火铳,  lh::WeaponType::weapon_LongRange_豌豆五眼铳,
    lh::WeaponType::weapon_LongRange_玉米炮};

// Keeps 150 enemies on the lawn: every one that went back to its pool is replaced at the right
// edge. Every 10 s it sends a skill projectile along each row from the 季沧海 heroes, so that the
// enemies held by the unkillable heroes keep falling and coming. And, as a player would, it
// collects every sun (the 白泽 heroes' too) now and then and puts 20 back: suns never go on their
// own, and one left at the front of the pool's queue would make the pool grow at every release.
class StressDriver : public eng::Component {
 public:
  std::vector<const eng::Prefab*> kinds;
  std::vector<eng::Ref<eng::GameObject>> slots;
  std::vector<int> free;
  std::vector<lh::Controller_Hero*> casters;
  const eng::Prefab* projectile = nullptr;
  float untilSweep = kSweepEvery;
  const eng::Prefab* sun = nullptr;
  eng::GameObject* sunPool = nullptr;  // the suns' pool object, parent of every copy
  std::vector<lh::Controller_Sun*> suns;
  float untilSunRound = kSunRound;

  void Update() override {
    free.clear();
    for (int i = 0; i < kEnemies; ++i) {
      eng::GameObject* go = slots[static_cast<std::size_t>(i)].Get();
      if (!go || !go->activeSelf()) free.push_back(i);
    }
    for (int i : free) Spawn(i);
    untilSweep -= eng::Time::deltaTime();
    if (untilSweep <= 0) {
      untilSweep = kSweepEvery;
      for (lh::Controller_Hero* hero : casters) {
        const eng::Vec3 p = hero->transform().position();
        if (eng::GameObject* go = lh::ObjectPoolManager::Release(projectile, {p.x + 0.5f, p.y, 0}))
          go->GetComponent<lh::WeaponAttackRange>()->SetWeaponData(hero->row, hero->heroSkillValue, hero->sortingLayer,
                                                                   hero->sortingOrder);
      }
    }
    untilSunRound -= eng::Time::deltaTime();
    if (untilSunRound <= 0) {
      untilSunRound = kSunRound;
      CollectAndPutBackSuns();
    }
  }
  void CollectAndPutBackSuns() {
    suns.clear();
    if (sunPool) sunPool->GetComponentsInChildren(suns);
    for (lh::Controller_Sun* s : suns) s->gameObject().SetActive(false);
    for (int i = 0; i < kSuns; ++i) lh::ObjectPoolManager::Release(sun, {-5 + 0.45f * static_cast<float>(i), 0.5f, 0});
  }
  void Spawn(int i) {
    const int row = i % lh::layout::kRows;
    const float x = lh::layout::kSpawnX + 0.35f * static_cast<float>((i / lh::layout::kRows) % 6);
    eng::GameObject* go = lh::ObjectPoolManager::Release(kinds[static_cast<std::size_t>(i) % kinds.size()],
                                                         {x, lh::layout::kRowY[row], 0});
    slots[static_cast<std::size_t>(i)].Reset(go);
    if (!go) return;
    auto* enemy = go->GetComponent<lh::Controller_Enemy>();
    enemy->isHaveWeaponEnemy = true;
    enemy->generateProbability_HaveWeapon = 30;
    enemy->row = row;
    enemy->SetLayer(row);
  }
};

// The frames run faster than real time, but the sound device plays in real time: left alone, the
// effects of a whole minute of battle would all sound at once. So after every 60 frames (one
// second of battle) the effects still sounding are cut, as they would have ended by then; the
// device then mixes about as many sounds as in the game. This is not part of a measured frame.
struct SoundClock {
  std::vector<eng::AudioSource*> outputs;  // the effect lists' outputs (not the music)
  int frames = 0;
  void AfterFrame() {
    if (++frames % 60) return;
    const bool counting = alloc_counter::g_on;
    alloc_counter::g_on = false;
    for (eng::AudioSource* out : outputs) {
      out->SetEnabled(false);  // stops its sounds
      out->SetEnabled(true);
    }
    alloc_counter::g_on = counting;
  }
};

struct Stress {
  std::unique_ptr<eng::World> world;
  int heroes = 0;
  SoundClock sound;
};

inline Stress& Battle() {
  static Stress s = [] {
    Stress st;
    eng::Random::Seed(99);
    st.world = std::make_unique<eng::World>();
    eng::World& w = *st.world;
    w.Service<eng::AudioService>().SetRecording(false);  // the record of plays is for tests
    w.LoadSceneNow(lh::kFirstBattleSceneIndex);
    w.Step(kDt);
    // The driver sends the enemies; the sky keeps the suns it has.
    w.FindObjectOfType<lh::GenerateEnemyManager>()->SetEnabled(false);
    w.FindObjectOfType<lh::GenerateSunManager>()->SetEnabled(false);
    w.FindObjectOfType<lh::ShowTiShi>()->SetEnabled(false);  // no hint pauses the measured minutes
    auto& driver = w.CreateGameObject("StressDriver").AddComponent<StressDriver>();
    for (lh::EnemyType kind : lh::kEnemyWeightSlotOrder)
      driver.kinds.push_back(eng::Prefabs::Load(lh::EnemyPrefabPath(kind)));
    driver.slots.resize(kEnemies);
    driver.free.reserve(kEnemies);
    driver.projectile = eng::Prefabs::Load(lh::kSkillProjectilePath);
    driver.sun = eng::Prefabs::Load(lh::kSunPrefabPath);
    driver.sunPool = w.Find(std::string("Pool: ") + driver.sun->name());
    driver.suns.reserve(256);
    for (int r = 0; r < lh::layout::kRows; ++r)
      for (int c = 0; c < lh::layout::kColumns; ++c) {
        const int n = r * lh::layout::kColumns + c;
        lh::Controller_Hero* hero = lh::PlaceHero(w, r, c, lh::kHeroCardNames[static_cast<std::size_t>(n) % 5],
                                                  kWeapons[static_cast<std::size_t>(n) % 7]);
        if (!hero) continue;
        ++st.heroes;
        hero->heroMaxHealth = 1e9f;  // they stand for the whole run
        hero->HeroHealth(1e9f);
        if (hero->heroName == "HeroCard_季沧海") driver.casters.push_back(hero);
      }
    driver.CollectAndPutBackSuns();
    // LH_BENCH_MUTE=1: no sound is played at all (to see what the sounds cost).
    if (std::getenv("LH_BENCH_MUTE"))
      if (auto* sfx = w.FindObjectOfType<lh::System_Audio_SFX>()) {
        eng::Log::SetLevel(eng::LogLevel::Error);  // every effect now warns that it has no clip
        sfx->SetSfxList({});
      }
    if (auto* sfx = w.FindObjectOfType<lh::System_Audio_SFX>())
      for (const lh::AudioDataList& list : sfx->SfxList())
        if (eng::AudioSource* out = list.audio.Get()) st.sound.outputs.push_back(out);
    for (int i = 0, n = WarmUpFrames(); i < n; ++i) {  // every pool reaches its size
      w.Step(kDt);
      st.sound.AfterFrame();
    }
    return st;
  }();
  return s;
}

}  // namespace stress
