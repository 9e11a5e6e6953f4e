#pragma once
// The card bank's tooltip: resting the pointer on a card for about half a second shows, under the
// card, the hero's or weapon's name, the card's cost and cooldown, its numbers, one line on what
// it does and where to drop it (CardDescription, from the data tables). Pressing, holding a card
// or the shovel, or leaving the card hides it. One per battle, on an object that stays active;
// the box itself is a child that shows and hides.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

namespace lh {

class UI_CardInformation;

class UI_CardTooltip : public eng::Component {
 public:
  /// Seconds of rest on a card before the tooltip shows (real time).
  static constexpr float kDelay = 0.5f;
  /// Gap between the card's lower edge and the box, canvas pixels.
  static constexpr float kGap = 6;
  /// The box stays this far inside the screen's edges, canvas pixels.
  static constexpr float kMargin = 8;

  /// The box (shown and hidden) and its five lines.
  eng::Ref<eng::GameObject> box;
  eng::Ref<eng::Text> title, price, numbers, does, hint;

  /// The card whose tooltip is shown, or nullptr.
  UI_CardInformation* shownFor() const { return shown_.Get(); }

  void Update() override;

 private:
  void Show(UI_CardInformation& card);
  void Hide();
  void PlaceUnder(UI_CardInformation& card);

  eng::Ref<UI_CardInformation> resting_;
  eng::Ref<UI_CardInformation> shown_;
  float rested_ = 0;
};

}  // namespace lh
