#pragma once
// Turns every button below it (inactive ones included, as they stand on its first tick) into a
// custom-advert button.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Button;
}

namespace lh {

class showYSAd : public eng::Component {
 public:
  /// The buttons of its subtree in hierarchy order, filled on the first tick.
  std::vector<eng::Ref<eng::Button>> objs;

  void Start() override;
  /// Every wired button's click: a custom advert.
  void OnClick();
};

}  // namespace lh
