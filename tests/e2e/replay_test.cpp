// Replays: the autoplay bot plays through the same pointer path as a person, so its events,
// recorded as they take effect and fed back at their frames in a battle without the bot, reach
// the same state; the program records a battle (--record) and plays it back (--replay) to the
// recorded state hash, warns when the data tables differ, plays a script written by hand, and
// names the line of a faulty file (and refuses one that never ends).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/BattleStateHash.h"
#include "game/heroes/Controller_Hero.h"
#include "game/prefabs/Prefabs.h"
#include "game/scenes/Scenes.h"
#include "support/child_process.h"
#include "support/program.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 7;
constexpr int kFrames = 90 * 60;  // a minute and a half: heroes placed, suns taken, the first enemies fought

class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest() {
    lh::RegisterGamePrefabs();
    lh::RegisterGameScenes();
  }
};

struct Played {
  std::uint64_t hash;
  int heroes;
};

/// The first battle with `seed`, `frames` long; the bot plays if given, else `events` come in
/// through the pointer's event source at their frames. Every event that takes effect goes to
/// `seen` when given.
Played Battle(lh::AutoplayBot* bot, const std::vector<eng::AppliedPointerEvent>* events,
              std::vector<eng::AppliedPointerEvent>* seen) {
  eng::Random::Seed(kSeed);
  eng::Random::ClearQueues();
  eng::World world;
  auto& input = world.Service<eng::InputService>();
  if (bot) bot->Attach(world);
  if (events)
    input.SetEventSource([events](unsigned long long frame, eng::InputService& in) {
      for (const eng::AppliedPointerEvent& e : *events)
        if (e.frame == frame) in.PushPointer(e.screen, e.action, e.button);
    });
  if (seen) input.SetAppliedEventObserver([seen](const eng::AppliedPointerEvent& e) { seen->push_back(e); });
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  for (int i = 0; i < kFrames; ++i) world.Step(kDt);
  Played p{lh::BattleStateHash(world), static_cast<int>(world.FindObjectsOfType<lh::Controller_Hero>().size())};
  if (bot) bot->Detach();
  return p;
}

TEST_F(ReplayTest, TheBotsEventsWithoutTheBotReachTheSameState) {
  for (const char* strategy : {"plain", "strong"}) {
    SCOPED_TRACE(strategy);
    std::vector<eng::AppliedPointerEvent> events;
    auto bot = lh::AutoplayBot::Make(strategy, kSeed);
    ASSERT_NE(bot, nullptr);
    const Played played = Battle(bot.get(), nullptr, &events);
    EXPECT_GE(bot->gestures(), 5);
    EXPECT_GE(played.heroes, 2) << "the bot placed heroes through the pointer";
    ASSERT_FALSE(events.empty());

    std::vector<eng::AppliedPointerEvent> again;
    const Played replayed = Battle(nullptr, &events, &again);
    EXPECT_EQ(replayed.hash, played.hash);
    EXPECT_EQ(replayed.heroes, played.heroes);
    EXPECT_EQ(again.size(), events.size());

    const Played untouched = Battle(nullptr, nullptr, nullptr);
    EXPECT_NE(untouched.hash, played.hash) << "the events made no difference to the battle";
    EXPECT_EQ(untouched.heroes, 0);
  }
}

/// The line of `out` that starts with `prefix`, without the line feed.
std::string LineStarting(const std::string& out, const std::string& prefix) {
  const auto at = out.find(prefix);
  if (at == std::string::npos) return "";
  return out.substr(at, out.find('\n', at) - at);
}

TEST_F(ReplayTest, TheProgramRecordsABattleAndPlaysItBackToTheRecordedState) {
  test::TempFolder dir("lh-replay");
  const std::string file = dir / "battle.replay";
  int code = 0;
  std::string out =
      test::RunProgram("--headless --scene 1 --seed 5 --autoplay plain --seconds 90 --record \"" + file + "\"", code);
  ASSERT_EQ(code, 0) << out;
  const std::string text = test::ReadText(file);
  EXPECT_TRUE(text.starts_with("lawnheroes-replay 1\n")) << text;
  EXPECT_NE(text.find("\nseed 5\n"), std::string::npos);
  EXPECT_NE(text.find("\nscene-index 3\n"), std::string::npos);
  EXPECT_NE(text.find("\ndata 0x"), std::string::npos);
  EXPECT_NE(text.find("\nplayer autoplay plain\n"), std::string::npos);
  EXPECT_NE(text.find(" down "), std::string::npos);
  EXPECT_NE(text.find("\nend 5400 0x"), std::string::npos) << text.substr(text.size() > 200 ? text.size() - 200 : 0);

  out = test::RunProgram("--headless --replay \"" + file + "\"", code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("replay matches the recording: frame 5400"), std::string::npos) << out;

  // Another state at the end is reported, with a failing exit code.
  std::string wrong = text.substr(0, text.rfind("0x")) + "0x0000000000000001\n";
  test::WriteText(dir / "wrong.replay", wrong);
  out = test::RunProgram("--headless --replay \"" + dir / "wrong.replay" + "\"", code);
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("replay DIFFERS from the recording"), std::string::npos) << out;

  // Other data tables: said at once, and the battle plays on.
  std::filesystem::create_directory(dir.path / "data");
  for (const char* table : {"cards.csv", "heroes.csv", "weapons.csv", "enemies.csv", "levels.csv"})
    std::filesystem::copy_file(std::filesystem::path(LH_SOURCE_DIR) / "assets/data" / table, dir.path / "data" / table);
  std::string cards = test::ReadText(dir.path / "data/cards.csv");
  cards.replace(cards.find("HeroCard_天海,100"), 18, "HeroCard_天海,125");
  test::WriteText(dir.path / "data/cards.csv", cards);
  out = test::RunProgram("--headless --replay \"" + file + "\" --data \"" + dir / "data" + "\"", code);
  EXPECT_NE(out.find("Warning: the data tables differ from the recording's"), std::string::npos) << out;
}

TEST_F(ReplayTest, AScriptWrittenByHandPlacesAHero) {
  // Where the 天海 card and the cell of row 2, column 3 are, in the picture's pixels from its
  // top-left corner, as a tester reads them off a screenshot.
  eng::World world;
  world.LoadSceneNow(lh::kFirstBattleSceneIndex);
  world.Step(kDt);
  world.Step(kDt);
  eng::Camera* ui = world.Find("Canvas_BUTTON")->GetComponent<eng::Canvas>()->worldCamera();
  const eng::Vec2 card =
      eng::RectTransformUtility::WorldToScreenPoint(ui, world.Find("HeroCard_天海")->transform().position());
  const eng::Vec2 cell =
      world.Service<eng::InputService>().WorldToScreen(world.Find("Cell_2_3")->transform().position());
  auto at = [](eng::Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(1080 - p.y));
  };

  test::TempFolder dir("lh-script");
  test::WriteText(dir / "script.replay",
                  "lawnheroes-replay 1\n"
                  "# press the card at frame 120, let go over the cell at 150\n"
                  "seed 3\nscene-index 3\n"
                  "120 down " +
                      at(card) +
                      "\n"
                      "150 up " +
                      at(cell) +
                      "   # (a move is not needed)\n"
                      "end 400\n");
  test::WriteText(dir / "nothing.replay", "lawnheroes-replay 1\nseed 3\nscene-index 3\nend 400\n");
  int code = 0;
  const std::string played = test::RunProgram("--headless --replay \"" + dir / "script.replay" + "\"", code);
  EXPECT_EQ(code, 0) << played;
  EXPECT_NE(played.find("replay at frame 400: wave 1, score 0, 1 hero, 100 sun"), std::string::npos) << played;
  const std::string idle = test::RunProgram("--headless --replay \"" + dir / "nothing.replay" + "\"", code);
  EXPECT_NE(idle.find("replay at frame 400: wave 1, score 0, 0 heroes, 200 sun"), std::string::npos) << idle;
  EXPECT_NE(LineStarting(played, "replay ended"), LineStarting(idle, "replay ended"));
}

TEST_F(ReplayTest, AFaultyFileIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "not a replay (empty)"},
      {"hello\n", ":1: not a replay"},
      {"lawnheroes-replay 2\n", ":1: replay format '2' is not known"},
      {"lawnheroes-replay 1\n10 push 1 2\n", ":2: 'push' is not an event"},
      {"lawnheroes-replay 1\n# a comment\n10 down 1\n", ":3: expected 'FRAME down|up|move X Y"},
      {"lawnheroes-replay 1\n0 down 1 2\n", ":2: '0' is not a frame"},
      {"lawnheroes-replay 1\n20 down 1 2\n10 up 1 2\n", ":3: frame 10 comes before the event above it"},
      {"lawnheroes-replay 1\n10 down 1 2 thumb\n", ":2: 'thumb' is not a button"},
      {"lawnheroes-replay 1\n10 down 1e9 2\n", ":2: '1e9 2' is not a point"},
      {"lawnheroes-replay 1\nseed x\n", ":2: seed: expected a whole number"},
      {"lawnheroes-replay 1\ndt 0\n", ":2: dt: expected seconds"},
      {"lawnheroes-replay 1\nend 5 zz\n", ":2: end: 'zz' is not a hash"},
      {"lawnheroes-replay 1\nend 5\n10 down 1 2\n", ":3: an event after 'end'"},
      {"lawnheroes-replay 1\nfoo 1\n", ":2: 'foo' is not an item of a replay"},
  };
  test::TempFolder dir("lh-bad-replay");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::WriteText(dir / "bad.replay", c.text);
    int code = 0;
    const std::string out = test::RunProgram("--headless --replay \"" + dir / "bad.replay" + "\"", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("Cannot play the replay: "), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
  int code = 0;
  const std::string out = test::RunProgram("--headless --replay \"" + dir / "missing.replay" + "\"", code);
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("missing.replay: cannot be read"), std::string::npos) << out;

  // A file that never ends or never comes is refused at once.
  ASSERT_EQ(mkfifo((dir / "fifo.replay").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.replay");
  const std::pair<const char*, const char*> endless[] = {{"fifo.replay", "(it is a FIFO, not a file)"},
                                                         {"zero.replay", "(it is a character device, not a file)"}};
  for (const auto& [name, why] : endless) {
    SCOPED_TRACE(name);
    const test::ChildResult r = test::RunChild({LH_BINARY, "--headless", "--replay", dir / name}, 30);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE((r.out + r.err).find(std::string(name) + ": cannot be read " + why), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
