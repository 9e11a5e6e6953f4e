/*
 * Wires the buttons present below this object at Start, so that clicking one requests a custom
 * advert; buttons added later are not wired.
 */
#include "game/hostbridge/showYSAd.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/hostbridge/ADSS.h"

namespace lh {

void showYSAd::Start() {
  std::vector<eng::Button*> buttons;
  gameObject().GetComponentsInChildren<eng::Button>(buttons, true);
  objs.clear();
  for (eng::Button* b : buttons) {
    objs.emplace_back(b);
    b->onClick.AddListener(*this, [this] { OnClick(); });
  }
}

void showYSAd::OnClick() { ADSS::Ins()->ShowCustomAd(); }

}  // namespace lh
