// Heroes find enemies (the ray's x <= 4.0 rule, 白泽, the broad blade's box) and strike: where
// each weapon's attack range appears, what it carries and which sound it makes.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sorting_group.h"
#include "game/heroes/HeroAttackEvent.h"
#include "game/heroes/fight_fixture.h"

namespace {

using lh::State_Easy;
using lh::WeaponType;
using test::FightRig;
using test::RowY;

// The four-unit limit goes by the target's position, not its edge: at 4.1 the box's near edge is
// already at 3.75, yet the hero stays idle.
TEST(HeroAttackRaycastDetection, RayEngagesEnemiesAtFourOrLeftAndHoldsOnBeyond) {
  FightRig rig;
  lh::Controller_Hero& hero = rig.Hero("HeroCard_天海", 2, 0, WeaponType::weapon_LongRange_火铳);
  eng::GameObject& far = rig.Target(4.1f, RowY(2));
  rig.b.Step();
  EXPECT_EQ(hero.state, State_Easy::Idle);  // seen, but not yet on the lawn
  EXPECT_EQ(FightRig::Detection(hero).GetEnemyTransform(), nullptr);
  far.transform().SetPosition({3.9f, RowY(2), 0});
  rig.b.Step();
  EXPECT_EQ(hero.state, State_Easy::Attack);
  EXPECT_EQ(FightRig::Detection(hero).GetEnemyTransform(), &far.transform());

  // The target is gone and the next one is still beyond 4.0: the hero keeps attacking.
  far.SetActive(false);
  // An attack under way does not end while something is still in the ray, and the stored target
  // stays the old one. That is why the first target is deactivated rather than destroyed: its
  // transform is still compared below.
  eng::GameObject& next = rig.Target(4.5f, RowY(2));
  rig.b.Step(3);
  EXPECT_EQ(hero.state, State_Easy::Attack);
  EXPECT_EQ(FightRig::Detection(hero).GetEnemyTransform(), &far.transform());
  // An empty ray is what sends the hero back to Idle.
  next.SetActive(false);  // nothing in the ray at all
  rig.b.Step();
  EXPECT_EQ(hero.state, State_Easy::Idle);
}

// The target is tracked separately from the state, so the stored transform changes from one enemy
// to the next while the hero remains in Idle.
TEST(HeroAttackRaycastDetection, BaiZeFollowsEnemiesButNeverStartsAttacking) {
  FightRig rig;
  lh::Controller_Hero& baize = rig.Hero("HeroCard_白泽", 2, 0);
  eng::GameObject& a = rig.Target(2, RowY(2));
  rig.b.Step(3);
  EXPECT_EQ(baize.state, State_Easy::Idle);
  EXPECT_EQ(FightRig::Detection(baize).GetEnemyTransform(), &a.transform());
  a.SetActive(false);
  eng::GameObject& b = rig.Target(1, RowY(2));
  rig.b.Step();
  EXPECT_EQ(FightRig::Detection(baize).GetEnemyTransform(), &b.transform());
  EXPECT_EQ(baize.state, State_Easy::Idle);
}

// Overlap counts from the target's edges, 0.35 to each side and 0.65 up and down. At x -0.75 its
// right edge is -0.40, inside the box's -0.45; at -0.85 it is -0.50, outside. At y 1.3 the lower
// edge is 0.65, inside 1.4; at 2.1 it is 1.45, outside.
TEST(HeroAttackRaycastDetection, BroadBladeBoxReachesBehindAndIntoTheNextRows) {
  FightRig rig;
  lh::Controller_Hero& hero = rig.Hero("HeroCard_天海", 2, 0, WeaponType::weapon_Melee_阔刀);
  // The box spans x −0.45..1.05 and y ±1.4 around the hero; the targets are 0.7 × 1.3.
  struct Case {
    float x, y;
    bool engaged;
  };
  for (Case c : {Case{-0.75f, 0, true}, Case{-0.85f, 0, false}, Case{1.35f, 0, true}, Case{1.45f, 0, false},
                 Case{0.5f, 1.3f, true}, Case{0.5f, 2.1f, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    eng::GameObject& t = rig.Target(c.x, RowY(2) + c.y);
    rig.b.Step();
    EXPECT_EQ(hero.state, c.engaged ? State_Easy::Attack : State_Easy::Idle);
    // Each case has to start from Idle with an empty box, or the previous target would keep the
    // hero attacking.
    t.SetActive(false);
    rig.b.Step();
    EXPECT_EQ(hero.state, State_Easy::Idle);
  }
}

TEST(HeroAttackRaycastDetection, RayIsAsLongAsTheWeaponsReach) {
  FightRig rig;
  lh::Controller_Hero& hero = rig.Hero("HeroCard_天海", 2, 0, WeaponType::weapon_Melee_长剑);
  ASSERT_EQ(FightRig::Detection(hero).rayDistance, 2);  // the 长剑 row's range
  eng::GameObject& t = rig.Target(2.4f, RowY(2));       // its near edge at 2.05
  rig.b.Step();
  EXPECT_EQ(hero.state, State_Easy::Idle);
  // The near edge is now 2.3 - 0.35 = 1.95, just within the reach of 2.
  t.transform().SetPosition({2.3f, RowY(2), 0});
  rig.b.Step();
  EXPECT_EQ(hero.state, State_Easy::Attack);
}

// The hero stands at x -2, so a range appears half a unit ahead, at -1.5, and for the three
// long-range weapons also 0.2 above the row. Its order is the hero's 3 plus 1.
TEST(HeroAttackEvent, EachWeaponsRangeAppearsInFrontWithTheHerosRowDamageAndOrder) {
  struct Case {
    WeaponType weapon;
    float dy;
    const char* sound;  // list "Weapon"; nullptr: silent
  };
  for (Case c : {Case{WeaponType::weapon_Melee_拳, 0, nullptr}, Case{WeaponType::weapon_Melee_太刀, 0, "太刀"},
                 Case{WeaponType::weapon_Melee_长剑, 0, "长剑"}, Case{WeaponType::weapon_Melee_阔刀, 0, "阔刀"},
                 Case{WeaponType::weapon_LongRange_火铳, 0.2f, "火铳"},
                 Case{WeaponType::weapon_LongRange_豌豆五眼铳, 0.2f, nullptr},
                 Case{WeaponType::weapon_LongRange_玉米炮, 0.2f, "玉米炮发射子弹"}}) {
    SCOPED_TRACE(std::string(lh::ToString(c.weapon)));
    FightRig rig;
    lh::Controller_Hero& hero = rig.Hero("HeroCard_胡桃", 3, -2, c.weapon);
    if (c.weapon == WeaponType::weapon_LongRange_玉米炮) rig.Target(3, RowY(3));  // the cannon's target
    rig.b.Step();                                                           // first tick: the templates are loaded
    for (auto* r : rig.Active(c.weapon)) r->gameObject().SetActive(false);  // strikes of that frame
    // Forget what sounded during setup, so the counts below belong to this one strike.
    rig.b.audio().ClearPlayed();
    // Called directly instead of through the animation's event, so no frame passes and the range
    // is checked before it can move.
    hero.AttackEvent();
    std::vector<lh::WeaponAttackRange*> ranges = rig.Active(c.weapon);
    ASSERT_EQ(ranges.size(), 1u);
    lh::WeaponAttackRange& r = *ranges[0];
    const eng::Vec3 at{-1.5f, RowY(3) + c.dy, 0};
    EXPECT_TRUE(eng::Vec3::Approximately(r.transform().position(), at));
    EXPECT_TRUE(eng::Vec3::Approximately(hero.GetComponent<lh::HeroAttackEvent>()->generatposition, at));
    EXPECT_EQ(r.row, 3);
    EXPECT_EQ(r.attack, hero.heroAttack);
    EXPECT_EQ(r.SortingGroup()->sortingLayerName(), "Plant_3");
    EXPECT_EQ(r.SortingGroup()->sortingOrder(), 4);  // one above the hero
    // The total is checked as well as the name, so an additional or wrong sound fails too.
    EXPECT_EQ(rig.b.audio().Played().size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(rig.b.Played("Weapon", c.sound), 1u);
    }
    if (c.weapon == WeaponType::weapon_LongRange_玉米炮) {
      // The shell starts 0.2 above the row but aims at the target's own position.
      EXPECT_TRUE(eng::Vec3::Approximately(r.endPoint, {3, RowY(3), 0}));
    }
  }
}

TEST(HeroAttackEvent, WithoutAPoolTheAttackIsLostSilently) {
  test::BattleWorld b;  // no pools at all
  lh::RegisterHeroPrefabs();
  lh::RegisterWeaponPrefabs();
  b.Step();
  auto* hero =
      b.world.Instantiate(*eng::Prefabs::Load("Prefabs/Hero/HeroCard_天海"), {0, 0, -1}, eng::Quat::Identity())
          ->GetComponent<lh::Controller_Hero>();
  hero->weapon = WeaponType::weapon_Melee_太刀;
  // The first tick loads the templates, so what the strike lacks afterwards is the pool alone.
  b.Step();
  eng::LogCapture log;
  b.audio().ClearPlayed();
  hero->AttackEvent();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no pool holds the template WeaponAttackRange_太刀"));
  // This weapon normally sounds when it strikes; with no range handed out it stays quiet, and the
  // logged error is the sole trace.
  EXPECT_EQ(b.audio().Played().size(), 0u);
}

}  // namespace
