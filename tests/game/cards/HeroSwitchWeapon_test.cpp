// Weapon cards dropped on heroes: the new weapon's skin, damage and reach, the payment, the same
// weapon again, hero cards over heroes, 白泽, who cannot change weapon, and a hero in a lawn cell.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/cards/PlacementGrid.h"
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
  // The weapon it already holds is applied again: what it had lost comes back from the table.
  hero.heroAttack = 1;
  hero.attack_Range = 0;
  FightRig::Detection(hero).rayDistance = 0;
  hero.GetComponent<eng::SkeletonAnimation>()->skeleton().SetSkin("default");
  Drop(*cards[0], hero);
  EXPECT_EQ(hero.weapon, WeaponType::weapon_LongRange_火铳);
  EXPECT_FLOAT_EQ(hero.heroAttack, gun.attack * hero.heroWeapon_LongRangeAttack);
  EXPECT_EQ(hero.attack_Range, gun.attackRange);
  EXPECT_EQ(FightRig::Detection(hero).rayDistance, gun.attackRange);
  EXPECT_EQ(hero.GetComponent<eng::SkeletonAnimation>()->skeleton().skinName(), "火铳");
  EXPECT_EQ(Sun(), 100);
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

// As a player plays it: a hero card dragged onto a lawn cell, then the weapon card onto the hero
// there. The pointer finds the hero in front of its cell, so the hero takes the drop and the cell
// keeps it.
TEST_F(HeroSwitchWeaponTest, AWeaponCardDroppedOnAHeroInItsCellArmsIt) {
  eng::GameObject& cellGo = rig.b.world.CreateGameObject("Cell_2_3");
  cellGo.SetLayer(lh::layers::kCell);
  cellGo.transform().SetPosition({lh::layout::ColumnX(3), lh::layout::kRowY[2], 0});
  auto& ghost = cellGo.AddComponent<eng::SpriteRenderer>();
  cellGo.AddComponent<eng::BoxCollider2D>(eng::Vec2{lh::layout::kCellWidth, lh::layout::kCellHeight}, eng::Vec2{},
                                          true);
  auto& cell = cellGo.AddComponent<lh::PlacementGrid>();
  cell.row = 2;
  cell.spriteRenderer.Reset(&ghost);
  rig.b.gm->CurrentSunValue(300);
  rig.b.Step();

  const eng::Vec3 at = cellGo.transform().position();
  rig.b.input.PressAtWorld({7.5f, 4.5f, 0});
  rig.b.Step();
  cards[1]->SelectCard();  // 胡桃
  rig.b.input.MoveToWorld(at);
  rig.b.Step();
  rig.b.input.ReleaseAtWorld(at);
  rig.b.Step();
  ASSERT_TRUE(cell.isPlacement);
  auto* hero = cell.currentHero.Get() ? cell.currentHero->GetComponent<lh::Controller_Hero>() : nullptr;
  ASSERT_NE(hero, nullptr);
  rig.b.Step();  // its first tick
  ASSERT_EQ(Sun(), 175);

  Drop(*cards[0], *hero);  // 火铳, released over the hero standing in the cell
  const lh::WeaponData& gun = *lh::GameData::Weapons().Find(WeaponType::weapon_LongRange_火铳);
  EXPECT_EQ(hero->weapon, WeaponType::weapon_LongRange_火铳);
  EXPECT_EQ(hero->GetComponent<eng::SkeletonAnimation>()->skeleton().skinName(), "火铳");
  EXPECT_FLOAT_EQ(hero->heroAttack, gun.attack * hero->heroWeapon_LongRangeAttack);
  EXPECT_EQ(FightRig::Detection(*hero).rayDistance, gun.attackRange);
  EXPECT_EQ(Sun(), 75);
  EXPECT_TRUE(cards[0]->image_CoolDowns->activeSelf());
  EXPECT_EQ(rig.b.Played("Scelect", "获得武器"), 1u);
  // The cell kept its hero and placed nothing more.
  EXPECT_TRUE(cell.isPlacement);
  EXPECT_EQ(cell.currentHero.Get(), &hero->gameObject());
  EXPECT_EQ(rig.b.world.FindObjectsOfType<lh::Controller_Hero>().size(), 1u);
  EXPECT_TRUE(rig.b.gm->selectCardName.empty());
}

}  // namespace
