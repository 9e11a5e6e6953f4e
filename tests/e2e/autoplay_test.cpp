// The autoplay bot in the real battle, through the pointer alone: each strategy places the heroes
// it is meant to (plain: 天海 from the front column; strong: 白泽 at the back first; gunline: a 天海
// in every row, then guns), closes the hint box that pauses the battle every minute, and its
// shovel gesture takes a hero away, as the observer counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BattleObserver.h"
#include "game/autoplay/BattleView.h"
#include "game/data/CardNames.h"
#include "game/heroes/Controller_Hero.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
    eng::Random::Seed(31);
    eng::Random::ClearQueues();
  }
  /// The first battle with `bot` playing, `seconds` of frames; the observer counts.
  void Play(lh::AutoplayBot& bot, float seconds) {
    bot.Attach(world);
    world.LoadSceneNow(lh::kFirstBattleSceneIndex);
    world.Step(kDt);
    ASSERT_TRUE(observer.Bind(world));
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      world.Step(kDt);
      observer.AfterFrame();
    }
    bot.Detach();
  }
  /// Name and weapon of the hero on the cell, "" when the cell is free.
  std::string HeroAt(int row, int column) {
    eng::GameObject* cell = world.Find("Cell_" + std::to_string(row) + "_" + std::to_string(column));
    for (eng::Transform* child : cell->transform().children())
      if (auto* hero = child->gameObject().GetComponent<lh::Controller_Hero>())
        return hero->heroName +
               (hero->weapon == lh::WeaponType::weapon_Melee_拳 ? "" : "+" + std::string(ToString(hero->weapon)));
    return "";
  }

  eng::World world;
  lh::BattleObserver observer;
};

TEST_F(AutoplayTest, ThePlainBotFillsTheFrontColumnWithTianHai) {
  auto bot = lh::AutoplayBot::Make("plain", 31);
  Play(*bot, 150);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(HeroAt(r, 8), "HeroCard_天海") << "row " << r;
  EXPECT_GE(observer.stats().heroesPlaced, 5);
  EXPECT_GT(observer.stats().sunCollected, 0);
  // Past the first minute: the hint box paused the battle and the bot closed it.
  EXPECT_GT(world.time(), 140);
  EXPECT_EQ(world.timeScale(), 1);
}

TEST_F(AutoplayTest, TheStrongBotStartsWithBaiZeAtTheBack) {
  auto bot = lh::AutoplayBot::Make("strong", 31);
  Play(*bot, 60);
  int baiZe = 0;
  for (int r = 0; r < 5; ++r) baiZe += HeroAt(r, 0) == "HeroCard_白泽";
  EXPECT_EQ(baiZe, 2) << "two 白泽 before the first enemies";
  EXPECT_GE(observer.stats().heroesPlaced, 3);
}

TEST_F(AutoplayTest, TheGunlineBotCoversEveryRowThenArmsItsTianHai) {
  auto bot = lh::AutoplayBot::Make("gunline", 31);
  Play(*bot, 240);
  int guns = 0;
  for (int r = 0; r < 5; ++r) {
    const std::string hero = HeroAt(r, 0);
    EXPECT_TRUE(hero.starts_with("HeroCard_天海")) << "row " << r << ": " << hero;
    guns += hero == "HeroCard_天海+weapon_LongRange_火铳";
  }
  EXPECT_GE(guns, 1);
}

// A bot of the test's own: it puts a 天海 on a cell, then takes the shovel to it.
class ShovelBot : public lh::AutoplayBot {
 public:
  ShovelBot() : AutoplayBot("shovel") {}
  int step = 0;
  /// The view showed the cell free again after the shovel.
  bool sawFreed = false;

 protected:
  void Decide(const lh::BattleView& view) override {
    const lh::CellView& cell = view.cells[1][4];
    if (step == 0 && view.CanUse("HeroCard_天海")) {
      Play(view, "HeroCard_天海", cell);
      ++step;
    } else if (step == 1 && cell.hero) {
      Shovel(view, cell);
      ++step;
    } else if (step == 2 && !cell.hero) {
      sawFreed = cell.health == 0 && view.rows[1].heroes == 0;
      ++step;
    }
  }
};

TEST_F(AutoplayTest, TheShovelGestureTakesAHeroAway) {
  ShovelBot bot;
  Play(bot, 5);
  EXPECT_EQ(bot.step, 3);
  EXPECT_TRUE(bot.sawFreed);
  EXPECT_EQ(bot.gestures(), 2);
  EXPECT_EQ(HeroAt(1, 4), "");
  EXPECT_EQ(observer.stats().heroesPlaced, 1);
  EXPECT_EQ(observer.stats().heroesRemoved, 1);
  EXPECT_EQ(observer.stats().heroesLost, 0);
}

TEST_F(AutoplayTest, TheViewFollowsACardAndTheCameraThatShowsIt) {
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  world.Step(kDt);
  lh::BattleView view;
  ASSERT_TRUE(view.Bind(world));
  std::size_t i = 0;
  while (i < view.cards.size() && !view.cards[i].inBank) ++i;
  ASSERT_LT(i, view.cards.size());
  eng::Transform& card = world.Find(lh::kCardNames[i])->transform();
  eng::Transform& camera = world.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>()->worldCamera()->transform();

  const eng::Vec2 first = view.cards[i].screen;
  view.Refresh();
  EXPECT_EQ(view.cards[i].screen, first);
  card.SetPosition(card.position() + eng::Vec3{0.5f, 0, 0});
  view.Refresh();
  const eng::Vec2 moved = view.cards[i].screen;
  EXPECT_GT(moved.x, first.x) << "the card moved right";
  camera.SetPosition(camera.position() + eng::Vec3{0, 0.5f, 0});
  view.Refresh();
  EXPECT_LT(view.cards[i].screen.y, moved.y) << "the camera moved up";
}

TEST_F(AutoplayTest, UnknownStrategiesAreRefused) {
  EXPECT_EQ(lh::AutoplayBot::Make("clever", 1), nullptr);
  for (const auto& s : lh::AutoplayBot::Strategies()) EXPECT_NE(lh::AutoplayBot::Make(s.name, 1), nullptr) << s.name;
}

}  // namespace
