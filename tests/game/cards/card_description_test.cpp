// The card tooltip's lines: names and numbers from the tables given (a changed table changes the
// tooltip), the card's price, what a card without rows shows, and numbers as a player reads them.
#include "game/cards/CardDescription.h"

#include <gtest/gtest.h>

#include "game/data/Card/SOData_CaedData.h"
#include "game/data/CardNames.h"
#include "game/data/GameData.h"

namespace {

struct Tables {
  lh::SOData_CaedData cards;
  lh::SOData_HeroData heroes;
  lh::SOData_WeaponData weapons;
  Tables() {
    cards.cardDatas = {{"1", "HeroCard_天海", 120, 6.25f}, {"2", "WeaponCard_火铳", 90, 12}};
    lh::HeroData hero;
    hero.name = "HeroCard_天海";
    hero.health = 333;
    hero.attack = 21;
    heroes.heroDatas = {hero};
    lh::WeaponData gun;
    gun.weaponType = lh::WeaponType::weapon_LongRange_火铳;
    gun.name = "火铳";
    gun.attack = 23;
    gun.attackRange = 8.5f;
    weapons.weaponDatas = {gun};
  }
  lh::CardDescription Of(std::string_view card) const { return lh::DescribeCard(card, cards, heroes, weapons); }
};

TEST(CardDescription, NamesAndNumbersComeFromTheTables) {
  const Tables t;
  const lh::CardDescription hero = t.Of("HeroCard_天海");
  EXPECT_EQ(hero.title, "天海");
  EXPECT_EQ(hero.price, "费用 120  冷却 6.25秒");
  EXPECT_EQ(hero.numbers, "生命 333  攻击 21");
  EXPECT_NE(hero.does.find("护体"), std::string::npos);
  EXPECT_NE(hero.hint.find("草地"), std::string::npos);

  const lh::CardDescription gun = t.Of("WeaponCard_火铳");
  EXPECT_EQ(gun.title, "火铳");
  EXPECT_EQ(gun.price, "费用 90  冷却 12秒");
  EXPECT_EQ(gun.numbers, "攻击 23  射程 8.5");
  EXPECT_NE(gun.does.find("远程"), std::string::npos);
  EXPECT_NE(gun.hint.find("英雄身上"), std::string::npos);

  // Cards the tables do not know: the name from the card's own name, no price, no numbers.
  const lh::CardDescription sword = t.Of("WeaponCard_太刀");
  EXPECT_EQ(sword.title, "太刀");
  EXPECT_TRUE(sword.price.empty());
  EXPECT_TRUE(sword.numbers.empty());
  EXPECT_FALSE(sword.does.empty());  // what a 太刀 does is the game's own line
  const lh::CardDescription nobody = t.Of("HeroCard_无名");
  EXPECT_EQ(nobody.title, "无名");
  EXPECT_TRUE(nobody.price.empty() && nobody.numbers.empty() && nobody.does.empty());
}

TEST(CardDescription, EveryShippedCardSaysWhatItDoesAndWhereToDropIt) {
  for (std::string_view card : lh::kCardNames) {
    SCOPED_TRACE(card);
    const lh::CardDescription d =
        lh::DescribeCard(card, lh::GameData::Cards(), lh::GameData::Heroes(), lh::GameData::Weapons());
    EXPECT_FALSE(d.title.empty() || d.price.empty() || d.numbers.empty() || d.does.empty() || d.hint.empty());
    EXPECT_EQ(d.title.find('_'), std::string::npos);
  }
}

TEST(CardDescription, PlainNumbers) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{7.5f, "7.5"}, Case{10, "10"}, Case{1.25f, "1.25"}, Case{0.333f, "0.33"}, Case{0, "0"},
                 Case{-0.001f, "0"}, Case{9.999f, "10"}, Case{120, "120"}})
    EXPECT_EQ(lh::PlainNumber(c.value), c.text) << c.value;
}

}  // namespace
