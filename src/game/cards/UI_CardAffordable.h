#pragma once
// Shows at a glance whether the balance covers a card: a card the player cannot afford is drawn
// dimmed with its cost in red, and lights up again as soon as the sun covers it (both ways, each
// time the balance crosses the cost). The cooldown overlay is drawn over it as before.

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/battle/SunValueWatcher.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace lh {

class GameManager;
class UI_CardInformation;

class UI_CardAffordable : public SunValueWatcher {
 public:
  /// Tint of the picture of a card the balance does not cover.
  static constexpr eng::Color kDimmed{0.45f, 0.45f, 0.5f, 1};
  /// Colour of the cost of a card the balance does not cover.
  static constexpr eng::Color kCostRed{0.86f, 0.12f, 0.1f, 1};

  /// The card's picture (its own image).
  eng::Ref<eng::Image> picture;

  /// Whether the card shows as affordable now.
  bool Affordable() const { return shown_ == State::Affordable; }

  void Awake() override;
  void Update() override;

 private:
  enum class State { Unknown, Affordable, TooDear };
  void Show(State state);

  UI_CardInformation* info_ = nullptr;
  /// The battle record this card is woken by (it sleeps between changes of the balance).
  GameManager* watched_ = nullptr;
  State shown_ = State::Unknown;
  eng::Color costColour_{};
};

}  // namespace lh
