#include "game/rewards/BaoXiangClick.h"

#include "engine/anim/clip_animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"

namespace lh {

void BaoXiangClick::Start() {
  anim.Reset(gameObject().GetComponentInChildren<eng::ClipAnimator>());
  autoClose = true;
}

void BaoXiangClick::Update() {
  const float dt = eng::Time::deltaTime();
  if (eng::Slider* s = m_slider.Get()) s->SetValue(s->value() - dt * valueReduceRate);
  noClickTime += dt;
  if (noClickTime >= kAutoCloseSeconds && autoClose) CloseThis();
}

void BaoXiangClick::CloseThis() {
  // A button pressed in the frame of the own close must not pay the opener's actions twice.
  if (closed_) return;
  closed_ = true;
  autoClose = false;
  ue.Invoke();
  if (act) act();
  gameObject().world().Destroy(&gameObject());
}

void BaoXiangClick::BtnClick() {}

}  // namespace lh
