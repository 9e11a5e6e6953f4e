#pragma once
// The rewards screen: coins (金币) and stamina (体力) kept in the player's store, stamina that
// comes back one point every two minutes up to 10, the seven-day sign-in and the raffle wheel.
// One persistent object; a copy brought in by loading the menu again replaces or yields to it.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/rewards/AnimationCurve.h"

namespace eng {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace lh {

class AdMore : public eng::Component {
 public:
  /// Stamina regenerates one point per this many milliseconds of device time.
  static constexpr std::int64_t kTiLiPeriodMs = 120000;
  /// Regeneration stops at this much stamina.
  static constexpr int kTiLiCap = 10;
  /// Seconds between two regeneration steps.
  static constexpr float kTiLiStepSeconds = 120;
  /// A spin turns at least this long before it may stop.
  static constexpr float kSpinSeconds = 8;

  /// The screen's own sign-in panel should open by itself (once per process).
  static inline bool onceGame = true;

  /// Stamina given on the very first run.
  int defaultTiLi = 10;
  eng::Ref<eng::Text> 体力Txt;
  eng::Ref<eng::Text> 金币Txt;
  /// Spin speed over normalised spin time (seconds / 8); stays above 0 past 1.
  AnimationCurve curve;
  eng::Ref<eng::Transform> 抽奖;

  /// Sign-in rewards per claim of the cycle, and the raffle prize per wheel segment.
  const std::array<int, 7>& SignInRewards() const { return 签到金币; }
  const std::array<int, 8>& RafflePrizes() const { return 抽奖金币; }

  void Start() override;
  void Update() override;

  // ---- coins and stamina ----
  /// Shows or hides the screen's first child (the coin and stamina bar).
  void isShow(bool isShow);
  /// Shows `coin` on the coin label; 0 shows the stored balance instead.
  void coinTxtUpdate(int coin);
  /// Takes one stamina point for a play; with none left opens the stamina panel and says no.
  bool judgeHaveTiLi();
  /// The regeneration step.
  void addTiLi();
  void tiliInit();

  // ---- daily sign-in ----
  void signSceneInit();
  void JudgeSign();
  int GetWeekDay();
  void setYiQianDao(eng::Transform* sp);
  void OnClickSingInBtn(eng::Transform* sp, bool isDouble);
  void ClockOutProcessed(eng::Transform* sp);

  // ---- raffle wheel ----
  void raffleInit();
  /// Opens the raffle's claim popup.
  void InveteFun();

  // What the raffle's buttons do (also reachable for tests).
  void RaffleClose();
  void RaffleSpin();
  void RaffleClaim(bool isDouble);
  /// `stored` + `add`, held at the int range (a hostile store must not overflow a balance).
  static int Plus(int stored, int add);
  /// The raffle segment a drawn number 0..100 wins.
  static int SegmentOf(int n);
  /// A spin is running (further spin presses are ignored).
  bool raffleMoving() const { return raffle_ && raffle_->isMoving; }
  /// The last drawn segment, -1 before the first spin.
  int raffleSegment() const { return raffle_ ? raffle_->r : -1; }
  bool spinning() const { return static_cast<bool>(a); }

 private:
  // The raffle's setup record, shared by its four button handlers.
  struct RaffleState {
    bool isMoving = false;
    int r = -1;
  };
  // One spin: made by each spin press.
  struct Spin {
    float curTime = 0;
    eng::Ref<eng::Transform> roT;
    int targetR = 0;
  };

  void CoinIncentive();
  void TiLiIncentive(const char* button);
  void TiLiPurchase();
  void SpinStep();
  /// Today's day of the month and day number (days since 1970) on the device's local clock.
  static void Today(int& dayOfMonth, std::int64_t& dayNumber);
  eng::Transform* Child(const char* path) const;
  eng::Button* ButtonAt(eng::Transform* under, const char* path) const;
  void ShowTiLi();
  void ShowCoin(int coin);
  void SetActive(eng::Transform* t, bool on) const;

  std::array<int, 7> 签到金币{5, 10, 15, 20, 25, 30, 35};
  std::array<int, 8> 抽奖金币{35, 40, 20, 5, 10, 25, 30, 15};
  eng::Ref<eng::Transform> 签到;
  /// Per-frame step, set while the wheel spins.
  std::function<void()> a;
  eng::Ref<eng::Transform> 主签到;
  eng::Ref<eng::Transform> 主抽奖;
  eng::Ref<eng::Transform> 体力;

  // The sign-in's claim record: today's highlight and the claim popup.
  eng::Ref<eng::Transform> cur_;
  eng::Ref<eng::Transform> signClaimPopup_;
  std::unique_ptr<RaffleState> raffle_;
  std::unique_ptr<Spin> spin_;
};

}  // namespace lh
