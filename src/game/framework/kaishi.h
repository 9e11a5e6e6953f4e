#pragma once
// The title screen's start button: loads the next scene through the persistent DataManager.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace lh {

class kaishi : public eng::Component {
 public:
  /// The scene object named "Manager_Data" (found on the first tick).
  eng::Ref<eng::GameObject> gamedatamanager;

  void Start() override;
  /// The button's click: DataManager.SwitchScene().
  void OnStartClicked();
};

}  // namespace lh
