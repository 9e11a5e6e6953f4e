#include "game/cards/UI_CardAffordable.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/battle/GameManager.h"
#include "game/cards/UI_CardInformation.h"

namespace lh {

void UI_CardAffordable::Awake() {
  info_ = GetComponent<UI_CardInformation>();
  if (!picture) picture.Reset(GetComponent<eng::Image>());
}

void UI_CardAffordable::Update() {
  if (!info_) {
    Sleep();  // nothing to show, ever
    return;
  }
  GameManager* gm = watched_;
  if (!gm) {
    gm = GameManager::Instance();
    if (!gm) return;  // no battle record yet: look again next frame
    gm->WatchSunValue(*this);
    watched_ = gm;
  }
  Sleep();  // until the balance changes
  Show(gm->CurrentSunValue() >= info_->costSunValue ? State::Affordable : State::TooDear);
}

void UI_CardAffordable::Show(State state) {
  if (state == shown_) return;  // redrawn only when the balance crosses the cost
  eng::Text* cost = info_->textCoin.Get();
  if (shown_ == State::Unknown && cost) costColour_ = cost->color();
  shown_ = state;
  const bool affordable = state == State::Affordable;
  if (eng::Image* image = picture.Get()) image->SetColor(affordable ? eng::Color::White() : kDimmed);
  if (cost) cost->SetColor(affordable ? costColour_ : kCostRed);
}

}  // namespace lh
