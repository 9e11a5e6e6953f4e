// The enemy's lives in the pool (speeds, entry sound, blades), its fights with heroes of its row,
// the hits it takes and the score, staggering, death and the game-over line.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/enemies/enemy_fixture.h"

namespace {

using lh::EnemyType;
using lh::EnemyWeapon;
using lh::State_Easy;
using test::EnemyRig;

constexpr eng::Vec3 kRight{3, 0, 0};  // row 2 of the test lawn stands at y = 0

// Spawned away from everything (a life's entry step sets it walking, dropping any earlier
// contact), then put where it touches what stands at `at`.
lh::Controller_Enemy& SpawnAt(EnemyRig& rig, EnemyType kind, eng::Vec3 at, bool armed = false, float chance = 0) {
  lh::Controller_Enemy& e = rig.Spawn(kind, 2, kRight, armed, chance);
  rig.b.Step();
  e.transform().SetPosition(at);
  rig.b.Step();
  return e;
}

TEST(Controller_Enemy, FirstLifeWalksAtThreeTimesBaseLaterLivesAtBase) {
  EnemyRig rig;
  EXPECT_EQ(rig.b.audio().Played().size(), 0u);  // the activation inside the pool's creation is silent
  eng::Random::QueueInts({19});                  // no entry sound
  eng::Random::QueueFloats({0.02f, 0.03f});      // first tick's draw, then the entry step's
  lh::Controller_Enemy& e = rig.Spawn(EnemyType::普通僵尸, 2, kRight);
  rig.b.Step();
  // Base 0.1 (a tenth of the row's speed): first tick 2 × base + draw, entry step + base + draw.
  EXPECT_NEAR(e.enemyMoveSpeed, 0.35f, 1e-6f);
  EXPECT_NEAR(e.enemyInitiaSpeed, 0.35f, 1e-6f);
  EXPECT_NEAR(e.transform().position().x, 3 - 0.35f / 60, 1e-5f);  // prepared before it walks
  EXPECT_EQ(e.state, State_Easy::Walk);
  EXPECT_EQ(EnemyRig::Playing(e), "MOVE/MOVE_普通僵尸");

  e.BeHit(100);
  ASSERT_TRUE(rig.StepUntilPooled(e));
  EXPECT_EQ(e.enemyMoveSpeed, 0);
  EXPECT_EQ(e.enemyHealth, 100);

  eng::Random::QueueInts({19});
  eng::Random::QueueFloats({0.04f});
  lh::Controller_Enemy& again = rig.Spawn(EnemyType::普通僵尸, 2, kRight);
  ASSERT_EQ(&again, &e);                    // the same object's next life
  EXPECT_EQ(again.state, State_Easy::Die);  // until its first tick prepares the life
  rig.b.Step();
  EXPECT_TRUE(again.gameObject().activeSelf());  // not taken for the dead life and sent back
  EXPECT_EQ(again.state, State_Easy::Walk);
  EXPECT_NEAR(again.enemyMoveSpeed, 0.14f, 1e-6f);  // base + one draw
  EXPECT_EQ(EnemyRig::Playing(again), "MOVE/MOVE_普通僵尸");
}

TEST(Controller_Enemy, EntrySoundIsOneChanceInFiveOnEveryHandOut) {
  struct Case {
    int roll;
    const char* clip;  // nullptr: silent
  };
  for (Case c : {Case{0, "Enter1"}, Case{1, "Enter2"}, Case{2, "Enter3"}, Case{3, "Enter4"}, Case{4, nullptr},
                 Case{19, nullptr}}) {
    SCOPED_TRACE(c.roll);
    EnemyRig rig;
    eng::Random::QueueInts({c.roll});
    rig.Spawn(EnemyType::普通僵尸, 2, kRight);
    std::size_t enters = 0;
    for (const char* clip : {"Enter1", "Enter2", "Enter3", "Enter4"}) enters += rig.b.Played("Enemy", clip);
    EXPECT_EQ(enters, c.clip ? 1u : 0u);
    if (c.clip) {
      EXPECT_EQ(rig.b.Played("Enemy", c.clip), 1u);
    }
  }
}

TEST(Controller_Enemy, BladeDrawAndTheSlotsItLeavesVisible) {
  struct Case {
    bool armed;
    float chance;
    std::initializer_list<int> rolls;  // percent roll, then blade roll
    EnemyWeapon weapon;
    const char *太刀, *长剑, *阔刀;
  };
  const Case cases[] = {
      {false, 100, {}, EnemyWeapon::无, "", "", ""},
      {true, 100, {99, 0}, EnemyWeapon::太刀, "太刀", "", ""},  // the roll is at most 99: always armed
      {true, 100, {0, 1}, EnemyWeapon::长剑, "", "长剑", ""},
      {true, 50, {49, 2}, EnemyWeapon::阔刀, "", "", "阔刀"},
      {true, 50, {50}, EnemyWeapon::无, "", "", ""},  // the chance must exceed the roll
      {true, 0, {0}, EnemyWeapon::无, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.armed) + " " + std::to_string(c.chance));
    EnemyRig rig;
    eng::Random::QueueInts({19});
    eng::Random::QueueInts(c.rolls);
    lh::Controller_Enemy& e = rig.Spawn(EnemyType::普通僵尸, 2, kRight, c.armed, c.chance);
    rig.b.Step();
    EXPECT_EQ(e.enemyWeaponType, c.weapon);
    EXPECT_EQ(EnemyRig::Shows(e, "太刀"), c.太刀);
    EXPECT_EQ(EnemyRig::Shows(e, "长剑"), c.长剑);
    EXPECT_EQ(EnemyRig::Shows(e, "阔刀"), c.阔刀);
  }
}

TEST(Controller_Enemy, GiantShowsItsOwnWeaponForTheKatanaAndTheBroadBladeOtherwise) {
  struct Case {
    std::initializer_list<int> rolls;
    EnemyWeapon weapon;
    const char *broadBlade, *own;
  };
  for (const Case& c :
       {Case{{0, 0}, EnemyWeapon::太刀, "", "巨人僵尸/僵尸武器"}, Case{{0, 1}, EnemyWeapon::长剑, "阔刀", ""},
        Case{{0, 2}, EnemyWeapon::阔刀, "阔刀", ""}, Case{{99}, EnemyWeapon::无, "", "巨人僵尸/僵尸武器"}}) {
    SCOPED_TRACE(static_cast<int>(c.weapon));
    EnemyRig rig;
    eng::Random::QueueInts({19});
    eng::Random::QueueInts(c.rolls);
    lh::Controller_Enemy& e = rig.Spawn(EnemyType::巨人僵尸, 2, kRight, true, 50);
    rig.b.Step();
    EXPECT_EQ(e.enemyWeaponType, c.weapon);
    EXPECT_EQ(EnemyRig::Shows(e, "阔刀2"), c.broadBlade);
    EXPECT_EQ(EnemyRig::Shows(e, "巨人僵尸/僵尸武器"), c.own);
    e.gameObject().SetActive(false);  // back in the pool every blade shows again
    EXPECT_EQ(EnemyRig::Shows(e, "阔刀2"), "阔刀");
    EXPECT_EQ(EnemyRig::Shows(e, "巨人僵尸/僵尸武器"), "巨人僵尸/僵尸武器");
  }
}

// Each life is prepared after the activation that began it: the blade drawn with that spawn's
// chances is the one the enemy fights with, shows and scores for.
TEST(Controller_Enemy, EveryLifeFightsWithTheBladeItWasDrawn) {
  EnemyRig rig;
  lh::Controller_Hero& hero = rig.Hero(2, {0, 0, 0});
  eng::Random::QueueInts({19, 0, 0});
  lh::Controller_Enemy& e = SpawnAt(rig, EnemyType::普通僵尸, {0.5f, 0, 0}, true, 100);
  EXPECT_EQ(e.enemyWeaponType, EnemyWeapon::太刀);
  EXPECT_EQ(e.state, State_Easy::Attack);
  EXPECT_EQ(EnemyRig::Playing(e), "ATK_武器/ATK_武器通用");
  e.BeHit(100);
  EXPECT_EQ(rig.b.gm->gameScore, 20);  // armed: the attack score
  ASSERT_TRUE(rig.StepUntilPooled(e));

  hero.gameObject().world().Destroy(&hero.gameObject());
  rig.b.Step();
  rig.Hero(2, {0, 0, 0});
  eng::Random::QueueInts({19});  // this spawn may not carry a blade
  lh::Controller_Enemy& next = SpawnAt(rig, EnemyType::普通僵尸, {0.5f, 0, 0}, false, 100);
  ASSERT_EQ(&next, &e);
  EXPECT_EQ(next.enemyWeaponType, EnemyWeapon::无);
  for (const char* slot : {"太刀", "长剑", "阔刀"}) EXPECT_EQ(EnemyRig::Shows(next, slot), "") << slot;
  EXPECT_EQ(EnemyRig::Playing(next), "ATK/ATK_普通僵尸");
  next.BeHit(100);
  EXPECT_EQ(rig.b.gm->gameScore, 30);  // unarmed: the plain score
}

TEST(Controller_Enemy, FightsOnlyHeroesOfItsRowAndTheLatestOneThatTouchedIt) {
  EnemyRig rig;
  lh::Controller_Hero& other = rig.Hero(3, {0, 0, 0});  // overlaps, but stands in another row
  eng::Random::QueueInts({19});
  lh::Controller_Enemy& e = rig.Spawn(EnemyType::普通僵尸, 2, {0.2f, 0, 0});
  rig.b.Step(2);
  EXPECT_EQ(e.state, State_Easy::Walk);
  other.transform().SetPosition({-5, 0, 0});  // its contact ends: ignored too
  rig.b.Step();
  EXPECT_EQ(e.state, State_Easy::Walk);

  lh::Controller_Hero& a = rig.Hero(2, {e.transform().position().x, 0, 0});
  rig.b.Step();
  EXPECT_EQ(e.state, State_Easy::Attack);
  EXPECT_EQ(e.controller_Hero.Get(), &a);
  lh::Controller_Hero& b = rig.Hero(2, {e.transform().position().x + 0.3f, 0, 0});
  rig.b.Step();
  EXPECT_EQ(e.controller_Hero.Get(), &b);  // the newcomer replaces the held hero
  a.transform().SetPosition({-5, 0, 0});   // any same-row hero's contact end clears the target
  rig.b.Step();
  EXPECT_EQ(e.controller_Hero.Get(), nullptr);
  EXPECT_EQ(e.state, State_Easy::Walk);
}

TEST(Controller_Enemy, TwoBlowsInFiveHitWithTruncatedBladeDamageAndTheBladesSound) {
  EnemyRig rig;
  lh::Controller_Hero& hero = rig.Hero(2, {0, 0, 0});
  eng::Random::QueueInts({19});
  lh::Controller_Enemy& e = SpawnAt(rig, EnemyType::普通僵尸, {0.5f, 0, 0});
  ASSERT_EQ(e.controller_Hero.Get(), &hero);
  struct Case {
    EnemyWeapon weapon;
    int damage;
    const char *list, *clip;
  };
  for (Case c : {Case{EnemyWeapon::无, 10, "Enemy", "Attack"}, Case{EnemyWeapon::太刀, 16, "Weapon", "太刀"},
                 Case{EnemyWeapon::长剑, 18, "Weapon", "长剑"}, Case{EnemyWeapon::阔刀, 24, "Weapon", "阔刀"}}) {
    SCOPED_TRACE(c.clip);
    e.enemyWeaponType = c.weapon;
    hero.HeroHealth(1000);
    rig.b.audio().ClearPlayed();
    eng::Random::QueueInts({0, 1, 2, 3, 4});
    for (int i = 0; i < 5; ++i) e.Event_Attack();
    EXPECT_EQ(hero.HeroHealth(), 1000 - 2 * c.damage);
    EXPECT_EQ(rig.b.Played(c.list, c.clip), 2u);
  }
  // Without a hero a blow only sends the enemy walking.
  hero.gameObject().world().Destroy(&hero.gameObject());
  rig.b.Step();
  e.ChangeState(State_Easy::Attack);
  rig.b.audio().ClearPlayed();
  e.Event_Attack();
  EXPECT_EQ(e.state, State_Easy::Walk);
  EXPECT_EQ(rig.b.audio().Played().size(), 0u);
}

TEST(Controller_Enemy, ArmedGiantStrikesWithItsBladeAndRoarsAtEveryBlow) {
  EnemyRig rig;
  lh::Controller_Hero& hero = rig.Hero(2, {0, 0, 0});
  eng::Random::QueueInts({19, 0, 2});  // armed with the broad blade
  lh::Controller_Enemy& giant = SpawnAt(rig, EnemyType::巨人僵尸, {0.8f, 0, 0}, true, 100);
  ASSERT_EQ(giant.state, State_Easy::Attack);
  EXPECT_EQ(EnemyRig::Playing(giant), "ATK_武器/ATK_武器通用");
  rig.b.audio().ClearPlayed();
  eng::Random::QueueInts({1, 4});
  giant.Event_Attack();
  giant.Event_Attack();
  EXPECT_EQ(hero.HeroHealth(), 1000 - 70);
  EXPECT_EQ(rig.b.Played("Weapon", "阔刀"), 1u);
  EXPECT_EQ(rig.b.Played("Enemy", "巨人叫"), 2u);
}

TEST(Controller_Enemy, LethalHitsScoreEveryTimeAndHealthIsRaisedToMinusHalf) {
  EnemyRig rig;
  eng::Random::QueueInts({19});
  lh::Controller_Enemy& e = rig.Spawn(EnemyType::普通僵尸, 2, kRight);
  rig.b.Step();
  EXPECT_EQ(e.healthBarLength, 5);
  e.enemyHealth = 1;
  e.BeHit(11);
  EXPECT_EQ(e.enemyHealth, -10);  // until the next frame tick
  EXPECT_EQ(e.state, State_Easy::Die);
  EXPECT_EQ(rig.b.gm->gameScore, 10);
  rig.b.Step();
  EXPECT_EQ(e.enemyHealth, -0.5f);
  EXPECT_FLOAT_EQ(e.healthBarLength, -0.5f / 100 * 5);
  e.BeHit(3);  // while the death animation plays, every hit scores again
  EXPECT_EQ(e.state, State_Easy::Die);
  EXPECT_EQ(rig.b.gm->gameScore, 20);
}

// The checker lets a kill score up to 10000, and every hit on a dying enemy scores again: a long
// battle must not overflow the battle's 32-bit score (undefined behaviour); it stops at the top.
TEST(Controller_Enemy, TheBattleScoreStopsAtItsLargestValueInsteadOfOverflowing) {
  EnemyRig rig;
  lh::Controller_Enemy& e = rig.Spawn(EnemyType::普通僵尸, 2, kRight);
  rig.b.Step();
  e.score = 10000;  // the largest score the data check allows
  rig.b.gm->gameScore = std::numeric_limits<int>::max() - 15000;
  e.enemyHealth = 1;
  e.BeHit(5);
  EXPECT_EQ(rig.b.gm->gameScore, std::numeric_limits<int>::max() - 5000);
  for (int i = 0; i < 3; ++i) e.BeHit(5);
  EXPECT_EQ(rig.b.gm->gameScore, std::numeric_limits<int>::max());
  // A table edited in play holds what the reader takes, checked or not: still no overflow.
  e.score = 3e38f;
  e.BeHit(5);
  EXPECT_EQ(rig.b.gm->gameScore, std::numeric_limits<int>::max());
  e.score = -3e38f;
  e.BeHit(5);
  EXPECT_EQ(rig.b.gm->gameScore, std::numeric_limits<int>::min());
}

TEST(Controller_Enemy, DeathAnimationEndsTheLifeSilentlyClosingTheCollider) {
  EnemyRig rig;
  eng::Random::QueueInts({19});
  lh::Controller_Enemy& e = rig.Spawn(EnemyType::巨人僵尸, 2, kRight);
  rig.b.Step();
  e.BeHit(5000);
  rig.b.Step();
  EXPECT_EQ(EnemyRig::Playing(e), "Death");
  EXPECT_FALSE(EnemyRig::Skeleton(e).state().Current()->loop());
  EXPECT_TRUE(e.GetComponent<eng::BoxCollider2D>()->enabled());
  ASSERT_TRUE(rig.StepUntilPooled(e));
  EXPECT_FALSE(e.GetComponent<eng::BoxCollider2D>()->enabled());
  EXPECT_EQ(rig.b.Played("Enemy", "Die"), 1u);
}

TEST(Controller_Enemy, ReelingFreezesForThreeSecondsThenWalksOnWithoutItsHero) {
  EnemyRig rig;
  lh::Controller_Hero& hero = rig.Hero(2, {0, 0, 0});
  eng::Random::QueueInts({19});
  lh::Controller_Enemy& e = SpawnAt(rig, EnemyType::普通僵尸, {0.5f, 0, 0});
  ASSERT_EQ(e.state, State_Easy::Attack);
  const float walking = e.enemyInitiaSpeed;
  e.ChangeState(State_Easy::Reeling);
  EXPECT_EQ(e.enemyMoveSpeed, 0);
  EXPECT_EQ(EnemyRig::Skeleton(e).timeScale, 0);
  hero.transform().SetPosition({-5, 0, 0});  // contact ends: the target goes, the stagger stays
  rig.b.Step();
  EXPECT_EQ(e.state, State_Easy::Reeling);
  EXPECT_EQ(e.controller_Hero.Get(), nullptr);
  const float x = e.transform().position().x;
  rig.b.StepSeconds(2.9f);
  EXPECT_EQ(e.state, State_Easy::Reeling);
  EXPECT_EQ(e.transform().position().x, x);
  rig.b.StepSeconds(0.2f);
  EXPECT_EQ(e.state, State_Easy::Walk);  // Attack, then Walk for want of a hero
  EXPECT_EQ(e.enemyMoveSpeed, walking);
  EXPECT_EQ(EnemyRig::Skeleton(e).timeScale, 1);
}

TEST(Controller_Enemy, EveryEnemyAtTheLineEndsTheGameDyingOrNot) {
  EnemyRig rig;
  static int broadcasts;
  broadcasts = 0;
  lh::Action<> count(+[] { ++broadcasts; });
  test::TestGameOverChannel().AddListener(count);

  eng::GameObject& line = rig.b.world.CreateGameObject("Line");
  line.SetTag("GameOver");
  line.SetLayer(lh::layers::kGameOver);
  line.transform().SetPosition({-4, 0, 0});
  line.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 8}, eng::Vec2{}, true);

  eng::Random::QueueInts({19, 19});
  lh::Controller_Enemy& dying = rig.Spawn(EnemyType::普通僵尸, 1, {-2, 1.3f, 0});
  lh::Controller_Enemy& walking = rig.Spawn(EnemyType::巨人僵尸, 3, {-3.0f, -1.3f, 0});
  rig.b.Step();
  dying.BeHit(1000);
  dying.transform().SetPosition({-3.9f, 1.3f, 0});  // reaches the line while its death plays
  rig.b.Step();
  EXPECT_EQ(broadcasts, 1);
  EXPECT_EQ(dying.state, State_Easy::Die);
  EXPECT_TRUE(rig.b.gm->isGameOver);
  EXPECT_EQ(rig.b.gm->gameScore, 10);
  for (int i = 0; i < 600 && broadcasts < 2; ++i) rig.b.Step();
  EXPECT_EQ(broadcasts, 2);  // the next enemy at the line broadcasts again
  test::TestGameOverChannel().RemoveListener(count);
  EXPECT_EQ(walking.state, State_Easy::Walk);
}

TEST(Controller_Enemy, SortingLayerIsZombiePlusTheRow) {
  EnemyRig rig;
  lh::Controller_Enemy& e = rig.Spawn(EnemyType::普通僵尸, 3, kRight);
  EXPECT_EQ(EnemyRig::Skeleton(e).sortingLayerName(), "Zombie_3");
  EXPECT_EQ(EnemyRig::Skeleton(e).sortingOrder(), 0);
}

}  // namespace
