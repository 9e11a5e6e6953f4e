/*
 * Requests the ad-gating look-ups on Start, then either hides a repeat splash or schedules the
 * consent popup.
 */
#include "game/hostbridge/Splansh2024.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/adgating/AreaAdMgr.h"

namespace lh {

void Splansh2024::Start() {
  // The ad-gating look-ups, on every visit (the manager makes each only once).
  AreaAdMgr* gating = AreaAdMgr::Ins();
  gating->RequestAdress();
  gating->RequestSpecialDay();
  // The flag is static and outlives this object, so a splash in a reloaded scene ends here, after
  // the look-ups were requested.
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
