#include "game/hostbridge/Splansh2024.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace lh {
namespace {

/// AreaAdMgr::Ins()->RequestAdress(); AreaAdMgr::Ins()->RequestSpecialDay(); once the ad-gating
/// manager is part of the game. Until then the step is a logged no-op.
void StartAdGatingLookUps() { eng::Log::Info("Splansh2024: ad-gating look-ups are not part of the game yet"); }

}  // namespace

void Splansh2024::Start() {
  StartAdGatingLookUps();
  if (isNoFirst) {
    gameObject().SetActive(false);
    return;
  }
  isNoFirst = true;
  eng::Log::Info("!isNoFirst");
  Invoke([this] { policyShow(); }, kPolicyDelay);
}

void Splansh2024::policyShow() {
  eng::Log::Info("policyShow");
  if (eng::Transform* popup = transform().Find("policy"))
    popup->gameObject().SetActive(true);
  else
    eng::Log::Warning("Splansh2024 on " + gameObject().name() + " has no child \"policy\" to show");
}

}  // namespace lh
