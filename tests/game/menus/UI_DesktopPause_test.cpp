// Desktop pause habits: Esc toggles the settings panel (closing the hint box with it); leaving the
// window pauses a running battle as the pause button does; nothing while the game is over.
#include "game/menus/UI_DesktopPause.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/keyboard.h"
#include "engine/input/window_focus.h"
#include "game/menus/panel_fixture.h"

namespace {

using test::PanelJournal;

// Each case builds a fresh battle with its panels, brings it to a starting state, then sends one
// Esc press or one focus change and compares what the panels did. UI_DesktopPause gets the panel
// controller and the hint box by reference, and the test reaches it only through the keyboard and
// window focus services, with a frame stepped after each change.
struct DesktopWorld : test::PanelWorld {
  lh::UI_DesktopPause& keys = world.CreateGameObject("Keys").AddComponent<lh::UI_DesktopPause>();
  DesktopWorld() {
    keys.gameOver.Reset(&ui());
    keys.hintBox.Reset(Object("hint"));
    // The panel controller sets the time scale to 1 in its first tick, so a pause made before this
    // frame would lose its freeze.
    Step();  // first ticks
  }
  void Esc() {
    world.Service<eng::KeyboardService>().Press(eng::Key::Escape);
    Step();
    world.Service<eng::KeyboardService>().Release(eng::Key::Escape);
    Step();
  }
  void Focus(bool on) {
    world.Service<eng::WindowFocusService>().PushFocus(on);
    Step();
  }
};

TEST(UI_DesktopPause, EscAndLeavingTheWindow) {
  struct Case {
    const char* name;
    std::function<void(DesktopWorld&)> before;
    std::function<void(DesktopWorld&)> act;
    const char* journal;  // what the panels did during `act`
    bool paused, hint;
  };
  auto none = [](DesktopWorld&) {};
  auto pause = [](DesktopWorld& d) { d.ui().GameP(); };
  auto hint = [](DesktopWorld& d) {
    d.Object("hint")->SetActive(true);
    d.ui().GameP();
  };
  auto over = [](DesktopWorld& d) { d.ui().GameOver(); };
  auto esc = [](DesktopWorld& d) { d.Esc(); };
  auto leave = [](DesktopWorld& d) { d.Focus(false); };
  // A journal entry gives the panel, the time scale and the music at that moment:
  // "settings.show@ts1+music" means the panel appeared before time and music were stopped.
  const Case cases[] = {
      {"Esc pauses", none, esc, "settings.show@ts1+music", true, false},
      {"Esc resumes", pause, esc, "settings.hide@ts0", false, false},
      {"Esc closes the hint and resumes", hint, esc, "hint.hide@ts0 settings.hide@ts0", false, false},
      {"Esc while over", over, esc, "", false, false},
      {"leaving pauses", none, leave, "settings.show@ts1+music", true, false},
      {"leaving while paused", hint, leave, "", true, true},
      {"leaving while over", over, leave, "", false, false},
      {"coming back resumes nothing", [](DesktopWorld& d) { d.Focus(false); }, [](DesktopWorld& d) { d.Focus(true); },
       "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopWorld d;
    c.before(d);
    // Drops what the setup itself did to the panels, leaving only the entries made by the action.
    PanelJournal().Clear();
    c.act(d);
    EXPECT_EQ(PanelJournal().Joined(), c.journal);
    EXPECT_EQ(d.Shown("settings"), c.paused);
    EXPECT_EQ(d.Shown("hint"), c.hint);
    // Game over freezes time without the settings panel, so either panel accounts for a scale of
    // 0.
    EXPECT_EQ(d.world.timeScale(), c.paused || d.Shown("over") ? 0 : 1);
  }
}

}  // namespace
