#pragma once
// One lawn cell: shows the hover ghost of a selected hero card, places the hero on a release over
// the free cell (and pays for the card), and frees the cell under the shovel.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
class InputService;
class SpriteRenderer;
}  // namespace eng

namespace lh {

class PlacementGrid : public eng::Component {
 public:
  /// The five hero-card names a cell places; any other selection is never placed.
  static bool IsHeroCardName(std::string_view name);

  /// The cell's row.
  int row = 0;
  /// The cell's renderer: the hover ghost, empty otherwise.
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  /// A hero stands in the cell.
  bool isPlacement = false;
  /// The hero created in the cell (reads as null once it is gone).
  eng::Ref<eng::GameObject> currentHero;

  /// What a release over this cell does: place the selected hero card or remove the hero.
  void SeceltCard();
  /// Whether a release over this cell now places the selected card: the cell is free, the
  /// preview is shown and the selection is a hero card. SeceltCard decides by the same test.
  bool TakesSelectedCard() const;
  /// Whether a release over this cell now removes its hero: it is occupied and the shovel is held.
  bool TakesShovel() const;
  /// Creates "Prefabs/Hero/" + heroName in this cell at z - 1 and uses the selected card. A
  /// missing template is logged; the cell stays free and nothing is paid.
  void PlacementHero(std::string heroName);
  /// Frees the cell, destroys its hero if it still exists, and plays the shovel sound.
  void RemoveHero();

  bool IsPlaySFX() const { return isPlaySFX; }
  bool IsMouseIn() const { return isMouseIn; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;

  /// Clears the hover ghost (also done by every release).
  void ClearSprite();

 private:
  /// The world's pointer (found once). A cell sleeps between releases: the pointer wakes it in
  /// the frame of each release, before the frame ticks.
  eng::InputService* input_ = nullptr;
  int releaseListener_ = 0;
  bool isPlaySFX = false;
  bool isMouseIn = false;
};

}  // namespace lh
