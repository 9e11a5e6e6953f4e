/*
 * Turns advert and account actions into named host requests that report no failure, and runs the
 * stored reward when the host answers.
 */
#include "game/hostbridge/ADSS.h"

#include "game/framework/MyHelper.h"
#include "game/hostbridge/HostCall.h"

namespace lh {

ADSS* ADSS::Ins() { return MyHelper::Create<ADSS>(); }

void ADSS::Awake() {
  RegisterHostOperation("RVCallBack", [this](const std::string&) { RVCallBack(); });
}

void ADSS::ShowCustomAd() { ShowAD("ShowAD_YS"); }
void ADSS::ShowAD_JL() { ShowAD("ShowAD_JL"); }
void ADSS::ShowRewardVideoAd() { ShowAD_JL(); }
void ADSS::ShowJlVideo() { ShowAD("ShowJLVideo"); }
void ADSS::ShowAD_Panel() { ShowAD("ShowAD_Panel"); }
void ADSS::GameExit() { ShowAD("GameExit"); }
void ADSS::CleanPackageData() { ShowAD("CleanPackageData"); }
void ADSS::StartGame() { ShowAD("StartGame"); }

void ADSS::ShowDiffrentAD() {
  // From 0, the first call counts to 1 and sends ShowAD_YS; the second reaches 2, sends
  // ShowJLVideo and wraps to 0.
  ++ADTypeNum;
  if (ADTypeNum > 1)
    ShowJlVideo();
  else
    ShowCustomAd();
  ADTypeNum %= 2;
}

void ADSS::ShowAD(const std::string& ADName) { hostcall::Send(ADName); }

void ADSS::RVCallBack() {
  if (!rewardCallback) return;
  // Running a copy lets the action replace rewardCallback without destroying itself mid-call.
  auto reward = rewardCallback;  // kept stored: a later answer runs it again
  reward();
}

}  // namespace lh
