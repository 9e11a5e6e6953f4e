// The rewards screen's raffle wheel: the prize is drawn first, then the wheel turns along its speed
// curve for at least eight seconds and stops as soon as it points into the drawn segment.
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/framework/MyHelper.h"
#include "game/rewards/AdMore.h"
#include "game/rewards/RewardAdverts.h"

namespace lh {

using eng::PlayerPrefs;

namespace {

constexpr float kSegmentDegrees = 45;
// Half a segment on either side of the target angle, so neighbouring windows meet without a gap.
constexpr float kStopWindow = 22.5f;
constexpr float kClaimDelay = 2;

void Activate(eng::Transform* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}

}  // namespace

void AdMore::raffleInit() {
  raffle_ = std::make_unique<RaffleState>();
  eng::Transform* panel = 抽奖.Get();
  主抽奖.Reset(panel ? panel->Find("主抽奖") : nullptr);
  if (!主抽奖) eng::Log::Warning("AdMore: the raffle panel has no wheel panel \"抽奖/主抽奖\"");
  if (eng::Button* b = ButtonAt(主抽奖.Get(), "关闭")) b->onClick.AddListener(*this, [this] { RaffleClose(); });
  if (eng::Button* b = ButtonAt(主抽奖.Get(), "领取")) b->onClick.AddListener(*this, [this] { RaffleSpin(); });
  if (eng::Button* b = ButtonAt(panel, "领取/双倍领取")) b->onClick.AddListener(*this, [this] { RaffleClaim(true); });
  if (eng::Button* b = ButtonAt(panel, "领取/单倍领取")) b->onClick.AddListener(*this, [this] { RaffleClaim(false); });
}

void AdMore::RaffleClose() {
  if (raffle_) raffle_->isMoving = false;
}

// The tests must run from high to low, since each relies on the ones above having failed. Of the
// 101 possible draws, 45 (11 to 55) give segment 7 and its 15 coins, while 5 (96 to 100) give
// segment 1 and its 40.
int AdMore::SegmentOf(int n) {
  if (n >= 96) return 1;
  if (n >= 86) return 0;
  if (n >= 76) return 6;
  if (n >= 66) return 5;
  if (n >= 56) return 2;
  if (n >= 11) return 7;
  if (n >= 4) return 4;
  return 3;
}

void AdMore::RaffleSpin() {
  if (!raffle_ || raffle_->isMoving) return;
  raffle_->isMoving = true;
  // The upper bound is exclusive, so the draw is 0 to 100.
  const int n = eng::Random::Range(0, 101);
  eng::Log::Info("随机到 " + std::to_string(n));
  // The prize is fixed here: RaffleClaim pays by this index and does not look at where the wheel
  // stands.
  raffle_->r = SegmentOf(n);
  spin_ = std::make_unique<Spin>();
  spin_->roT.Reset(主抽奖 ? 主抽奖->Find("wheelVideo") : nullptr);
  // The wheel angle of the segment's middle: segment 6 gives 270 degrees.
  spin_->targetR = raffle_->r * static_cast<int>(kSegmentDegrees);
  const int prize = 抽奖金币[static_cast<std::size_t>(raffle_->r)];
  eng::Log::Info(std::to_string(prize) + "抽奖金币，目标值" + std::to_string(spin_->targetR));
  if (eng::Text* label = MyHelper::FindChild<eng::Text>(抽奖.Get(), "Text金币"))
    label->SetText(std::to_string(prize) + "金币");
  if (!spin_->roT) eng::Log::Warning("AdMore: the raffle has no wheel \"主抽奖/wheelVideo\" to turn");
  a = [this] { SpinStep(); };
}

void AdMore::SpinStep() {
  Spin& s = *spin_;
  const float dt = eng::Time::deltaTime();
  // Spin time is scaled by 1/8, so the curve's 0 to 1 covers the eight seconds.
  const float e = curve.Evaluate(s.curTime * 0.125f);
  const float t = s.curTime;
  s.curTime += dt;
  eng::Transform* wheel = s.roT.Get();
  float z = 0;
  if (wheel) {
    // Speed grows with elapsed time as well as with the curve: at t = 4 s, a curve value of 0.5
    // and a 0.02 s frame, the turn is 0.02 × 0.5 × 0.5 × 10000 = 50 degrees.
    wheel->SetLocalEulerZ(wheel->localEulerZ() + dt * e * (t * 0.125f) * 10000.0f);
    z = std::fmod(wheel->rotation().EulerZ(), 360.0f);
    // Brings the angle into 0 to 360 to compare it with targetR. Adding 360 to a tiny negative
    // angle can round to exactly 360, which the next line turns into 0.
    if (z < 0) z += 360.0f;
    if (z >= 360.0f) z = 0;
  }
  // No wrap-around: segment 0 stops only between 0 and 22.5 degrees.
  if (s.curTime > kSpinSeconds && std::fabs(static_cast<float>(s.targetR) - z) <= kStopWindow) {
    raffle_->isMoving = false;
    a = nullptr;
    Invoke([this] { InveteFun(); }, kClaimDelay);
  }
}

void AdMore::InveteFun() { Activate(抽奖 ? 抽奖->Find("领取") : nullptr, true); }

void AdMore::RaffleClaim(bool isDouble) {
  // Before the first spin `r` is −1, which would index outside the prize table.
  if (!raffle_ || raffle_->r < 0) {
    eng::Log::Warning("AdMore: a raffle claim before any spin pays nothing");
    return;
  }
  const int prize = 抽奖金币[static_cast<std::size_t>(raffle_->r)];
  // The double claim pays twice the drawn prize, so segment 2 adds 40 instead of 20; Plus holds
  // the balance within the int range.
  PlayerPrefs::SetInt("Coin", Plus(PlayerPrefs::GetInt("Coin"), isDouble ? 2 * prize : prize));
  // Passing 0 makes the label read the balance just stored.
  coinTxtUpdate(0);
  eng::Transform* panel = 抽奖.Get();
  Activate(panel ? panel->Find("领取") : nullptr, false);
  Activate(panel ? panel->Find("领取成功") : nullptr, true);
  if (isDouble) RewardAdverts::AfterGrant("双倍领取");
}

}  // namespace lh
