/*
 * Keeps the coin and stamina balances in PlayerPrefs and ties the rewards screen's buttons and
 * labels to them. Start finds the panels, sets up sign-in, raffle and stamina, then starts a
 * repeating step that turns elapsed device time into stamina. The balances live in the store and
 * not in fields: a handler reads one, writes the new value and then refreshes its label. Update
 * runs the step held in `a`, which the raffle sets for the length of a spin.
 */
#include "game/rewards/AdMore.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/framework/MyHelper.h"
#include "game/rewards/RewardAdverts.h"

namespace lh {

using eng::PlayerPrefs;

namespace {

/// "beforeTime" as the 64-bit count it holds; a value that is not one is reported and read as 0.
std::int64_t ReadBeforeTime() {
  const std::string text = PlayerPrefs::GetString("beforeTime", "0");
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12x" is refused as well as an empty or out-of-range
  // value.
  if (ec != std::errc() || end != text.data() + text.size()) {
    eng::Log::Warning("Stored \"beforeTime\" is not a millisecond count (\"" + text +
                      "\"); stamina counts from the epoch and the time is written afresh");
    return 0;
  }
  return value;
}

}  // namespace

void AdMore::Start() {
  eng::World& world = gameObject().world();
  // A copy brought in by loading the menu again: the first one found goes, whichever it is.
  std::vector<AdMore*> all = world.FindObjectsOfType<AdMore>();
  if (all.size() >= 2) world.Destroy(&all.front()->gameObject());
  world.DontDestroyOnLoad(gameObject());

  签到.Reset(Child("签到"));
  抽奖.Reset(Child("抽奖"));
  signSceneInit();
  raffleInit();
  // Has to run before addTiLi: on a first run it overwrites "TiLi" with the default, which would
  // wipe out points credited earlier.
  tiliInit();
  InvokeRepeating([this] { addTiLi(); }, kTiLiStepSeconds, kTiLiStepSeconds);
  // The repeat waits a full step before its first run, so this direct call credits the time spent
  // away and fills the label at once.
  addTiLi();
  ShowCoin(PlayerPrefs::GetInt("Coin"));
  for (const char* path : {"主页/金币/金币激励", "金币不足/金币激励"})
    if (eng::Button* b = ButtonAt(&transform(), path)) b->onClick.AddListener(*this, [this] { CoinIncentive(); });
}

void AdMore::Update() {
  if (!a) return;
  // A copy, so that the step may clear `a` while it runs (a small copy: no allocation).
  std::function<void()> step = a;
  step();
}

int AdMore::Plus(int stored, int add) {
  // Widened to 64 bits before adding, so 2147483647 + 10 is clamped to 2147483647 instead of
  // overflowing.
  const std::int64_t sum = std::int64_t{stored} + add;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void AdMore::isShow(bool isShow) {
  if (transform().childCount() == 0) {
    eng::Log::Warning("AdMore: the rewards screen has no child to show or hide");
    return;
  }
  transform().GetChild(0)->gameObject().SetActive(isShow);
}

void AdMore::coinTxtUpdate(int coin) { ShowCoin(coin == 0 ? PlayerPrefs::GetInt("Coin") : coin); }

bool AdMore::judgeHaveTiLi() {
  const int tiLi = PlayerPrefs::GetInt("TiLi");
  if (tiLi <= 0) {
    SetActive(体力.Get(), true);
    return false;
  }
  PlayerPrefs::SetInt("TiLi", tiLi - 1);
  eng::Log::Info("当前体力" + std::to_string(tiLi - 1));
  return true;
}

void AdMore::addTiLi() {
  const std::int64_t now = eng::DeviceClock::Current().LocalMilliseconds();
  const std::int64_t before = ReadBeforeTime();
  // Whole periods only: 300000 ms gives 2. A clock set back gives 0 or a negative count, which
  // fails the test below, so neither stamina nor the stored time changes.
  const std::int64_t periods = (now - before) / kTiLiPeriodMs;
  eng::Log::Info("增加的体力" + std::to_string(periods));
  const int tiLi = PlayerPrefs::GetInt("TiLi");
  if (periods >= 1 && tiLi <= kTiLiCap - 1) {
    // The new stamina and the time it was counted to go together: a crash between them would
    // credit the same periods twice.
    const int next = static_cast<int>(std::min<std::int64_t>(std::int64_t{tiLi} + periods, kTiLiCap));
    PlayerPrefs::Transaction([&] {
      PlayerPrefs::SetInt("TiLi", next);
      PlayerPrefs::SetString("beforeTime", std::to_string(now));
    });
  }
  ShowTiLi();
}

void AdMore::tiliInit() {
  if (eng::Button* b = ButtonAt(&transform(), "主页/体力/体力激励"))
    b->onClick.AddListener(*this, [this] { TiLiIncentive("体力激励"); });
  // A missing "TiLiFirst" reads as 0 and marks the first run. Flag and stamina are written in one
  // transaction, so the flag cannot be kept without the points it stands for.
  if (PlayerPrefs::GetInt("TiLiFirst") == 0) {
    PlayerPrefs::Transaction([&] {
      PlayerPrefs::SetInt("TiLiFirst", 1);
      PlayerPrefs::SetInt("TiLi", defaultTiLi);
    });
  }
  体力.Reset(Child("体力"));
  eng::Transform* panel = 体力.Get();
  if (!panel) return;
  if (panel->childCount() == 0) {
    eng::Log::Warning("AdMore: the stamina panel \"体力\" has no board with its buttons");
    return;
  }
  eng::Transform* board = panel->GetChild(0);
  // Looks a button up by name below the board; a missing one is logged and gives null, so the
  // other button still gets its listener.
  auto find = [&](const char* name) -> eng::Button* {
    eng::Transform* t = MyHelper::FindChild(board, name);
    eng::Button* b = t ? t->gameObject().GetComponent<eng::Button>() : nullptr;
    if (!b) eng::Log::Warning(std::string("AdMore: no button \"") + name + "\" on the stamina panel");
    return b;
  };
  if (eng::Button* b = find("视频体力")) b->onClick.AddListener(*this, [this] { TiLiIncentive("视频体力"); });
  if (eng::Button* b = find("金币体力")) b->onClick.AddListener(*this, [this] { TiLiPurchase(); });
}

// The coins are stored and shown before AfterGrant is called, so the grant does not wait for
// anything that call does.
void AdMore::CoinIncentive() {
  const int coin = Plus(PlayerPrefs::GetInt("Coin"), 10);
  PlayerPrefs::SetInt("Coin", coin);
  coinTxtUpdate(coin);
  RewardAdverts::AfterGrant("金币激励");
}

// Not held at kTiLiCap: 8 points become 13, and regeneration then adds nothing until plays bring
// the count down to 9.
void AdMore::TiLiIncentive(const char* button) {
  const int tiLi = Plus(PlayerPrefs::GetInt("TiLi"), 5);
  PlayerPrefs::SetInt("TiLi", tiLi);
  ShowTiLi();
  RewardAdverts::AfterGrant(button);
}

void AdMore::TiLiPurchase() {
  const int coin = PlayerPrefs::GetInt("Coin");
  if (coin < 10) {  // coins − 10 would go below 0
    SetActive(Child("金币不足"), true);
    return;
  }
  // Coins spent and stamina bought: both kept or neither.
  const bool kept = PlayerPrefs::Transaction([&] {
    PlayerPrefs::SetInt("Coin", coin - 10);
    PlayerPrefs::SetInt("TiLi", Plus(PlayerPrefs::GetInt("TiLi"), 1));
  });
  // Both labels are read back from the store instead of from the computed values, so they also
  // show the right balances when the transaction was not kept. The success popup opens only when
  // it was.
  ShowCoin(PlayerPrefs::GetInt("Coin"));
  ShowTiLi();
  if (kept) SetActive(Child("体力/获得体力"), true);
}

void AdMore::ShowTiLi() {
  if (eng::Text* t = 体力Txt.Get()) t->SetText(std::to_string(PlayerPrefs::GetInt("TiLi")));
}

void AdMore::ShowCoin(int coin) {
  if (eng::Text* t = 金币Txt.Get()) t->SetText(std::to_string(coin));
}

void AdMore::Today(int& dayOfMonth, std::int64_t& dayNumber) {
  const std::int64_t local = eng::DeviceClock::Current().LocalSeconds();
  // Rounds down for times before 1970 too: −1 s gives (−1 − 86399) / 86400 = −1, where plain
  // division would truncate to day 0.
  dayNumber = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  int year = 0;
  unsigned month = 0, day = 0;
  eng::CivilFromDays(dayNumber, year, month, day);
  dayOfMonth = static_cast<int>(day);
}

// `path` is relative to this screen. A miss is logged and returned as null, which callers must
// allow for; SetActive and Ref-based checks do.
eng::Transform* AdMore::Child(const char* path) const {
  eng::Transform* t = transform().Find(path);
  if (!t) eng::Log::Warning(std::string("AdMore: the rewards screen has no \"") + path + "\"");
  return t;
}

// `under` may be null, so a caller can pass on a panel that was not found and get the same warning
// and null as for a missing button.
eng::Button* AdMore::ButtonAt(eng::Transform* under, const char* path) const {
  eng::Transform* t = under ? under->Find(path) : nullptr;
  eng::Button* b = t ? t->gameObject().GetComponent<eng::Button>() : nullptr;
  if (!b) eng::Log::Warning(std::string("AdMore: no button \"") + path + "\" on the rewards screen");
  return b;
}

void AdMore::SetActive(eng::Transform* t, bool on) const {
  if (t) t->gameObject().SetActive(on);
}

}  // namespace lh
