// What a new player sees in the real battle scene, driven by pointer and key events as a player
// makes them: cards dim while the balance does not cover them; a held card marks the cell under
// the pointer (green taken, red refused) and a refused release changes nothing but sounds the
// refusal and shakes the card; Esc and a right-click let go of a held card; a collected sun
// reaches the counter within a second from anywhere on the lawn, drawn over the card bank; the
// wave banner shows at each wave start and hides itself; a card rested on shows its tooltip.
//
// With LH_SHOTS=DIR set, the tests also write what they look at as 1920 x 1080 pictures into DIR
// (dimmed cards, a marked cell while dragging, a tooltip, the banner).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/input/keyboard.h"
#include "engine/render/camera.h"
#include "engine/render/glyphs.h"
#include "engine/render/render_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/Controller_Sun.h"
#include "game/battle/GameManager.h"
#include "game/battle/SpriteOnTop.h"
#include "game/cards/CardDescription.h"
#include "game/cards/PlacementGrid.h"
#include "game/cards/PlacementOutline.h"
#include "game/cards/RemoveHero.h"
#include "game/cards/SelectHero.h"
#include "game/cards/UI_CardAffordable.h"
#include "game/cards/UI_CardInformation.h"
#include "game/cards/UI_CardShake.h"
#include "game/cards/UI_CardTooltip.h"
#include "game/cards/UI_SunCounterPulse.h"
#include "game/data/CardNames.h"
#include "game/data/GameData.h"
#include "game/framework/ObjectPoolManager.h"
#include "game/heroes/Controller_Hero.h"
#include "game/menus/ShowTiShi.h"
#include "game/prefabs/Prefabs.h"
#include "game/prefabs/SunPrefab.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/Scenes.h"

namespace {

using Mark = lh::PlacementOutline::Mark;
constexpr float kDt = 1.0f / 60.0f;

/// Where LH_SHOTS asks for pictures, or empty.
std::string ShotsDir() {
  const char* dir = std::getenv("LH_SHOTS");
  return dir && *dir ? dir : "";
}

class BattleFeelTest : public ::testing::Test {
 protected:
  BattleFeelTest() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    eng::Random::Seed(5);
    eng::Random::ClearQueues();
    auto& render = world.Service<eng::RenderService>();
    // Full size for the pictures asked for; small is enough to look at pixels.
    const bool shots = !ShotsDir().empty();
    render.CreateOffscreen(shots ? 1920 : 960, shots ? 1080 : 540);
    render.SetDrawPolicy(eng::RenderService::DrawPolicy::WhenAsked);
    world.LoadSceneNow(lh::kFirstBattleSceneIndex);
    Step(2);  // first ticks: the bank is built and laid out, 200 sun
    gm = lh::GameManager::Instance();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
  }
  void StepSeconds(float s) { Step(static_cast<int>(s / kDt + 0.5f)); }
  eng::InputService& input() { return world.Service<eng::InputService>(); }
  eng::KeyboardService& keys() { return world.Service<eng::KeyboardService>(); }

  /// Screen point of a point of the UI, and of a UI object's centre.
  eng::Vec2 ScreenOfUi(eng::Vec3 point) {
    eng::Canvas* canvas = world.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>();
    return eng::RectTransformUtility::WorldToScreenPoint(canvas->worldCamera(), point);
  }
  eng::Vec2 ScreenOf(eng::GameObject& ui) { return ScreenOfUi(ui.transform().position()); }
  lh::UI_CardInformation& Card(const std::string& name) {
    eng::GameObject* go = world.Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<lh::UI_CardInformation>();
  }
  lh::PlacementGrid& Cell(int row, int column) {
    return *world.Find("Cell_" + std::to_string(row) + "_" + std::to_string(column))->GetComponent<lh::PlacementGrid>();
  }
  eng::Vec3 CellAt(int row, int column) { return {lh::layout::ColumnX(column), lh::layout::kRowY[row], 0}; }
  lh::PlacementOutline& Outline() { return *world.FindObjectOfType<lh::PlacementOutline>(); }
  std::size_t Played(const std::string& what) { return world.Service<eng::AudioService>().CountPlayed(what + ".wav"); }
  std::size_t Refusals() { return Played("Scelect/拒绝"); }
  bool Shown(const char* name) {
    eng::GameObject* go = world.Find(name);
    return go && go->activeInHierarchy();
  }

  /// Presses `card` in the bank: the card is held.
  void Hold(lh::UI_CardInformation& card) {
    input().Press(ScreenOf(card.gameObject()));
    Step();
  }
  void MoveTo(eng::Vec2 screen) {
    input().MoveTo(screen);
    Step();
  }
  void ReleaseAt(eng::Vec2 screen) {
    input().Release(screen);
    Step();
  }

  /// The picture now (the reference area at the output's scale); written to LH_SHOTS as `shot`.
  eng::PixelImage Draw(const std::string& shot) {
    auto& render = world.Service<eng::RenderService>();
    if (const std::string dir = ShotsDir(); !dir.empty()) render.RequestScreenshot(dir + "/" + shot + ".png");
    render.RenderNow();
    return render.ReadPixels();
  }
  /// The pixel of `picture` at a screen point (reference pixels, origin bottom-left).
  static eng::Color32 PixelAt(const eng::PixelImage& picture, eng::Vec2 screen) {
    const float k = static_cast<float>(picture.width) / 1920.0f;
    return picture.At(static_cast<int>(screen.x * k), static_cast<int>((1080.0f - screen.y) * k));
  }

  eng::World world;
  lh::GameManager* gm = nullptr;
};

TEST_F(BattleFeelTest, CardsDimWhileTheBalanceFallsShortAndLightUpWhenItCovers) {
  auto dimmed = [&](const char* name) {
    lh::UI_CardInformation& card = Card(name);
    const bool grey = card.GetComponent<eng::Image>()->color() == lh::UI_CardAffordable::kDimmed;
    const bool red = card.textCoin->color() == lh::UI_CardAffordable::kCostRed;
    EXPECT_EQ(grey, red) << name << ": the picture and the cost tell the same";
    return grey;
  };
  EXPECT_FALSE(dimmed("HeroCard_天海"));      // 100 of 200
  EXPECT_FALSE(dimmed("WeaponCard_玉米炮"));  // 200: equal is enough

  // Paying for a hero lowers the balance below most cards.
  lh::UI_CardInformation& tianhai = Card("HeroCard_天海");
  Hold(tianhai);
  MoveTo(input().WorldToScreen(CellAt(2, 2)));
  ReleaseAt(input().WorldToScreen(CellAt(2, 2)));
  ASSERT_EQ(gm->CurrentSunValue(), 100);
  Step();
  EXPECT_FALSE(dimmed("WeaponCard_火铳"));  // 100
  EXPECT_TRUE(dimmed("HeroCard_季沧海"));   // 150
  EXPECT_TRUE(dimmed("WeaponCard_玉米炮"));
  gm->CurrentSunValue(40);
  Step();
  EXPECT_TRUE(dimmed("HeroCard_白泽"));  // 50
  Draw("dimmed_cards");

  // A collected sun lifts the balance over 白泽's cost again.
  eng::GameObject* sun = lh::ObjectPoolManager::Release(eng::Prefabs::Load(lh::kSunPrefabPath), {0, 0, -5});
  ASSERT_NE(sun, nullptr);
  Step();
  input().Press(input().WorldToScreen(sun->transform().position()));
  for (int i = 0; i < 120 && gm->CurrentSunValue() == 40; ++i) Step();
  input().Release(input().WorldToScreen(sun->transform().position()));
  ASSERT_EQ(gm->CurrentSunValue(), 65);
  Step();
  EXPECT_FALSE(dimmed("HeroCard_白泽"));
  EXPECT_TRUE(dimmed("WeaponCard_太刀"));  // 75
  gm->CurrentSunValue(1000);
  Step();
  for (std::string_view name : lh::kCardNames) EXPECT_FALSE(dimmed(std::string(name).c_str())) << name;
}

TEST_F(BattleFeelTest, ARefusedReleaseChangesNothingButSoundsTheRefusalAndShakesTheCard) {
  ASSERT_NE(lh::PlaceHero(world, 2, 3, "HeroCard_天海"), nullptr);
  ASSERT_NE(lh::PlaceHero(world, 1, 3, "HeroCard_白泽"), nullptr);
  Step();
  gm->CurrentSunValue(1000);
  auto world_ = [this](eng::Vec3 w) {
    return std::function<eng::Vec2()>([this, w] { return input().WorldToScreen(w); });
  };
  struct Case {
    const char* name;
    const char* card;
    std::function<eng::Vec2()> where;
    Mark mark;  // what the outline shows before the release
    bool refused;
    const char* shot = nullptr;
  };
  const Case cases[] = {
      {"the road", "HeroCard_胡桃", world_({6.3f, lh::layout::kRowY[2], 0}), Mark::None, true},
      {"the card bank", "HeroCard_胡桃", [this] { return ScreenOf(Card("WeaponCard_火铳").gameObject()); }, Mark::None,
       true},
      {"a taken cell, beside its hero", "HeroCard_胡桃", world_(CellAt(2, 3) + eng::Vec3{0.47f, 0.58f, 0}),
       Mark::Refuse, true},
      {"a hero card on a hero", "HeroCard_胡桃", world_(CellAt(2, 3)), Mark::Refuse, true},
      {"a weapon on an empty cell", "WeaponCard_太刀", world_(CellAt(0, 0)), Mark::Refuse, true, "cell_refused"},
      {"a blade on 白泽", "WeaponCard_太刀", world_(CellAt(1, 3)), Mark::Refuse, true},
      {"a hero card on a free cell", "HeroCard_胡桃", world_(CellAt(0, 0)), Mark::Take, false, "cell_taken"},
      {"a blade on 天海", "WeaponCard_太刀", world_(CellAt(2, 3)), Mark::Take, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lh::UI_CardInformation& card = Card(c.card);
    const int sun = gm->CurrentSunValue();
    const std::size_t heroes = world.FindObjectsOfType<lh::Controller_Hero>().size();
    const std::size_t refusals = Refusals();
    const lh::WeaponType tianhaisWeapon = Cell(2, 3).currentHero->GetComponent<lh::Controller_Hero>()->weapon;
    Hold(card);
    ASSERT_EQ(gm->selectCardName, c.card);
    MoveTo(c.where());
    Step();  // the pointer rests
    EXPECT_EQ(Outline().mark(), c.mark);
    if (c.shot) {
      // The outline is drawn over the card being dragged, around the cell.
      const eng::PixelImage picture = Draw(c.shot);
      const eng::Vec2 centre = c.where();
      const eng::Color32 frame = PixelAt(picture, {centre.x - lh::layout::kCellWidth * 108 / 2 + 9, centre.y});
      if (c.mark == Mark::Take) {
        EXPECT_GT(frame.g, frame.r + 60);
      } else {
        EXPECT_GT(frame.r, frame.g + 60);
      }
    }
    ReleaseAt(c.where());
    EXPECT_TRUE(gm->selectCardName.empty());
    EXPECT_EQ(Refusals(), refusals + (c.refused ? 1 : 0));
    EXPECT_EQ(card.GetComponent<lh::UI_CardShake>()->Shaking(), c.refused);
    EXPECT_EQ(card.image_CoolDowns->activeSelf(), !c.refused);
    if (c.refused) {
      EXPECT_EQ(gm->CurrentSunValue(), sun);
      EXPECT_EQ(world.FindObjectsOfType<lh::Controller_Hero>().size(), heroes);
      EXPECT_EQ(Cell(2, 3).currentHero->GetComponent<lh::Controller_Hero>()->weapon, tianhaisWeapon);
    } else {
      EXPECT_EQ(gm->CurrentSunValue(), sun - card.costSunValue);
    }
    EXPECT_EQ(Outline().mark(), Mark::None);  // nothing held, nothing marked
    StepSeconds(lh::UI_CardShake::kSeconds + 0.05f);
    EXPECT_FALSE(card.GetComponent<lh::UI_CardShake>()->Shaking());
    EXPECT_FLOAT_EQ(card.GetComponent<lh::UI_CardShake>()->Offset(), 0);
  }
  EXPECT_EQ(Cell(0, 0).currentHero->GetComponent<lh::Controller_Hero>()->heroName, "HeroCard_胡桃");
  EXPECT_EQ(Cell(2, 3).currentHero->GetComponent<lh::Controller_Hero>()->weapon, lh::WeaponType::weapon_Melee_太刀);
}

TEST_F(BattleFeelTest, EscAndARightClickLetGoOfTheHeldCardAndASecondEscPauses) {
  const eng::Vec2 cell = input().WorldToScreen(CellAt(3, 1));
  struct Case {
    const char* name;
    std::function<void()> letGo;
  };
  const Case cases[] = {
      {"Esc", [this] { keys().Press(eng::Key::Escape); }},
      {"right-click", [this, cell] { input().Press(cell, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(Card("HeroCard_天海"));
    MoveTo(cell);
    ASSERT_NE(Cell(3, 1).spriteRenderer->sprite(), nullptr);  // the ghost of the held hero
    c.letGo();
    Step();
    EXPECT_TRUE(gm->selectCardName.empty());
    EXPECT_FALSE(gm->selectHero->gameObject().activeSelf());
    EXPECT_EQ(Cell(3, 1).spriteRenderer->sprite(), nullptr);
    EXPECT_FALSE(Shown("SettingPanel"));  // the Esc went to the card
    EXPECT_EQ(world.timeScale(), 1);
    keys().Release(eng::Key::Escape);
    input().Release(cell, 1);
    ReleaseAt(cell);  // the left button comes up over the cell: nothing is held any more
    EXPECT_FALSE(Cell(3, 1).isPlacement);
    EXPECT_EQ(gm->CurrentSunValue(), 200);
    EXPECT_FALSE(Card("HeroCard_天海").image_CoolDowns->activeSelf());
    EXPECT_EQ(Refusals(), 0u);
  }
  // Esc also puts the shovel back.
  input().Press(ScreenOf(*world.Find("ShovelSlot")));
  Step();
  ASSERT_TRUE(gm->removeHero->gameObject().activeSelf());
  keys().Press(eng::Key::Escape);
  Step();
  EXPECT_FALSE(gm->removeHero->gameObject().activeSelf());
  EXPECT_FALSE(Shown("SettingPanel"));
  keys().Release(eng::Key::Escape);
  ReleaseAt(cell);
  // With nothing held, Esc pauses.
  keys().Press(eng::Key::Escape);
  Step();
  EXPECT_TRUE(Shown("SettingPanel"));
  EXPECT_EQ(world.timeScale(), 0);
}

TEST_F(BattleFeelTest, ASunPressedAnywhereOnTheLawnReachesTheCounterWithinASecondOverTheCardBank) {
  const eng::Prefab* sunPrefab = eng::Prefabs::Load(lh::kSunPrefabPath);
  auto* pulse = world.FindWithTag("UISun")->GetComponent<lh::UI_SunCounterPulse>();
  ASSERT_NE(pulse, nullptr);
  const eng::Vec3 places[] = {CellAt(0, 0), CellAt(0, 8), CellAt(4, 8),
                              CellAt(4, 0), CellAt(2, 4), {lh::layout::kSunMaxX, -1, 0}};
  bool seenOverTheBank = false;
  for (eng::Vec3 at : places) {
    SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
    eng::GameObject* go = lh::ObjectPoolManager::Release(sunPrefab, {at.x, at.y, -5});
    ASSERT_NE(go, nullptr);
    auto* sun = go->GetComponent<lh::Controller_Sun>();
    auto* picture = go->GetComponent<eng::SpriteRenderer>();
    Step();
    const int before = gm->CurrentSunValue();
    const eng::Vec2 pressed = input().WorldToScreen(go->transform().position());
    input().Press(pressed);
    int frames = 0;
    while (gm->CurrentSunValue() == before && frames < 120) {
      Step();
      ++frames;
      if (!go->activeSelf()) break;
      EXPECT_TRUE(sun->GetIsMoving());
      // In flight it is drawn over the UI, not by its world renderer.
      EXPECT_TRUE(go->GetComponent<lh::SpriteOnTop>()->lifted());
      EXPECT_FALSE(picture->enabled());
      const eng::Vec2 screen = input().WorldToScreen(go->transform().position());
      if (!seenOverTheBank && screen.y > 1080 - 130 && screen.x > 200) {
        // Over the wooden card bank the sun's yellow shows.
        const eng::Color32 c = PixelAt(Draw("sun_over_the_bank"), screen);
        EXPECT_GT(c.r, 200);
        EXPECT_GT(c.g, 170);
        EXPECT_LT(c.b, 140);
        seenOverTheBank = true;
      }
    }
    input().Release(pressed);
    EXPECT_EQ(gm->CurrentSunValue(), before + lh::Controller_Sun::kSunValue);
    EXPECT_LE(frames * kDt, 1.0f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(picture->enabled());  // back in the pool with its own renderer
    Step();
    EXPECT_TRUE(pulse->Pulsing());
    EXPECT_GT(pulse->scale(), 1.0f);
    StepSeconds(lh::UI_SunCounterPulse::kSeconds + 0.05f);
    EXPECT_FLOAT_EQ(pulse->scale(), 1.0f);
  }
  EXPECT_TRUE(seenOverTheBank);
}

TEST_F(BattleFeelTest, TheWaveBannerShowsAtEachWaveStartAndHidesItself) {
  world.FindObjectOfType<lh::ShowTiShi>()->SetEnabled(false);  // the hint would pause the battle at 60 s
  eng::Transform* bannerAt = world.Find("Canvas_BUTTON")->transform().Find("WaveBanner");
  ASSERT_NE(bannerAt, nullptr);
  eng::GameObject* banner = &bannerAt->gameObject();
  auto* text = banner->transform().Find("Text")->gameObject().GetComponent<eng::Text>();
  // Wave 1 begins with the battle.
  StepSeconds(0.85f);
  ASSERT_TRUE(banner->activeSelf());
  EXPECT_EQ(text->text(), "第1波僵尸");
  StepSeconds(2.5f);
  EXPECT_FALSE(banner->activeSelf());

  // Wave 2 begins when wave 1's last group has come.
  int frames = 0;
  while (gm->currentGameLevel == 1 && frames < 150 * 60) {
    Step();
    ++frames;
  }
  ASSERT_EQ(gm->currentGameLevel, 2);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(text->text(), "第2波僵尸");
  Step();
  EXPECT_EQ(world.Find("WaveCounter")->GetComponent<eng::Text>()->text(), "第2波");
  StepSeconds(0.5f);
  // Large, over the middle of the lawn.
  const eng::PixelImage picture = Draw("wave_banner");
  const eng::Color32 ribbon = PixelAt(picture, input().WorldToScreen({-4.5f, -0.9f, 0}));
  EXPECT_GT(ribbon.r, 180);
  EXPECT_LT(ribbon.g, 110);
  StepSeconds(1.7f);
  EXPECT_TRUE(banner->activeSelf());
  StepSeconds(0.4f);
  EXPECT_FALSE(banner->activeSelf());
}

TEST_F(BattleFeelTest, ACardRestedOnShowsItsTooltipFromTheTables) {
  auto* tooltip = world.FindObjectOfType<lh::UI_CardTooltip>();
  ASSERT_NE(tooltip, nullptr);
  eng::GameObject& box = *tooltip->box;
  auto line = [&](const char* name) {
    return box.transform().Find(name)->gameObject().GetComponent<eng::Text>()->text();
  };

  lh::UI_CardInformation& tianhai = Card("HeroCard_天海");
  MoveTo(ScreenOf(tianhai.gameObject()));
  StepSeconds(0.4f);
  EXPECT_FALSE(box.activeSelf());
  StepSeconds(0.15f);
  ASSERT_TRUE(box.activeSelf());
  EXPECT_EQ(tooltip->shownFor(), &tianhai);
  const lh::CardData& row = *lh::GameData::Cards().Find("HeroCard_天海");
  const lh::HeroData& hero = *lh::GameData::Heroes().Find("HeroCard_天海");
  EXPECT_EQ(line("Title"), "天海");
  EXPECT_EQ(line("Price"), "费用 " + std::to_string(row.costSunValue) + "  冷却 " + lh::PlainNumber(row.cd) + "秒");
  EXPECT_EQ(line("Numbers"), "生命 " + std::to_string(hero.health) + "  攻击 " + std::to_string(hero.attack));
  EXPECT_FALSE(line("Does").empty());
  // It hangs under the card, inside the screen.
  eng::Vec3 card[4], under[4];
  tianhai.GetComponent<eng::RectTransform>()->GetWorldCorners(card);
  box.GetComponent<eng::RectTransform>()->GetWorldCorners(under);
  EXPECT_LT(under[1].y, card[0].y);
  EXPECT_GE(ScreenOfUi(under[0]).x, 0);
  EXPECT_LE(ScreenOfUi(under[3]).x, 1920);
  Draw("tooltip");

  // A press hides it; the next card rested on shows its own, with the weapon table's numbers.
  input().Press(ScreenOf(tianhai.gameObject()));
  Step();
  EXPECT_FALSE(box.activeSelf());
  ReleaseAt(ScreenOf(tianhai.gameObject()));
  lh::UI_CardInformation& gun = Card("WeaponCard_火铳");
  MoveTo(ScreenOf(gun.gameObject()));
  StepSeconds(0.6f);
  ASSERT_EQ(tooltip->shownFor(), &gun);
  const lh::WeaponData& weapon = *lh::GameData::Weapons().Find(lh::WeaponType::weapon_LongRange_火铳);
  EXPECT_EQ(line("Title"), "火铳");
  EXPECT_EQ(line("Numbers"), "攻击 " + std::to_string(weapon.attack) + "  射程 " + lh::PlainNumber(weapon.attackRange));
  MoveTo(input().WorldToScreen(CellAt(2, 2)));  // off the bank
  EXPECT_FALSE(box.activeSelf());

  // Every card's lines can be drawn with the game's font.
  ASSERT_FALSE(eng::DefaultFontFamily().empty());
  for (std::string_view name : lh::kCardNames) {
    const lh::CardDescription d =
        lh::DescribeCard(name, lh::GameData::Cards(), lh::GameData::Heroes(), lh::GameData::Weapons());
    for (const std::string& s : {d.title, d.price, d.numbers, d.does, d.hint})
      EXPECT_TRUE(eng::MissingGlyphs(s).empty()) << name << ": " << s;
  }
}

TEST_F(BattleFeelTest, NothingPeeksOverTheCardBank) {
  // Above the bank's top edge (8 pixels under the screen's) the sky is clear all along the bank.
  const eng::PixelImage picture = Draw("card_bank");
  const float k = static_cast<float>(picture.width) / 1920.0f;
  for (int y = 0; y < static_cast<int>(8 * k); ++y) {
    const eng::Color32 sky = picture.At(2, y);
    for (int x = static_cast<int>(12 * k); x < static_cast<int>(1524 * k); ++x) {
      const eng::Color32 c = picture.At(x, y);
      const int off = std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b);
      ASSERT_LT(off, 24) << "at " << x / k << ", " << y / k;
    }
  }
}

}  // namespace
