// Health bars follow their owner's health on the image's local y, drain to the left, and a tower
// bar keeps its stored length.
#include <gtest/gtest.h>

#include "game/heroes/HealthValueBarController.h"
#include "game/heroes/fight_fixture.h"

namespace {

using test::FightRig;

eng::Transform& BarImage(eng::Component& owner) { return *owner.transform().Find("HealthBar/HealthImage"); }

TEST(HealthValueBarController, HeroBarIsFiveAtFullHalfAtHalfAndEmptyAtDeath) {
  FightRig rig;
  lh::Controller_Hero& hero = rig.Hero("HeroCard_天海", 2, 0);
  eng::Transform& image = BarImage(hero);
  rig.b.Step();
  EXPECT_FLOAT_EQ(image.localScale().y, 5);
  const float thickness = image.localScale().x;
  hero.BeHit(static_cast<int>(hero.heroMaxHealth / 2));
  rig.b.Step();
  EXPECT_FLOAT_EQ(image.localScale().y, 2.5f);
  EXPECT_EQ(image.localScale().x, thickness);  // only the length changes
  EXPECT_EQ(image.localScale().z, 0);
  // The left end stays put: the picture's left edge is where the back's is.
  const eng::Vec3 left = image.TransformPoint({0, 0, 0});
  EXPECT_NEAR(left.x, hero.transform().position().x - 0.3f, 1e-4f);
  EXPECT_NEAR(image.GetChild(0)->position().x, left.x + 0.15f, 1e-4f);  // half of 2.5 × 0.12
  hero.BeHit(100000);
  rig.b.Step();
  EXPECT_FLOAT_EQ(image.localScale().y, 0);
}

TEST(HealthValueBarController, EnemyBarFollowsTheEnemyAndATowerBarKeepsItsLength) {
  FightRig rig;
  lh::Controller_Enemy& e = rig.Enemy(2, 3);
  eng::Transform& image = BarImage(e);
  e.BeHit(25);
  rig.b.Step(2);
  EXPECT_FLOAT_EQ(image.localScale().y, 3.75f);

  auto& bar = *image.parent()->gameObject().GetComponent<lh::HealthValueBarController>();
  bar.healthValueType = lh::HealthValueBarType::DefensiveTower;
  bar.currentHealthBarLenght = 4;
  e.BeHit(50);
  rig.b.Step(2);
  EXPECT_FLOAT_EQ(image.localScale().y, 4);
}

// The bar rests while the health stays: each change must still reach it, in the frame it happens,
// also one taken while the bar was hidden.
TEST(HealthValueBarController, ABarAtRestShowsTheNextHitAlsoOneTakenWhileHidden) {
  FightRig rig;
  lh::Controller_Hero& hero = rig.Hero("HeroCard_天海", 2, 0);
  eng::Transform& image = BarImage(hero);
  rig.b.Step(60);
  hero.BeHit(static_cast<int>(hero.heroMaxHealth / 4));
  rig.b.Step();
  EXPECT_FLOAT_EQ(image.localScale().y, 3.75f);

  eng::GameObject& holder = image.parent()->gameObject();
  holder.SetActive(false);
  hero.BeHit(static_cast<int>(hero.heroMaxHealth / 4));
  rig.b.Step(3);
  holder.SetActive(true);
  rig.b.Step();
  EXPECT_FLOAT_EQ(image.localScale().y, 2.5f);
}

}  // namespace
