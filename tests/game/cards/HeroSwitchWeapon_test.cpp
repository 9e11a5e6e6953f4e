// Weapon cards dropped on heroes: the new weapon's skin, damage and reach, the payment, the same
// weapon again, hero cards over heroes, and 白泽, who cannot change weapon.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "game/cards/UI_CardInformation.h"
#include "game/data/GameData.h"
#include "game/heroes/fight_fixture.h"
#include "game/prefabs/CardPrefabs.h"

namespace {

using lh::WeaponType;
using test::FightRig;

class HeroSwitchWeaponTest : public ::testing::Test {
 protected:
  HeroSwitchWeaponTest() {
    lh::RegisterCardPrefabs();
    eng::Transform& canvas = rig.b.world.Find("Canvas_BUTTON")->transform();
    for (const char* name : {"WeaponCard_火铳", "HeroCard_胡桃"})
      cards.push_back(rig.b.world.Instantiate(*eng::Prefabs::Load(std::string("Prefabs/UI/Card/") + name), &canvas)
                          ->GetComponent<lh::UI_CardInformation>());
    rig.b.Step();
  }
  /// Select `card`, move over `hero` and release there, as a player drags a card.
  void Drop(lh::UI_CardInformation& card, lh::Controller_Hero& hero) {
    const eng::Vec3 away{7.5f, 4.5f, 0}, over = hero.transform().position();
    rig.b.input.PressAtWorld(away);
    rig.b.Step();
    card.SelectCard();
    rig.b.input.MoveToWorld(over);
    rig.b.Step();
    rig.b.input.ReleaseAtWorld(over);
    rig.b.Step();
  }
  int Sun() const { return rig.b.gm->CurrentSunValue(); }

  FightRig rig;
  std::vector<lh::UI_CardInformation*> cards;  // 火铳 (100 sun), 胡桃 (125 sun)
};

TEST_F(HeroSwitchWeaponTest, WeaponCardReArmsTheHeroAndIsPaidEachTime) {
  lh::Controller_Hero& hero = rig.Hero("HeroCard_天海", 2, 0, WeaponType::weapon_Melee_太刀);
  rig.b.gm->CurrentSunValue(300);
  Drop(*cards[0], hero);
  const lh::WeaponData& gun = *lh::GameData::Weapons().Find(WeaponType::weapon_LongRange_火铳);
  EXPECT_EQ(hero.weapon, WeaponType::weapon_LongRange_火铳);
  EXPECT_EQ(hero.GetComponent<eng::SkeletonAnimation>()->skeleton().skinName(), "火铳");
  EXPECT_FLOAT_EQ(hero.heroAttack, gun.attack * hero.heroWeapon_LongRangeAttack);
  EXPECT_EQ(FightRig::Detection(hero).rayDistance, gun.attackRange);
  EXPECT_EQ(Sun(), 200);
  EXPECT_EQ(rig.b.Played("Scelect", "获得武器"), 1u);
  EXPECT_TRUE(rig.b.gm->selectCardName.empty());

  rig.b.StepSeconds(13);  // the card's cooldown
  const float attack = hero.heroAttack;
  Drop(*cards[0], hero);  // the weapon it already holds
  EXPECT_EQ(Sun(), 100);
  EXPECT_EQ(hero.heroAttack, attack);
  EXPECT_EQ(rig.b.Played("Scelect", "获得武器"), 2u);
}

TEST_F(HeroSwitchWeaponTest, OtherCardsAndBaiZeChangeAndChargeNothing) {
  struct Case {
    const char* hero;
    int card;
    std::size_t sounds;
  };
  for (Case c : {Case{"HeroCard_天海", 1, 1}, Case{"HeroCard_白泽", 0, 0}, Case{"HeroCard_白泽", 1, 0}}) {
    SCOPED_TRACE(std::string(c.hero) + " " + std::to_string(c.card));
    rig.b.audio().ClearPlayed();
    lh::Controller_Hero& hero = rig.Hero(c.hero, 2, 0);
    rig.b.Step();
    rig.b.gm->CurrentSunValue(500);
    Drop(*cards[static_cast<std::size_t>(c.card)], hero);
    EXPECT_EQ(hero.weapon, WeaponType::weapon_Melee_拳);
    EXPECT_EQ(Sun(), 500);
    EXPECT_EQ(rig.b.Played("Scelect", "获得武器"), c.sounds);
    hero.gameObject().world().Destroy(&hero.gameObject());
    rig.b.StepSeconds(16);  // cooldowns over
  }
}

}  // namespace
