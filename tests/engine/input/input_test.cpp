// The pointer: press and release this frame, routing to world colliders, UI before the world.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_fixture.h"

using eng::Input;
using eng::Vec2;
using eng::Vec3;
using test::Journal;
using test::PointerJournal;

namespace {

struct Buttons {
  bool down, held, up;
  bool operator==(const Buttons&) const = default;
};
Buttons Now() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }

TEST(Input, PressAndReleaseThisFrame) {
  test::UiWorld ui;
  EXPECT_EQ(Now(), (Buttons{false, false, false}));
  ui.input.Press({100, 200});
  ui.Step();
  EXPECT_EQ(Now(), (Buttons{true, true, false}));
  ui.Step();
  EXPECT_EQ(Now(), (Buttons{false, true, false}));
  ui.input.Release({110, 200});
  ui.Step();
  EXPECT_EQ(Now(), (Buttons{false, false, true}));
  ui.Step();
  EXPECT_EQ(Now(), (Buttons{false, false, false}));

  // A tap within one frame: the release waits for the next frame.
  ui.input.Press({300, 300});
  ui.input.Release({300, 300});
  ui.Step();
  EXPECT_EQ(Now(), (Buttons{true, true, false}));
  ui.Step();
  EXPECT_EQ(Now(), (Buttons{false, false, true}));

  // A release without a press, and a second press while held, are not events.
  ui.input.Release({300, 300});
  ui.Step();
  EXPECT_EQ(Now(), (Buttons{false, false, false}));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(Input, PointerPositionOnScreenAndInTheWorld) {
  test::UiWorld ui;
  eng::GameObject& cam = ui.world.CreateGameObject("Main Camera");  // 10 units tall, centred on (2, 1)
  cam.transform().SetPosition({2, 1, -10});
  cam.AddComponent<eng::Camera>();
  ui.input.MoveTo({960 + 108, 540 - 54});
  ui.Step();
  test::ExpectNear(Input::mousePosition(), Vec3{1068, 486, 0});
  test::ExpectNear(Input::pointerWorldPosition(), Vec3{3, 0.5f, 0});
  ui.input.MoveToWorld({-1, 4, 7});
  ui.Step();
  test::ExpectNear(Input::pointerWorldPosition(), Vec3{-1, 4, 0});
  // The resting pointer sees another world point once the camera moves or zooms.
  cam.transform().SetPosition({0, 0, -10});
  test::ExpectNear(Input::pointerWorldPosition(), Vec3{-3, 3, 0});
  cam.GetComponent<eng::Camera>()->SetOrthographicSize(10);
  test::ExpectNear(Input::pointerWorldPosition(), Vec3{-6, 6, 0});
}

// Replays: the observer sees each event with the frame it took effect in; a source that pushes
// those events at those frames gives the same presses and releases in the same frames, also with
// several frames per Step.
TEST(Input, ObservedEventsFedBackAtTheirFramesPlayTheSameInput) {
  std::vector<eng::AppliedPointerEvent> seen;
  std::vector<std::string> first;
  auto journal = [](std::vector<std::string>& out, eng::World& w) {
    out.push_back(std::to_string(w.frameCount()) + (Input::GetMouseButtonDown(0) ? " down" : "") +
                  (Input::GetMouseButtonUp(0) ? " up" : "") + " " +
                  std::to_string(static_cast<int>(Input::mousePosition().x)));
  };
  {
    test::UiWorld ui;
    ui.input.SetAppliedEventObserver([&](const eng::AppliedPointerEvent& e) { seen.push_back(e); });
    ui.Step();
    ui.input.MoveTo({10, 20});
    ui.input.Press({30, 40});
    ui.input.Release({50, 60});  // waits for the next frame
    for (int i = 0; i < 3; ++i) {
      ui.Step();
      journal(first, ui.world);
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].frame, 2u);
  EXPECT_EQ(seen[1].frame, 2u);
  EXPECT_EQ(seen[1].action, eng::PointerAction::Down);
  EXPECT_EQ(seen[2].frame, 3u);
  EXPECT_EQ(seen[2].screen.x, 50);

  test::UiWorld ui;
  std::vector<std::string> again;
  ui.input.SetEventSource([&](unsigned long long frame, eng::InputService& in) {
    for (const eng::AppliedPointerEvent& e : seen)
      if (e.frame == frame) in.PushPointer(e.screen, e.action, e.button);
  });
  ui.Step();
  ui.world.SetStepsPerFrame(3);  // frames 2, 3 and 4 in one Step
  struct Journal : eng::Component {
    std::function<void()> f;
    void Update() override { f(); }
  };
  ui.world.CreateGameObject("j").AddComponent<Journal>().f = [&] { journal(again, ui.world); };
  ui.Step();
  EXPECT_EQ(again, first);
}

// An event source places its presses where the UI is in that frame: a card shown between two
// frames is laid out in its row before the source looks, and a press there reaches it.
TEST(Input, TheEventSourceSeesTheUiLaidOutForItsFrame) {
  test::UiWorld ui;
  Journal j;
  eng::GameObject& row = ui.Box("row", {400, 300}, {500, 120}, nullptr, false);
  row.AddComponent<eng::HorizontalLayoutGroup>();
  ui.Box("first", {0, 0}, {100, 100}, &row);
  eng::GameObject& second = ui.Box("second", {0, 0}, {100, 100}, &row);
  second.AddComponent<PointerJournal>(j, "second");
  second.SetActive(false);
  ui.Step();

  second.SetActive(true);  // between frames: the row makes room for it in the next frame
  std::vector<Vec2> seen;
  ui.input.SetEventSource([&](unsigned long long, eng::InputService& in) {
    eng::Vec3 corners[4];
    second.GetComponent<eng::RectTransform>()->GetWorldCorners(corners);
    const Vec2 middle = ((corners[0] + corners[2]) * 0.5f).xy();
    seen.push_back(middle);
    if (seen.size() == 1) in.Press(middle);
  });
  ui.Step();
  ASSERT_EQ(seen.size(), 1u);
  test::ExpectNear(seen[0], {150 + 100 + 50, 300 + 60 - 50});  // the row's second place
  EXPECT_EQ(j.Joined(), "second.enter second.down");
}

/// A lawn cell at z 0 and a hero standing on it at z -1, overlapping on x 0..1.
struct Lawn : test::UiWorld {
  Journal& j;
  eng::GameObject& cell;
  eng::GameObject& hero;
  explicit Lawn(Journal& journal)
      : j(journal), cell(world.CreateGameObject("cell")), hero(world.CreateGameObject("hero")) {
    cell.transform().SetPosition({0, 0, 0});
    cell.AddComponent<eng::BoxCollider2D>(Vec2{2, 2});  // x -1..1
    cell.AddComponent<PointerJournal>(j, "cell");
    hero.transform().SetPosition({1, 0, -1});
    hero.AddComponent<eng::BoxCollider2D>(Vec2{2, 2});  // x 0..2
    hero.AddComponent<PointerJournal>(j, "hero");
  }
  std::string Take() {
    std::string s = j.Joined();
    j.Clear();
    return s;
  }
};

TEST(Input, FrontMostColliderGetsEnterExitPressAndRelease) {
  Journal j;
  Lawn f(j);
  f.input.MoveToWorld({-0.5f, 0});
  f.Step();
  EXPECT_EQ(f.Take(), "cell.MouseEnter");
  f.input.MoveToWorld({0.5f, 0});  // over both: the hero is in front
  f.Step();
  EXPECT_EQ(f.Take(), "cell.MouseExit hero.MouseEnter");
  f.input.PressAtWorld({0.5f, 0.2f});
  f.Step();
  EXPECT_EQ(f.Take(), "hero.MouseDown");
  f.input.MoveToWorld({-0.5f, 0});
  f.input.ReleaseAtWorld({-0.5f, 0});  // released over the cell: the pressed hero gets the release
  f.Step();
  EXPECT_EQ(f.Take(), "hero.MouseExit cell.MouseEnter hero.MouseUp");
  f.input.PressAtWorld({-0.5f, 0});
  f.Step();
  f.input.ReleaseAtWorld({-0.5f, 0});
  f.Step();
  EXPECT_EQ(f.Take(), "cell.MouseDown cell.MouseUp");
  f.input.MoveToWorld({5, 0});
  f.Step();
  EXPECT_EQ(f.Take(), "cell.MouseExit");
}

TEST(Input, ThingsMovingUnderAStillPointerAndInactiveObjects) {
  Journal j;
  Lawn f(j);
  f.input.MoveToWorld({-0.5f, 0});
  f.Step();
  f.Take();
  f.hero.transform().SetPosition({-0.5f, 0, -1});  // the hero walks under the pointer
  f.Step();
  EXPECT_EQ(f.Take(), "cell.MouseExit hero.MouseEnter");
  f.hero.SetActive(false);  // inactive objects get nothing, not even the exit
  f.Step();
  EXPECT_EQ(f.Take(), "cell.MouseEnter");
  f.input.PressAtWorld({-0.5f, 0});
  f.Step();
  f.cell.SetActive(false);
  f.input.ReleaseAtWorld({-0.5f, 0});
  f.Step();
  EXPECT_EQ(f.Take(), "cell.MouseDown");  // the release finds it inactive
  f.hero.SetActive(true);
  f.Step();
  EXPECT_EQ(f.Take(), "hero.MouseEnter");
  f.hero.GetComponent<PointerJournal>()->SetEnabled(false);  // a disabled component gets nothing
  f.input.PressAtWorld({-0.5f, 0});
  f.Step();
  EXPECT_EQ(f.Take(), "");
}

TEST(Input, UiTakesThePressBeforeTheWorldUnderIt) {
  Journal j;
  Lawn f(j);
  // A button over the cell's left half on the screen (world x -1..0 is screen x 852..960).
  auto& button = f.Box("shovel", {906, 540}, {108, 300}).AddComponent<eng::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  f.input.MoveToWorld({-0.5f, 0});
  f.Step();
  EXPECT_EQ(f.Take(), "");  // over the UI, no collider is hovered
  EXPECT_TRUE(Input::pointerOverUi());
  f.input.PressAtWorld({-0.5f, 0});
  f.Step();
  f.input.ReleaseAtWorld({-0.5f, 0});
  f.Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.Take(), "");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));  // the release is still seen by game code

  button.SetInteractable(false);  // a disabled button still covers what lies under it
  f.input.PressAtWorld({-0.5f, 0});
  f.Step();
  EXPECT_EQ(f.Take(), "");

  // Pressing a card and dragging onto the lawn: the world is hovered again and gets the release
  // poll, but no press.
  f.input.ReleaseAtWorld({-0.5f, 0});
  f.Step();
  f.input.PressAtWorld({-0.5f, 0});
  f.Step();
  f.input.MoveToWorld({1.5f, 0});
  f.Step();
  EXPECT_FALSE(Input::pointerOverUi());
  EXPECT_EQ(f.Take(), "hero.MouseEnter");
  f.input.ReleaseAtWorld({1.5f, 0});
  f.Step();
  EXPECT_EQ(f.Take(), "");  // the hero got no press, so no release call
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
