#pragma once
// The card bank: builds one card widget per chosen card under the card strip, sizes the panel and
// places the shovel slot to the right of the cards, and shows the sun balance.

#include "engine/core/handle.h"
#include "game/battle/SunValueWatcher.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace lh {

class GameManager;

class UIController_CardGround : public SunValueWatcher {
 public:
  /// Width of one card widget, in canvas pixels.
  static constexpr int kCardWidth = 110;
  /// Panel width beyond the cards (the sun counter's part).
  static constexpr float kPanelExtra = 190;
  /// Width of the shovel slot.
  static constexpr float kShovelWidth = 112;

  /// The background panel behind the cards (its width is resized).
  eng::Ref<eng::GameObject> heroPanel;
  /// The shovel slot, placed right of the cards.
  eng::Ref<eng::GameObject> shovelBank;
  /// Receives the card widgets as children; its layout arranges them left to right.
  eng::Ref<eng::GameObject> cardGroup;
  /// Shows the sun balance.
  eng::Ref<eng::Text> text_SunValue;

  /// Creates "Prefabs/UI/Card/" + name for each chosen card, then sizes the bank. A name without
  /// a template ends the building there (logged; the bank is not resized).
  void LoadCardGroud();
  /// The same as LoadCardGroud.
  void InitializeUI();
  /// Sizes the card strip to `width`, the panel to width + 190 and puts the 112-wide shovel slot
  /// width + 190 in from its parent's left edge.
  void SetUISize(float width);

  void Start() override;
  void Update() override;

 private:
  /// The label and the balance last written to it (the text is rebuilt only when either changes).
  const eng::Text* shownLabel_ = nullptr;
  int shownSunValue_ = 0;
  /// The battle record that wakes the label when the balance changes (found once).
  GameManager* watched_ = nullptr;
};

}  // namespace lh
