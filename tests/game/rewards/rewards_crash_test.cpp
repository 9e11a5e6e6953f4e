// A player's process killed (SIGKILL) right after, or in the middle of, claims, purchases and
// stamina: on reopening, every value committed before the kill is there, and the writes of each
// claim (coins, "WEEK", "DAY"), purchase (coins, stamina) and stamina step (stamina, its time) are
// there together or not at all. LH_REWARD_KILLS sets the number of random kills (`make reliability`).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "game/rewards/rewards_fixture.h"
#include "support/killed_child.h"
#include "support/store_state.h"

namespace {

using Crash = test::RewardsTest;

TEST_F(Crash, AClaimKilledRightAfterIsWhollyThere) {
  ASSERT_TRUE(test::RunKilled([&](test::ChildPipe& child) {
                child.Ready();
                ClaimToday(true);
              }).killed);
  eng::KeyValueStore s(store.path);
  EXPECT_EQ(s.GetInt("Coin"), 10);
  EXPECT_EQ(s.GetInt("WEEK"), 1);
  EXPECT_EQ(s.GetInt("DAY"), 5);
}

TEST_F(Crash, APurchaseKilledRightAfterIsWhollyThere) {
  ASSERT_TRUE(test::RunKilled([&](test::ChildPipe& child) {
                child.Ready();
                Seed(2);
                Set("Coin", 25);
                Open();
                Press("体力/面板/Board/金币体力");
              }).killed);
  eng::KeyValueStore s(store.path);
  EXPECT_EQ(s.GetInt("Coin"), 15);
  EXPECT_EQ(s.GetInt("TiLi"), 3);
}

/// One thing a player does, and the keys it writes: the keys of each group are written in one
/// transaction (all of them or none), the groups one after another.
struct Action {
  std::string what;
  std::vector<std::vector<std::string>> groups;
  std::function<void()> run;
};

class Kill : public test::RewardsTest {
 protected:
  /// Nine days of a player on the rewards screen: each day the screen opens (the stamina of the
  /// night comes back), the day's sign-in is claimed, stamina is bought with coins twice, an advert
  /// pays coins, three plays spend stamina, four minutes pass, an advert gives stamina; every third
  /// day the game closes and starts again. The eighth day starts a new sign-in cycle.
  std::vector<Action> Session() {
    const std::vector<std::string> claim{"Coin", "DAY", "SignDate", "WEEK"}, purchase{"Coin", "TiLi"};
    std::vector<Action> s;
    for (int day = 0; day < 9; ++day) {
      // The first opening gives the first stamina; later ones the stamina of the night; the eighth
      // starts the cycle again.
      s.push_back({"open the screen on day " + std::to_string(day),
                   {{"WEEK"}, {"TiLiFirst", "TiLi", "beforeTime"}},
                   [this, day] {
                     clock.Set(test::kJan5 + day * test::kDay);
                     screen_ = &ReopenScreen();
                   }});
      s.push_back({"claim", {claim}, [this, day] {
                     Press(Cell(Get("WEEK")) + "/guang");
                     Press(day % 2 ? "签到/领取/双倍领取" : "签到/领取/单倍领取");
                   }});
      for (int i = 0; i < 2; ++i)
        s.push_back({"buy stamina", {purchase}, [this] { Press("体力/面板/Board/金币体力"); }});
      s.push_back({"coins for an advert", {{"Coin"}}, [this] { Press("主页/金币/金币激励"); }});
      for (int i = 0; i < 3; ++i) s.push_back({"a play", {{"TiLi"}}, [this] { screen_->judgeHaveTiLi(); }});
      s.push_back({"stamina comes back", {{"TiLi", "beforeTime"}}, [this] {
                     clock.AdvanceMilliseconds(2 * lh::AdMore::kTiLiPeriodMs);
                     screen_->addTiLi();
                   }});
      s.push_back({"stamina for an advert", {{"TiLi"}}, [this] { Press("主页/体力/体力激励"); }});
      if (day % 3 == 2) s.push_back({"the game closes", {}, [] { eng::PlayerPrefs::Reset(); }});
    }
    return s;
  }

  /// Plays the session on a fresh store in a child, which reports "action I" before each action
  /// and at the end "done" with the microseconds the session took; with `states`, also the whole
  /// store after each action ("state I ..."). The child is killed `killAfterUs` after it starts
  /// playing (-1: once done).
  test::KilledChild Play(long long killAfterUs, bool states = false) {
    eng::PlayerPrefs::Reset();
    std::error_code ec;
    for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(store.path + side, ec);
    return test::RunKilled(
        [&](test::ChildPipe& child) {
          std::vector<Action> session = Session();
          const auto start = std::chrono::steady_clock::now();
          child.Ready();
          for (std::size_t i = 0; i < session.size(); ++i) {
            child.Report("action " + std::to_string(i));
            session[i].run();
            if (states) child.Report("state " + std::to_string(i) + " " + test::Describe(ReadState()));
          }
          const auto us =
              std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
          child.Report((HasFailure() ? "failed " : "done ") + std::to_string(us));
          if (killAfterUs >= 0)
            for (;;) pause();
        },
        killAfterUs);
  }

  /// The committed store, through a second, read-only connection (the game's stays as it is).
  test::StoreState ReadState() {
    sqlite3* db = nullptr;
    test::StoreState s;
    if (sqlite3_open_v2(store.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
      s = test::ReadStoreState(db).value_or(test::StoreState{{"(unreadable)", ""}});
    sqlite3_close_v2(db);
    return s;
  }

  lh::AdMore* screen_ = nullptr;
};

/// "Coin=i:15 TiLi=i:3" back to keys and values.
test::StoreState Decode(const std::string& text) {
  test::StoreState s;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t space = text.find(' ', at);
    if (space == std::string::npos) space = text.size();
    const std::string item = text.substr(at, space - at);
    const std::size_t eq = item.find('=');
    s[item.substr(0, eq)] = item.substr(eq + 1);
    at = space + 1;
  }
  return s;
}

std::string ValueOf(const test::StoreState& s, const std::string& key) {
  auto it = s.find(key);
  return it == s.end() ? std::string("(none)") : it->second;
}

// The child plays its rewards while the parent kills it at random moments. After each kill the
// file is sound, every value committed before the action under way is there, and each group of
// that action is wholly there or wholly absent.
TEST_F(Kill, RewardsKilledAtRandomMomentsLoseNothingAndSplitNoGroup) {
  const char* asked = std::getenv("LH_REWARD_KILLS");
  const int kills = asked ? std::max(1, std::atoi(asked)) : 20;
  const std::vector<Action> session = Session();

  // The session played to its end: the store after each action, and how long it takes.
  std::vector<test::StoreState> after;  // after[i + 1]: the store once action i is done
  after.emplace_back();
  long long sessionUs = 0;
  const test::KilledChild whole = Play(-1, true);
  ASSERT_TRUE(whole.killed);
  for (const std::string& r : whole.reports) {
    if (r.rfind("state ", 0) == 0) after.push_back(Decode(r.substr(r.find(' ', 6) + 1)));
    if (r.rfind("done ", 0) == 0) sessionUs = std::atoll(r.c_str() + 5);
    ASSERT_NE(r.rfind("failed", 0), 0u) << "the session itself failed in the child";
  }
  ASSERT_GT(sessionUs, 0);
  ASSERT_EQ(after.size(), session.size() + 1);
  // Each action writes only the keys of its groups, and the player's day does write.
  for (std::size_t i = 0; i < session.size(); ++i)
    for (const auto& [key, v] : after[i + 1])
      if (ValueOf(after[i], key) != v) {
        bool listed = false;
        for (const auto& g : session[i].groups) listed = listed || std::count(g.begin(), g.end(), key);
        EXPECT_TRUE(listed) << session[i].what << " wrote " << key;
      }
  ASSERT_EQ(ValueOf(after.back(), "WEEK"), "i:2");

  // Moments up to a tenth past the session's end, as long as sessions take so far (the first is
  // the slowest: a cold start).
  std::mt19937_64 pick(18);
  long long sumUs = sessionUs, timed = 1;
  int killed = 0, duringSession = 0, checked = 0, lost = 0, inFlight = 0, halfApplied = 0, sound = 0;
  for (int round = 0; round < kills; ++round) {
    const long long at = std::uniform_int_distribution<long long>(0, sumUs / timed * 11 / 10)(pick);
    SCOPED_TRACE("kill " + std::to_string(round) + " at " + std::to_string(at) + " us");
    const test::KilledChild child = Play(at);
    ASSERT_TRUE(child.killed);
    ++killed;
    std::size_t started = 0;  // actions begun
    bool finished = false;
    for (const std::string& r : child.reports) {
      if (r.rfind("action ", 0) == 0) started = std::stoul(r.substr(7)) + 1;
      if (r.rfind("done ", 0) == 0) {
        finished = true;
        ++timed;
        sumUs += std::atoll(r.c_str() + 5);
      }
    }
    if (!finished) ++duringSession;

    // The game starts again on the file the kill left.
    {
      eng::KeyValueStore reopened(store.path);
      EXPECT_TRUE(reopened.persistent());
    }
    for (auto& e : std::filesystem::directory_iterator(store.dir))
      EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    const test::StoreFile file = test::ReadStoreFile(store.path);
    EXPECT_EQ(file.integrity, "ok");
    sound += file.integrity == "ok";
    ASSERT_TRUE(file.state);
    const test::StoreState& found = *file.state;

    // Before and after the action under way (the last one begun; none once done).
    const std::size_t done = finished ? session.size() : (started == 0 ? 0 : started - 1);
    const test::StoreState& before = after[done];
    const test::StoreState& next = after[finished ? done : done + 1];
    const Action* action = finished || started == 0 ? nullptr : &session[done];
    std::vector<std::string> keys;
    for (const test::StoreState* s : {&before, &next, &found})
      for (const auto& kv : *s) keys.push_back(kv.first);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const std::string& key : keys) {
      const std::string was = ValueOf(before, key), is = ValueOf(found, key);
      if (was != ValueOf(next, key)) continue;  // the action under way writes it
      ++checked;
      if (is != was) {
        ++lost;
        ADD_FAILURE() << key << " was committed as " << was << " but is " << is;
      }
    }
    if (!action) continue;
    for (const auto& group : action->groups) {
      int applied = 0, notApplied = 0;
      for (const std::string& key : group) {
        const std::string was = ValueOf(before, key), becomes = ValueOf(next, key), is = ValueOf(found, key);
        if (was == becomes) continue;
        if (is == was)
          ++notApplied;
        else if (is == becomes)
          ++applied;
        else {
          ++lost;
          ADD_FAILURE() << key << " is " << is << ", neither " << was << " nor " << becomes;
        }
      }
      if (applied + notApplied >= 2) ++inFlight;
      if (applied > 0 && notApplied > 0) {
        ++halfApplied;
        ADD_FAILURE() << "half of '" << action->what << "' is there: " << test::Describe(found)
                      << "\nbefore it: " << test::Describe(before) << "\nafter it: " << test::Describe(next);
      }
    }
  }
  std::printf(
      "kills %d (%d during the session of %zu actions, %.0f ms), values checked %d, values lost %d, "
      "groups under way at a kill %d, half-applied groups %d, integrity_check ok %d/%d\n",
      killed, duringSession, session.size(), sumUs / 1000.0 / timed, checked, lost, inFlight, halfApplied, sound,
      killed);
  EXPECT_EQ(killed, kills);
  EXPECT_GT(duringSession, 0);
}

}  // namespace
