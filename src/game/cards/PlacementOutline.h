#pragma once
// While a card is held, outlines the lawn cell under the pointer: green where a release would be
// taken, red where it would be refused. What would be taken is asked of the cell or hero that the
// release would reach, through the same tests their release handling uses (PlacementGrid::
// TakesSelectedCard, HeroSwitchWeapon::SelectedWeapon). Off the lawn nothing is outlined.
//
// While a card is held, the suns let the pointer through to what lies under them: a sun resting
// on a cell would otherwise take the pointer, and the drop, from the cell.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace lh {

class GameManager;

class PlacementOutline : public eng::Component {
 public:
  enum class Mark { None, Take, Refuse };
  /// After the preview (100): in the frame of a release the preview has hidden and nothing shows.
  static constexpr int kExecutionOrder = 110;

  /// The outline's renderer (on this object).
  eng::Ref<eng::SpriteRenderer> outline;
  /// The pictures of a cell that takes the drop and of one that refuses it.
  std::shared_ptr<eng::Sprite> take, refuse;
  /// The pointer's physics layer of the suns, let through while a card is held (-1: none).
  int sunLayer = -1;

  /// What is outlined now, and where (the cell's centre).
  Mark mark() const { return mark_; }
  eng::Vec3 markedAt() const { return at_; }

  int ExecutionOrder() const override { return kExecutionOrder; }
  void Update() override;
  void OnDisable() override;

 private:
  void Show(Mark mark, eng::Vec3 at);
  void LetSunsThrough(bool on);

  Mark mark_ = Mark::None;
  eng::Vec3 at_{};
  bool sunsLetThrough_ = false;
  bool sunsWereReached_ = false;
  /// The battle record, found once.
  eng::Ref<GameManager> gm_;
};

}  // namespace lh
