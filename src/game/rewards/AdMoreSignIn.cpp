// The rewards screen's seven-day sign-in: one claim per calendar day along a cycle of seven cells.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "game/rewards/AdMore.h"
#include "game/rewards/RewardAdverts.h"

namespace lh {

using eng::PlayerPrefs;

namespace {

constexpr int kDays = 7;

/// Day number (days since 1970 on the local clock) of the last claim; 0 before the first. It only
/// guards against a clock set back behind the last claim, which would otherwise offer it again.
constexpr const char* kSignDateKey = "SignDate";

eng::Transform* Part(eng::Transform* t, const char* name) { return t ? t->Find(name) : nullptr; }

void Activate(eng::Transform* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

}  // namespace

void AdMore::signSceneInit() {
  Activate(签到.Get(), onceGame);
  onceGame = false;
  主签到.Reset(Part(签到.Get(), "主签到"));
  if (!主签到) eng::Log::Warning("AdMore: the sign-in panel has no row of day cells \"签到/主签到\"");
  JudgeSign();
  GetWeekDay();
}

void AdMore::JudgeSign() {
  int today = 0;
  std::int64_t dayNumber = 0;
  Today(today, dayNumber);
  // Only the day of the month counts: a claim on 5 January also covers 5 February.
  const bool sameDay = PlayerPrefs::GetInt("DAY") == today;
  const bool clockBehind = PlayerPrefs::GetInt(kSignDateKey) > dayNumber;
  if (sameDay || clockBehind) {
    if (clockBehind && !sameDay)
      eng::Log::Info("The device clock is behind the last sign-in; no new sign-in until that day has passed");
    eng::Log::Info("oldDay");
    GetWeekDay();
    return;
  }
  eng::Log::Info("isNewDay");
  int w = PlayerPrefs::GetInt("WEEK");
  if (w >= kDays || w < 0) {
    if (w < 0) eng::Log::Warning("Stored \"WEEK\" is " + std::to_string(w) + "; the sign-in cycle starts again");
    PlayerPrefs::SetInt("WEEK", 0);
    w = 0;
  }
  eng::Transform* row = 主签到.Get();
  if (!row || row->childCount() < kDays) {
    eng::Log::Warning("AdMore: the sign-in row needs seven day cells; no sign-in is offered");
    return;
  }
  for (int i = 0; i < w; ++i) setYiQianDao(row->GetChild(i));
  cur_.Reset(Part(row->GetChild(w), "guang"));
  eng::Transform* cur = cur_.Get();
  if (!cur) {
    eng::Log::Warning("AdMore: day cell " + std::to_string(w) + " has no highlight \"guang\"");
    return;
  }
  cur->gameObject().SetActive(true);
  signClaimPopup_.Reset(Part(签到.Get(), "领取"));
  // Tapping today's highlight opens the claim popup.
  auto& tap = cur->gameObject().AddComponent<eng::Button>();
  tap.onClick.AddListener(*this, [this] {
    Activate(signClaimPopup_.Get(), true);
    eng::Log::Info("一次");
  });
  eng::Transform* popup = signClaimPopup_.Get();
  if (eng::Button* b = ButtonAt(popup, "双倍领取"))
    b->onClick.AddListener(*this, [this] { OnClickSingInBtn(cur_.Get(), true); });
  if (eng::Button* b = ButtonAt(popup, "单倍领取"))
    b->onClick.AddListener(*this, [this] { OnClickSingInBtn(cur_.Get(), false); });
}

int AdMore::GetWeekDay() {
  const int w = PlayerPrefs::GetInt("WEEK");
  eng::Log::Info("之前累计签到的天数 " + std::to_string(w));
  if (eng::Transform* row = 主签到.Get())
    for (int i = 0; i < w && i < row->childCount(); ++i) Activate(Part(row->GetChild(i), "ylq"), true);
  return w;
}

void AdMore::setYiQianDao(eng::Transform* sp) {
  Activate(Part(sp, "guang"), false);
  Activate(Part(sp, "ylq"), true);
}

void AdMore::ClockOutProcessed(eng::Transform* sp) {
  Activate(sp, false);
  GetWeekDay();
}

void AdMore::OnClickSingInBtn(eng::Transform* sp, bool isDouble) {
  // The highlight goes with the claim: once it is hidden today's claim has been made.
  if (!sp || !sp->gameObject().activeSelf()) return;
  ClockOutProcessed(sp);
  int today = 0;
  std::int64_t dayNumber = 0;
  Today(today, dayNumber);
  const int n = PlayerPrefs::GetInt("WEEK") + 1;
  const int reward = n >= 1 && n <= kDays ? 签到金币[static_cast<std::size_t>(n - 1)] * (isDouble ? 2 : 1) : 0;
  // The day, the cycle position and the coins of a claim are kept together or not at all.
  const bool kept = PlayerPrefs::Transaction([&] {
    PlayerPrefs::SetInt("DAY", today);
    PlayerPrefs::SetInt("WEEK", n);
    PlayerPrefs::SetInt(kSignDateKey, static_cast<int>(dayNumber));
    PlayerPrefs::SetInt("Coin", Plus(PlayerPrefs::GetInt("Coin"), reward));
  });
  if (!kept) {
    eng::Log::Warning("The sign-in could not be saved; today's claim stays open");
    Activate(sp, true);
    return;
  }
  GetWeekDay();
  eng::Log::Info("签到成功，奖励处理");
  Activate(Part(签到.Get(), "签到成功"), true);
  Activate(signClaimPopup_.Get(), false);
  coinTxtUpdate(0);
  if (isDouble) RewardAdverts::AfterGrant("双倍领取");
}

}  // namespace lh
