#pragma once
// The card cursor: while a card is selected its picture follows the pointer; any release clears
// the selection and hides it. Ticks after the cells, heroes and weapon-card handlers (they must see
// the release while it is still shown).

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class SpriteRenderer;
}

namespace lh {

class SelectHero : public eng::Component {
 public:
  /// Tick order after cells, heroes and their weapon-card handlers (all at 0).
  static constexpr int kExecutionOrder = 100;

  /// The card whose picture is shown.
  std::string cardName;

  /// Shows "Sprites/Card/" + name at the pointer and activates the preview.
  void ShowPlantPreview(const std::string& name);

  int ExecutionOrder() const override { return kExecutionOrder; }
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void FollowPointer();

  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Vec3 mouseWorldPos{};
};

}  // namespace lh
