// Attack ranges in flight: bullets hit the first enemy of their own row, slashes hit everyone once
// per use, the long sword's wave, the corn shell's arc and burst, the skill projectile and its
// marks, lifetimes, and the row clearer.
#include <gtest/gtest.h>

#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "game/heroes/Controller_VFX.h"
#include "game/heroes/WeaponAttack_GameTC.h"
#include "game/heroes/fight_fixture.h"

namespace {

using lh::WeaponType;
using test::FightRig;
using test::RowY;

TEST(WeaponAttackRange, BulletPassesOtherRowsAndHitsTheFirstEnemyOfItsOwn) {
  FightRig rig;
  lh::Controller_Enemy& other = rig.Enemy(1, 1, RowY(2));  // of row 1, standing in the bullet's path
  lh::Controller_Enemy& first = rig.Enemy(2, 2);
  lh::Controller_Enemy& second = rig.Enemy(2, 3);
  lh::WeaponAttackRange& bullet = rig.Range(FightRig::RangePath("火铳"), {0, RowY(2) + 0.2f, 0}, 2, 30);
  EXPECT_GT(rig.StepUntilInactive(bullet.gameObject()), 0);
  EXPECT_EQ(other.enemyHealth, 100);
  EXPECT_EQ(first.enemyHealth, 70);
  EXPECT_EQ(second.enemyHealth, 100);
  EXPECT_LT(bullet.transform().position().x, 3);  // vanished at the hit
}

TEST(WeaponAttackRange, BulletsVanishAtFiveAndAHalf) {
  FightRig rig;
  for (const char* word : {"火铳", "豌豆五眼铳"}) {
    SCOPED_TRACE(word);
    lh::WeaponAttackRange& bullet = rig.Range(FightRig::RangePath(word), {4, 0, 0}, 2, 30);
    float last = 0;
    while (bullet.gameObject().activeSelf()) {
      last = bullet.transform().position().x;
      rig.b.Step();
    }
    EXPECT_LT(last, 5.5f);
    EXPECT_GE(bullet.transform().position().x, 5.5f);
  }
}

TEST(WeaponAttackRange, SlashHitsEveryEnemyOnceAndAgainInItsNextUse) {
  FightRig rig;
  lh::Controller_Enemy* enemies[] = {&rig.Enemy(2, 1.0f), &rig.Enemy(2, 1.2f), &rig.Enemy(1, 1.1f, RowY(2) + 0.3f)};
  lh::WeaponAttackRange& slash = rig.Range(FightRig::RangePath("太刀"), {1.1f, RowY(2), 0}, 2, 25);
  const int frames = rig.StepUntilInactive(slash.gameObject());
  EXPECT_NEAR(frames, 12, 1);                             // 0.2 s
  for (auto* e : enemies) EXPECT_EQ(e->enemyHealth, 75);  // each once, whatever its row

  lh::WeaponAttackRange& again = rig.Range(FightRig::RangePath("太刀"), {1.1f, RowY(2), 0}, 2, 25);
  ASSERT_EQ(&again, &slash);
  EXPECT_TRUE(again.attackedEnemies.empty());
  rig.StepUntilInactive(again.gameObject());
  for (auto* e : enemies) EXPECT_EQ(e->enemyHealth, 50);
}

TEST(WeaponAttackRange, AFreshCopysFirstUseLastsTheTemplatesTimeEveryLaterOneAFifth) {
  FightRig rig;
  lh::WeaponAttackRange& blade = rig.Range(FightRig::RangePath("阔刀"), {0, 0, 0}, 2, 1);
  const int first = rig.StepUntilInactive(blade.gameObject());
  EXPECT_NEAR(first, 15, 1);  // the template's 0.25 s
  rig.Range(FightRig::RangePath("阔刀"), {0, 0, 0}, 2, 1);
  EXPECT_EQ(rig.StepUntilInactive(blade.gameObject()), first - 3);  // 0.2 s
}

TEST(WeaponAttackRange, LongSwordWaveEndsOnTheFirstFrameBeyondTwoUnits) {
  FightRig rig;
  const eng::Vec3 start{-2, RowY(2), 0};
  lh::WeaponAttackRange& wave = rig.Range(FightRig::RangePath("长剑"), start, 2, 1);
  float travelled = 0;
  while (wave.gameObject().activeSelf()) {
    travelled = eng::Vec3::Distance(wave.transform().position(), start);
    rig.b.Step();
  }
  EXPECT_LE(travelled, 2.0f);
  EXPECT_GT(eng::Vec3::Distance(wave.transform().position(), start), 2.0f);
  EXPECT_LT(eng::Vec3::Distance(wave.transform().position(), start), 2.0f + 6.0f / 60 + 1e-4f);
}

TEST(WeaponAttackRange, CornShellLandsWhereItsTargetStoodAndBurstsOnlyOnAHit) {
  FightRig rig;
  // Missed: the target walked off after the shot; the shell lands on the spot, no burst.
  lh::Controller_Enemy& moved = rig.Enemy(2, 2);
  lh::WeaponAttackRange& shell = rig.Range(FightRig::RangePath("玉米炮"), {-2, RowY(2) + 0.2f, 0}, 2, 60);
  shell.SetMoveData_玉米炮(&moved.transform());
  moved.transform().SetPosition({2, RowY(0), 0});
  EXPECT_NEAR(rig.StepUntilInactive(shell.gameObject()), 60, 1);  // the row's 1-second flight
  EXPECT_TRUE(eng::Vec3::Approximately(shell.transform().position(), {2, RowY(2), 0}));
  EXPECT_EQ(rig.Active(WeaponType::weapon_火炮炸开).size(), 0u);
  EXPECT_EQ(moved.enemyHealth, 100);
  EXPECT_EQ(rig.b.Played("Weapon", "玉米炮炮弹爆炸"), 0u);

  // Hit: the burst comes from the pool at the shell's place, sounds, and hurts what it covers.
  lh::Controller_Enemy& target = rig.Enemy(2, 1);
  target.SetEnabled(false);  // stands still
  rig.Range(FightRig::RangePath("玉米炮"), {-2, RowY(2) + 0.2f, 0}, 2, 60).SetMoveData_玉米炮(&target.transform());
  for (int i = 0; i < 70 && rig.Active(WeaponType::weapon_火炮炸开).empty(); ++i) rig.b.Step();
  ASSERT_EQ(rig.Active(WeaponType::weapon_火炮炸开).size(), 1u);
  EXPECT_FALSE(shell.gameObject().activeSelf());
  rig.b.Step(2);
  EXPECT_EQ(target.enemyHealth, 100 - 60 - 30);  // the shell, then the burst's own 30
  EXPECT_EQ(rig.b.Played("Weapon", "玉米炮炮弹爆炸"), 1u);
}

TEST(WeaponAttackRange, BurstSoundsOnlyAfterItHasBeenPutAway) {
  test::BattleWorld b;  // no pool: the burst is made directly
  lh::RegisterWeaponPrefabs();
  eng::GameObject* burst = b.world.Instantiate(*eng::Prefabs::Load(lh::kCornBurstPath));
  EXPECT_EQ(b.Played("Weapon", "玉米炮炮弹爆炸"), 0u);  // its first activation, inside its creation
  burst->SetActive(false);
  burst->SetActive(true);
  EXPECT_EQ(b.Played("Weapon", "玉米炮炮弹爆炸"), 1u);
}

TEST(WeaponAttackRange, SkillProjectileHitsAllInItsWayAndMarksEachAboveItself) {
  FightRig rig;
  lh::Controller_Enemy& a = rig.Enemy(2, 0);
  lh::Controller_Enemy& b = rig.Enemy(3, 1.5f, RowY(2));
  lh::WeaponAttackRange& shot = rig.Range(lh::kSkillProjectilePath, {-2, RowY(2), 0}, 2, 80);
  rig.b.Step(34);  // both hit; the first mark (0.4 s) still shows
  EXPECT_EQ(a.enemyHealth, 20);
  EXPECT_EQ(b.enemyHealth, 20);
  std::vector<lh::Controller_VFX*> marks = rig.b.world.FindObjectsOfType<lh::Controller_VFX>();
  ASSERT_EQ(marks.size(), 2u);
  for (auto* m : marks) {
    auto* r = m->GetComponent<eng::SpriteRenderer>();
    EXPECT_EQ(r->sortingLayerName(), "Plant_2");
    EXPECT_EQ(r->sortingOrder(), 4);  // the projectile's group order (hero's + 1) + 1
  }
  float last = 0;
  while (shot.gameObject().activeSelf()) {
    last = shot.transform().position().x;
    rig.b.Step();
  }
  EXPECT_LT(last, 5.0f);
  EXPECT_GE(shot.transform().position().x, 5.0f);
}

TEST(WeaponAttack_GameTC, DrivesOffAtTheFirstTouchKillingEveryEnemyItMeets) {
  FightRig rig;
  eng::GameObject& clearer = lh::CreateRowClearer(rig.b.world, 2, {-6.25f, RowY(2), 0});
  auto& tc = *clearer.GetComponent<lh::WeaponAttack_GameTC>();
  rig.b.Step(30);
  EXPECT_FALSE(tc.isEnabled);  // harmless and still until touched
  EXPECT_EQ(clearer.transform().position().x, -6.25f);

  lh::Controller_Enemy& first = rig.Enemy(2, -5.7f, RowY(2), lh::EnemyType::巨人僵尸);  // 1000 health
  lh::Controller_Enemy& other = rig.Enemy(1, 0, RowY(2) + 0.5f);                        // of another row, in the way
  other.SetEnabled(false);
  rig.b.Step();
  EXPECT_TRUE(tc.isEnabled);
  EXPECT_EQ(first.state, lh::State_Easy::Die);  // one touch is lethal
  eng::Ref<eng::GameObject> alive(&clearer);
  for (int i = 0; i < 400 && alive; ++i) rig.b.Step();
  EXPECT_FALSE(alive);  // destroyed at x = 5
  EXPECT_EQ(other.state, lh::State_Easy::Die);
  EXPECT_EQ(rig.b.Played("Weapon", "除草机"), 1u);
}

}  // namespace
