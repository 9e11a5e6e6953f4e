#pragma once
// One card widget of the card bank: its cost and cooldown from the card table, the selection on
// press, and paying plus starting the cooldown overlay when the card is used.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace lh {

class DelayCancleObjectActivate;
class SOData_CaedData;

class UI_CardInformation : public eng::Component {
 public:
  /// The card table (set in the card template).
  const SOData_CaedData* cardData = nullptr;
  /// The card's name: its table row, its template and the selection name ("HeroCard_白泽").
  std::string cardName;
  /// Sun cost, from the card row on the first tick.
  int costSunValue = 0;
  /// The cooldown overlay lying over the card (inactive in the template).
  eng::Ref<eng::GameObject> image_CoolDowns;
  /// The overlay's timer, fetched on creation.
  eng::Ref<DelayCancleObjectActivate> image_DelayCancleObjectActivate;
  /// Cooldown in seconds, from the card row on the first tick.
  float coolDowns = 0;
  /// Shows the cost.
  eng::Ref<eng::Text> textCoin;

  /// The press on the card: records the selection in GameManager and shows the preview, if the
  /// balance covers the cost.
  void SelectCard();
  /// Starts the cooldown overlay, clears the selection and pays the cost recorded at selection.
  void UseCard();

  void Awake() override;
  void Start() override;
};

}  // namespace lh
