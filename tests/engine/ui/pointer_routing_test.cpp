// Pointer routing to UI objects: hit order, clicks, press bubbling, enter/exit, selection, drags.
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

}  // namespace
