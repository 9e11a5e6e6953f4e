// The card bank: sizes for n cards, the stop at a card without a widget, selection against the
// balance, paying the cost recorded at selection, and the cooldown overlay in game time.
#include "game/battle/battle_fixture.h"

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/cards/DelayCancleObjectActivate.h"
#include "game/cards/UIController_CardGround.h"
#include "game/cards/UI_CardInformation.h"
#include "game/framework/DataManager.h"
#include "game/prefabs/CardPrefabs.h"

namespace {

/// Distance of `rt`'s left edge from its parent rectangle's left edge.
float LeftInset(const eng::RectTransform& rt) {
  // localPosition() places the pivot, so taking off pivot.x times the width gives the left edge,
  // and taking off the parent rectangle's x measures it from the parent's edge instead of its
  // origin.
  return rt.transform().localPosition().x - rt.pivot().x * rt.size().x - rt.parentRect()->rect().x;
}

struct BankRig {
  // The member b is constructed before this body runs, although it is declared last, so the battle
  // world already exists when the prefabs are registered.
  BankRig() { lh::RegisterCardPrefabs(); }

  /// The bank under the canvas: panel (777 wide to start with), card strip, shovel slot.
  lh::UIController_CardGround& Bank(std::vector<std::string> cards) {
    // The list lives in a singleton that outlasts the rig, so it is replaced here for each bank,
    // and before the Step below, whose tick builds the cards from it.
    lh::DataManager::Instance()->selectCard = std::move(cards);
    eng::World& w = b.world;
    eng::GameObject* canvas = w.Find("Canvas_BUTTON");
    w.BeginConstruction();
    eng::GameObject& bank = w.CreateGameObject("Bank", &canvas->transform());
    bank.AddComponent<eng::RectTransform>().Set({0, 1}, {0, 1}, {0, 1}, {10, -10}, {1800, 150});
    auto& ground = bank.AddComponent<lh::UIController_CardGround>();
    eng::GameObject& panel = w.CreateGameObject("Panel", &bank.transform());
    // The width 777 is none of the widths expected after sizing (190 plus 110 per card), so a
    // panel still at 777 shows that sizing was never reached.
    panel.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 1}, {0, 0.5f}, {}, {777, 0});
    eng::GameObject& group = w.CreateGameObject("Group", &panel.transform());
    group.AddComponent<eng::RectTransform>().Set({0, 0}, {0, 1}, {0, 0.5f}, {180, 0}, {55, -20});
    group.AddComponent<eng::HorizontalLayoutGroup>();
    eng::GameObject& shovel = w.CreateGameObject("Shovel", &bank.transform());
    shovel.AddComponent<eng::RectTransform>().Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {900, 0}, {40, 120});
    eng::GameObject& sun = w.CreateGameObject("SunValue", &panel.transform());
    ground.text_SunValue.Reset(&sun.AddComponent<eng::Text>());
    ground.heroPanel.Reset(&panel);
    ground.cardGroup.Reset(&group);
    ground.shovelBank.Reset(&shovel);
    w.EndConstruction();
    b.Step();  // first tick builds the bank
    return ground;
  }
  eng::RectTransform& Rect(eng::Ref<eng::GameObject>& go) { return *go->GetComponent<eng::RectTransform>(); }
  /// The card widgets in the strip, in order.
  std::vector<lh::UI_CardInformation*> Cards(lh::UIController_CardGround& g) {
    std::vector<lh::UI_CardInformation*> out;
    for (eng::Transform* t : g.cardGroup->transform().children())
      out.push_back(t->gameObject().GetComponent<lh::UI_CardInformation>());
    return out;
  }

  test::BattleWorld b;
};

// Protected inheritance lets the test bodies use Bank, Cards and b directly. GoogleTest makes a
// new fixture for each test, so balance, selection and cooldowns start afresh.
class CardBankTest : public ::testing::Test, protected BankRig {};

TEST(CardBank, BankIsSizedForItsCards) {
  struct Case {
    std::vector<std::string> cards;
    float strip, panel, shovel;
  };
  // A card adds 110 to the strip, and the panel is the strip plus 190: one card gives 110 and 300,
  // the full list 1210 and 1400. The shovel slot starts where the panel ends, so its inset equals
  // the panel width.
  for (Case c : {Case{{}, 0, 190, 190}, Case{{"HeroCard_天海"}, 110, 300, 300},
                 Case{std::vector<std::string>(lh::kCardNames.begin(), lh::kCardNames.end()), 1210, 1400, 1400}}) {
    SCOPED_TRACE(c.cards.size());
    BankRig fresh;
    auto& g = fresh.Bank(c.cards);
    EXPECT_EQ(fresh.Cards(g).size(), c.cards.size());
    EXPECT_FLOAT_EQ(fresh.Rect(g.cardGroup).size().x, c.strip);
    EXPECT_FLOAT_EQ(fresh.Rect(g.heroPanel).size().x, c.panel);
    // The rig creates the slot 40 wide, so 112 can only come from the bank's own sizing, and it
    // does not depend on the number of cards.
    EXPECT_FLOAT_EQ(fresh.Rect(g.shovelBank).size().x, 112);
    EXPECT_NEAR(LeftInset(fresh.Rect(g.shovelBank)), c.shovel, 1e-3f);
  }
}

TEST_F(CardBankTest, BuildingStopsAtACardWithoutAWidget) {
  // The capture has to exist before Bank() is called, because the error is logged during the Step
  // inside it.
  eng::LogCapture log;
  auto& g = Bank({"HeroCard_白泽", "HeroCard_无名", "HeroCard_天海"});
  ASSERT_EQ(Cards(g).size(), 1u);
  EXPECT_EQ(Cards(g)[0]->cardName, "HeroCard_白泽");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Prefabs/UI/Card/HeroCard_无名"));
  EXPECT_FLOAT_EQ(Rect(g.heroPanel).size().x, 777);  // not resized
}

TEST_F(CardBankTest, CardsLoadCostAndCooldownAndTheCounterShowsTheBalance) {
  auto& g = Bank({"HeroCard_白泽", "WeaponCard_玉米炮"});
  lh::UI_CardInformation* baize = Cards(g)[0];
  EXPECT_EQ(baize->costSunValue, 50);
  EXPECT_FLOAT_EQ(baize->coolDowns, 7.5f);
  EXPECT_EQ(baize->textCoin->text(), "50");
  EXPECT_FLOAT_EQ(baize->image_DelayCancleObjectActivate->coolDowns, 7.5f);
  EXPECT_FALSE(baize->image_CoolDowns->activeSelf());
  EXPECT_EQ(Cards(g)[1]->costSunValue, 200);
  // The counter follows the balance however long it stood still before.
  for (int i = 0; i < 3; ++i) b.Step();
  // With an argument CurrentSunValue sets the balance, without one it reads it. A tick follows
  // before the counter's text is compared.
  b.gm->CurrentSunValue(1234);
  b.Step();
  EXPECT_EQ(g.text_SunValue->text(), "1234");
}

TEST_F(CardBankTest, SelectingNeedsTheCostAndEqualIsEnough) {
  auto& g = Bank({"HeroCard_天海"});
  lh::UI_CardInformation* card = Cards(g)[0];
  // The card costs 100, so 99 and 100 sit on either side of the limit. The refused attempt must
  // leave no trace: no recorded name and no visible preview.
  b.gm->CurrentSunValue(99);
  card->SelectCard();
  EXPECT_TRUE(b.gm->selectCardName.empty());
  EXPECT_FALSE(b.preview->gameObject().activeSelf());
  b.gm->CurrentSunValue(100);
  card->SelectCard();
  EXPECT_EQ(b.gm->selectCardName, "HeroCard_天海");
  EXPECT_EQ(b.gm->costSunValue, 100);
  EXPECT_EQ(b.gm->cardInformation.Get(), card);
  EXPECT_TRUE(b.preview->gameObject().activeSelf());
  EXPECT_EQ(b.preview->cardName, "HeroCard_天海");
}

TEST_F(CardBankTest, TheLastSelectionIsTheOneUsedAndPaid) {
  auto& g = Bank({"HeroCard_白泽", "HeroCard_天海"});
  auto cards = Cards(g);
  cards[0]->SelectCard();
  cards[1]->SelectCard();
  b.gm->cardInformation->UseCard();
  // Selecting charges nothing; only UseCard pays. From 200 the second card's 100 leaves 100,
  // whereas paying for the first card would leave 150 and paying for both 50.
  EXPECT_EQ(b.gm->CurrentSunValue(), 100);
  EXPECT_FALSE(cards[0]->image_CoolDowns->activeSelf());  // A stays ready
  EXPECT_TRUE(cards[1]->image_CoolDowns->activeSelf());
  EXPECT_TRUE(b.gm->selectCardName.empty());
  EXPECT_EQ(b.gm->cardInformation.Get(), nullptr);
}

TEST_F(CardBankTest, PayingUsesTheRecordedCostAndNeverGoesNegative) {
  auto& g = Bank({"HeroCard_宁红夜"});
  lh::UI_CardInformation* card = Cards(g)[0];
  card->SelectCard();
  // Overwriting the recorded cost after selection separates it from the card's own cost: 200 - 300
  // would be -100, and the balance must stop at 0.
  b.gm->costSunValue = 300;  // more than the balance of 200
  card->UseCard();
  EXPECT_EQ(b.gm->CurrentSunValue(), 0);
}

TEST_F(CardBankTest, OverlayDrainsOverTheCooldownInGameTime) {
  auto& g = Bank({"HeroCard_天海"});  // 7.5 s
  lh::UI_CardInformation* card = Cards(g)[0];
  card->SelectCard();
  card->UseCard();
  eng::GameObject* overlay = card->image_CoolDowns.Get();
  auto* fill = overlay->GetComponent<eng::Image>();
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(fill->fillAmount(), 1);
  // 0.125 is exact in binary, so the step times add up without error: 30 steps are 3.75 s, half of
  // 7.5 s, and the fill should read 0.5.
  const float dt = 0.125f;
  for (int i = 0; i < 30; ++i) b.world.Step(dt);  // 3.75 s
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-4f);
  b.world.SetTimeScale(0);  // paused: nothing drains
  for (int i = 0; i < 30; ++i) b.world.Step(dt);
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-4f);
  b.world.SetTimeScale(1);
  // The paused steps do not count, so this makes 59 steps or 7.375 s, just short of the end, and
  // the overlay must still show.
  for (int i = 0; i < 29; ++i) b.world.Step(dt);
  EXPECT_TRUE(overlay->activeSelf());
  for (int i = 0; i < 2; ++i) b.world.Step(dt);  // 7.5 s, within a frame of float rounding
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(fill->fillAmount(), 1);  // ready for the next use
}

TEST(DelayCancleObjectActivate, ZeroCooldownHidesOnTheFirstTickAndWorldModeIsAPlainTimer) {
  test::BattleWorld b;
  eng::World& w = b.world;
  w.BeginConstruction();
  eng::GameObject& ui = w.CreateGameObject("Overlay");
  ui.AddComponent<eng::Image>();
  auto& uiTimer = ui.AddComponent<lh::DelayCancleObjectActivate>();
  uiTimer.isUI = true;
  uiTimer.coolDowns = 0;
  eng::GameObject& banner = w.CreateGameObject("Banner");
  auto& bannerTimer = banner.AddComponent<lh::DelayCancleObjectActivate>();
  bannerTimer.coolDowns = 1;
  w.EndConstruction();
  w.SetTimeScale(0);
  // With the time scale at 0 no game time passes. The zero cooldown is over at once all the same,
  // while the banner's one second has not begun.
  w.Step(0.25f);
  EXPECT_FALSE(ui.activeSelf());  // also while paused
  EXPECT_TRUE(banner.activeSelf());
  w.SetTimeScale(1);
  for (int i = 0; i < 3; ++i) w.Step(0.25f);
  EXPECT_TRUE(banner.activeSelf());
  // Three quarter-second steps give exactly 0.75, so plain equality works here. The next step
  // reaches 1, which hides the banner and resets the count.
  EXPECT_EQ(bannerTimer.currentCoolDowns, 0.75f);
  w.Step(0.25f);
  EXPECT_FALSE(banner.activeSelf());
  EXPECT_EQ(bannerTimer.currentCoolDowns, 0);
  banner.SetActive(true);  // shown again, it counts from 0
  // Had the old 0.75 been kept, the first of these steps would reach 1 and hide the banner again.
  for (int i = 0; i < 3; ++i) w.Step(0.25f);
  EXPECT_TRUE(banner.activeSelf());
}

}  // namespace
