// Pointer routing to UI objects: hit order, clicks, press bubbling, enter/exit, selection, drags.
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_system.h"

using eng::Vec2;
using test::Journal;
using test::PointerJournal;

namespace {

TEST(UiPointer, ButtonClicksWhenPressedAndReleasedOverItWhileInteractable) {
  test::UiWorld ui;
  auto& button = ui.Box("kaishi", {500, 500}, {200, 80}).AddComponent<eng::Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  ui.Click({500, 500});
  EXPECT_EQ(clicks, 1);

  ui.input.Press({450, 510});
  ui.Step();
  ui.input.Release({900, 900});  // released elsewhere: no click
  ui.Step();
  EXPECT_EQ(clicks, 1);

  ui.input.Press({100, 100});  // pressed elsewhere, released over it: no click either
  ui.Step();
  ui.input.Release({500, 500});
  ui.Step();
  EXPECT_EQ(clicks, 1);

  button.SetInteractable(false);
  ui.Click({500, 500});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.targetGraphic()->tint(), button.disabledColor);
  button.SetInteractable(true);
  button.gameObject().SetActive(false);
  ui.Click({500, 500});
  EXPECT_EQ(clicks, 1);
  button.gameObject().SetActive(true);
  ui.Click({500, 500});
  EXPECT_EQ(clicks, 2);
}

TEST(UiPointer, PressTintShowsWhileHeld) {
  test::UiWorld ui;
  auto& button = ui.Box("b", {500, 500}, {200, 80}).AddComponent<eng::Button>();
  ui.input.Press({500, 500});
  ui.Step();
  EXPECT_EQ(button.targetGraphic()->tint(), button.pressedColor);
  ui.input.Release({1500, 900});
  ui.Step();
  EXPECT_EQ(button.targetGraphic()->tint(), button.normalColor);
}

TEST(UiPointer, FrontMostRaycastTargetTakesThePress) {
  Journal j;
  test::UiWorld ui;
  auto& back = ui.Box("back", {500, 500}, {300, 300});
  back.AddComponent<PointerJournal>(j, "back");
  auto& front = ui.Box("front", {500, 500}, {100, 100});  // later sibling: on top
  front.AddComponent<PointerJournal>(j, "front");
  auto& label = ui.Box("label", {500, 500}, {100, 100}, &front, false);
  label.AddComponent<eng::Text>("第3波");  // not a raycast target: presses pass through it
  label.AddComponent<PointerJournal>(j, "label");

  eng::GameObject& topCanvasGo = ui.world.CreateGameObject("Popup");
  auto& topCanvas = topCanvasGo.AddComponent<eng::Canvas>();
  auto& popup = ui.Box("popup", {700, 700}, {100, 100}, &topCanvasGo);
  popup.AddComponent<PointerJournal>(j, "popup");

  struct Case {
    Vec2 at;
    const char* got;
  };
  auto pressAt = [&](Vec2 p) {
    j.Clear();
    ui.input.Press(p);
    ui.Step();
    ui.input.Release(p);
    ui.Step();
    ui.input.MoveTo({1900, 20});  // away from everything
    ui.Step();
    std::string first;
    for (auto& l : j.lines)
      if (l.ends_with(".down")) first = l;
    return first;
  };
  EXPECT_EQ(pressAt({500, 500}), "front.down");
  EXPECT_EQ(pressAt({600, 600}), "back.down");
  EXPECT_EQ(pressAt({680, 680}), "popup.down");  // the later canvas of equal order is on top

  topCanvas.SetSortingOrder(-1);  // now under the first canvas
  EXPECT_EQ(pressAt({620, 620}), "back.down");
  EXPECT_EQ(pressAt({700, 700}), "popup.down");  // nothing of the first canvas there

  front.SetActive(false);
  EXPECT_EQ(pressAt({500, 500}), "back.down");
  front.SetActive(true);
  front.GetComponent<eng::Image>()->SetRaycastTarget(false);
  EXPECT_EQ(pressAt({500, 500}), "back.down");

  // The hierarchy changes after the first presses: the order follows.
  front.GetComponent<eng::Image>()->SetRaycastTarget(true);
  back.transform().SetAsLastSibling();  // now drawn over the front box
  EXPECT_EQ(pressAt({500, 500}), "back.down");
  auto& lid = ui.Box("lid", {500, 500}, {50, 50});  // a new box on top of all
  lid.AddComponent<PointerJournal>(j, "lid");
  EXPECT_EQ(pressAt({500, 500}), "lid.down");
  lid.transform().SetParent(&topCanvasGo.transform(), false);  // moved to the canvas below
  EXPECT_EQ(pressAt({500, 500}), "back.down");
  ui.world.Destroy(&back);
  ui.Step();  // gone at the end of the frame
  EXPECT_EQ(pressAt({500, 500}), "front.down");
}

TEST(UiPointer, EventSequenceAndPressBubblingToTheHandler) {
  Journal j;
  test::UiWorld ui;
  auto& card = ui.Box("HeroCard_天海", {300, 980}, {110, 140}, nullptr, false);  // no graphic of its own
  card.AddComponent<PointerJournal>(j, "card");
  ui.Box("picture", {55, 70}, {110, 140}, &card);  // the raycast target below it

  ui.input.MoveTo({300, 980});
  ui.Step();
  ui.input.Press({300, 980});
  ui.Step();
  ui.input.Release({310, 990});
  ui.Step();
  ui.input.MoveTo({800, 400});
  ui.Step();
  EXPECT_EQ(j.Joined(), "card.enter card.down card.up card.click card.exit");
}

TEST(UiPointer, EventTriggerCallsItsListeners) {
  test::UiWorld ui;
  auto& card = ui.Box("card", {300, 980}, {110, 140});
  auto& trigger = card.AddComponent<eng::EventTrigger>();
  std::string log;
  trigger.AddListener(eng::EventTriggerType::PointerDown, [&](eng::PointerEventData& e) {
    log += "down@" + std::to_string(static_cast<int>(e.position.x)) + " ";
  });
  auto id = trigger.AddListener(eng::EventTriggerType::PointerClick, [&](eng::PointerEventData&) { log += "click "; });
  ui.Click({300, 980});
  trigger.RemoveListener(eng::EventTriggerType::PointerClick, id);
  ui.Click({301, 980});
  trigger.SetEnabled(false);
  ui.Click({302, 980});
  EXPECT_EQ(log, "down@300 click down@301 ");
}

TEST(UiPointer, PressOnASelectableSelectsItAndAPressElsewhereClearsIt) {
  test::UiWorld ui;
  auto& a = ui.Box("ButtonA", {200, 200}, {100, 100}).AddComponent<eng::Button>();
  ui.Box("Picture", {600, 200}, {100, 100});  // a raycast target, not selectable
  ui.Click({200, 200});
  EXPECT_EQ(eng::UiSelection::Current(), &a.gameObject());
  ui.Click({600, 200});
  EXPECT_EQ(eng::UiSelection::Current(), nullptr);
  ui.Click({200, 200});
  ui.Click({1500, 800});  // nothing there
  EXPECT_EQ(eng::UiSelection::Current(), nullptr);
  a.SetInteractable(false);
  ui.Click({200, 200});  // a disabled button does not select itself
  EXPECT_EQ(eng::UiSelection::Current(), nullptr);
}

TEST(UiPointer, SliderFollowsPressAndDragAlongItsFillArea) {
  test::UiWorld ui;
  auto& sliderGo = ui.Box("slider_sfx", {960, 540}, {440, 40});
  auto& slider = sliderGo.AddComponent<eng::Slider>();
  auto& area = ui.Box("Fill Area", {220, 20}, {400, 20}, &sliderGo, false);  // screen x 760..1160
  auto& fill = ui.Box("Fill", {0, 0}, {0, 0}, &area);
  slider.SetFillRect(fill.GetComponent<eng::RectTransform>());
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  ui.input.Press({860, 540});
  ui.Step();
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  ui.input.MoveTo({1060, 560});
  ui.Step();
  EXPECT_FLOAT_EQ(slider.value(), 0.75f);
  ui.input.MoveTo({1500, 700});  // beyond the end, off the slider: still dragging, clamped
  ui.Step();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  ui.input.Release({1500, 700});
  ui.Step();
  ui.input.MoveTo({760, 540});  // no longer pressed: no drag
  ui.Step();
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

// A pointer resting over the UI gets a new hit as soon as what lies under it changes: moved,
// resized, shown, hidden, brought forward, made, put on a canvas sorted in front, or seen through
// a moved or zoomed camera.
constexpr Vec2 kAt{500, 500};
constexpr float kUnit = 10.0f / 1080.0f;  // a canvas pixel in world units: one screen pixel

TEST(UiPointer, RestingPointerFindsWhatChangedUnderIt) {
  struct Scene : test::UiWorld {
    eng::GameObject& camera = world.CreateGameObject("Main Camera");
    eng::GameObject& low = Box("low", kAt, {60, 60});  // under "under"
    eng::GameObject& under = Box("under", kAt, {100, 100});
    eng::GameObject& holder = Box("holder", {900, 500}, {100, 100});     // a picture that takes no pointer
    eng::GameObject& away = Box("away", {50, 50}, {100, 100}, &holder);  // the holder's centre
    eng::GameObject& hidden = Box("hidden", kAt, {100, 100});
    eng::GameObject& backObject = world.CreateGameObject("Canvas_Back");
    eng::Canvas& back = backObject.AddComponent<eng::Canvas>();  // in front of its camera, sorted behind
    eng::GameObject& backCamera = world.CreateGameObject("Back Camera");
    Scene() {
      camera.transform().SetPosition({0, 0, -10});
      camera.AddComponent<eng::Camera>();
      canvas.SetRenderMode(eng::RenderMode::WorldSpace);
      canvasObject.transform().SetLocalScale({kUnit, kUnit, kUnit});
      canvasObject.transform().SetPosition({0, 0, 0});
      hidden.SetActive(false);
      holder.GetComponent<eng::Image>()->SetRaycastTarget(false);
      backCamera.transform().SetPosition({0, 0, -10});
      back.SetWorldCamera(&backCamera.AddComponent<eng::Camera>());
      back.SetSortingOrder(-1);
      Box("behind", kAt, {100, 100}, &backObject);
    }
    eng::RectTransform& Rect(eng::GameObject& go) { return *go.GetComponent<eng::RectTransform>(); }
    std::string Hovered() {
      eng::GameObject* go = world.Service<eng::UiSystem>().hovered();
      return go ? go->name() : "";
    }
  };
  struct Case {
    const char* change;
    void (*apply)(Scene&);
    const char* hit;
  };
  const Case cases[] = {
      {"rectangle moved over it",
       [](Scene& s) {
         s.Rect(s.away).SetAnchoredPosition({50 - 400, 50});
       },
       "away"},
      {"rectangle moved off it",
       [](Scene& s) {
         s.Rect(s.under).SetAnchoredPosition({1500, 500});
       },
       "low"},
      {"parent moved over it",
       [](Scene& s) {
         s.holder.transform().SetLocalPosition(s.holder.transform().localPosition() - eng::Vec3{400, 0, 0});
       },
       "away"},
      {"grown over it",
       [](Scene& s) {
         s.Rect(s.away).SetSizeDelta({1000, 100});
       },
       "away"},
      {"shown", [](Scene& s) { s.hidden.SetActive(true); }, "hidden"},
      {"hidden", [](Scene& s) { s.under.SetActive(false); }, "low"},
      {"image switched off", [](Scene& s) { s.under.GetComponent<eng::Image>()->SetEnabled(false); }, "low"},
      {"no longer a raycast target", [](Scene& s) { s.under.GetComponent<eng::Image>()->SetRaycastTarget(false); },
       "low"},
      {"brought forward", [](Scene& s) { s.low.transform().SetAsLastSibling(); }, "low"},
      {"made under it",
       [](Scene& s) {
         s.Box("made", kAt, {10, 10});
       },
       "made"},
      {"canvas sorted to the front", [](Scene& s) { s.back.SetSortingOrder(1); }, "behind"},
      {"camera moved",
       [](Scene& s) {
         s.camera.transform().SetPosition({400 * kUnit, 0, -10});
       },
       "away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Scene s;
    s.input.MoveTo(kAt);
    s.Step(2);
    ASSERT_EQ(s.Hovered(), "under");
    c.apply(s);
    s.Step();
    EXPECT_EQ(s.Hovered(), c.hit);
    EXPECT_TRUE(s.input.pointerOverUi());
  }
}

}  // namespace
