#pragma once
// The battle's pause habits on a desktop: Esc opens the settings panel and closes it again
// (closing the hint box with it); an Esc while a card or the shovel is held only lets go of it
// (CancelSelection), and leaving the window (another window takes the focus, or it
// is minimised) during a running battle pauses it as the pause button does. Nothing happens while
// the game-over panel is shown.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
class KeyboardService;
}  // namespace eng

namespace lh {

class UI_GameOver;

class UI_DesktopPause : public eng::Component {
 public:
  /// The panel controller that pauses and resumes.
  eng::Ref<UI_GameOver> gameOver;
  /// The hint box, closed when Esc resumes.
  eng::Ref<eng::GameObject> hintBox;

  /// Listens to the window's focus.
  void Start() override;
  /// Esc.
  void Update() override;

 private:
  void OnFocusChanged(bool focused);
  bool Paused() const;
  bool Over() const;

  /// The world's keys, found at the first tick (they last as long as the world).
  const eng::KeyboardService* keys_ = nullptr;
};

}  // namespace lh
