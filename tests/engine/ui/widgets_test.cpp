// Widget rules: slider value notifications, fill amounts, handler lists.
#include <cmath>
#include <vector>

#include "engine/ui/slider.h"
#include "engine/ui/ui_fixture.h"

using eng::Slider;

namespace {

// The slider's box is 400 pixels wide and centred at x 960, so its left edge lies at 760, the
// number the handle check further down counts from.
struct SliderWorld : test::UiWorld {
  Slider& slider = Box("slider", {960, 540}, {400, 40}).AddComponent<Slider>();
  std::vector<float> heard;
  SliderWorld() {
    // The listener keeps `this` and writes to heard, so a SliderWorld must stay where it was
    // built.
    slider.onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
};

TEST(Slider, SetterClampsAndNotifiesOnlyOnChange) {
  SliderWorld f;
  struct Step {
    float set;
    bool notify;
    float value;
    std::vector<float> heard;  // all notifications so far
  };
  // The rows run in order on one slider, each starting from the value the row before left. The
  // sixth moves the value to 0.3 without a notification, so the seventh, a normal set to 0.3,
  // finds no change and adds nothing to heard.
  const Step steps[] = {
      {0.5f, true, 0.5f, {0.5f}},
      {0.5f, true, 0.5f, {0.5f}},        // same value: silent
      {2.0f, true, 1.0f, {0.5f, 1.0f}},  // clamped to the maximum
      {3.0f, true, 1.0f, {0.5f, 1.0f}},  // clamps to the same value: silent
      {-1.0f, true, 0.0f, {0.5f, 1.0f, 0.0f}},
      {0.3f, false, 0.3f, {0.5f, 1.0f, 0.0f}},  // without notify
      {0.3f, true, 0.3f, {0.5f, 1.0f, 0.0f}},   // already there
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.set);
    if (s.notify)
      f.slider.SetValue(s.set);
    else
      f.slider.SetValueWithoutNotify(s.set);
    EXPECT_FLOAT_EQ(f.slider.value(), s.value);
    EXPECT_EQ(f.heard, s.heard);
  }
}

TEST(Slider, WholeNumbersAndRangeChangesReclamp) {
  SliderWorld f;
  f.slider.SetMaxValue(10);
  f.slider.SetWholeNumbers(true);
  f.slider.SetValue(3.4f);
  f.slider.SetValue(3.2f);  // rounds to the same 3
  f.slider.SetValue(7.6f);
  // 3.4 becomes 3 and is heard, 3.2 also becomes 3 and is silent, 7.6 becomes 8. Raising the
  // maximum and switching to whole numbers left the value alone, so neither adds an entry.
  EXPECT_EQ(f.heard, (std::vector<float>{3, 8}));
  f.slider.SetMaxValue(5);  // the value follows the shrunk range, and says so
  EXPECT_FLOAT_EQ(f.slider.value(), 5);
  EXPECT_FLOAT_EQ(f.slider.normalizedValue(), 1);
  EXPECT_EQ(f.heard.back(), 5);
}

TEST(Slider, FillAndHandleFollowTheValue) {
  SliderWorld f;
  eng::GameObject& area = f.Box("Fill Area", {200, 20}, {400, 20}, &f.slider.gameObject(), false);
  eng::GameObject& fill = f.Box("Fill", {0, 0}, {0, 0}, &area);
  eng::GameObject& handleArea = f.Box("Handle Slide Area", {200, 20}, {400, 20}, &f.slider.gameObject(), false);
  eng::GameObject& handle = f.Box("Handle", {0, 0}, {20, 0}, &handleArea);
  f.slider.SetFillRect(fill.GetComponent<eng::RectTransform>());
  f.slider.SetHandleRect(handle.GetComponent<eng::RectTransform>());
  f.slider.SetValueWithoutNotify(0.25f);
  // The fill was made with size 0, so its width comes from the slider: 0.25 of the 400 pixel area
  // is 100.
  EXPECT_FLOAT_EQ(fill.GetComponent<eng::RectTransform>()->size().x, 100);
  eng::Vec3 c[4];
  handle.GetComponent<eng::RectTransform>()->GetWorldCorners(c);
  // Corners 0 and 3 lie on opposite sides in x, so their mean is the handle's centre whatever its
  // width.
  EXPECT_NEAR((c[0].x + c[3].x) / 2, 760 + 100, 1e-3f);  // a quarter along the 400 area

  // A filled fill image shows the value through its fill amount instead.
  auto* image = fill.GetComponent<eng::Image>();
  image->SetType(eng::ImageType::Filled);
  image->SetFillMethod(eng::FillMethod::Horizontal);
  f.slider.SetValueWithoutNotify(0.75f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
}

TEST(Image, FillAmountIsClamped) {
  test::UiWorld ui;
  auto* image = ui.Box("overlay", {100, 100}, {110, 140}).GetComponent<eng::Image>();
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  const std::pair<float, float> cases[] = {{-0.5f, 0}, {0.25f, 0.25f}, {1.5f, 1}, {0, 0}};
  for (auto [set, expected] : cases) {
    image->SetFillAmount(set);
    EXPECT_FLOAT_EQ(image->fillAmount(), expected) << set;
  }
  // Draining step by step never goes below empty.
  image->SetFillAmount(0.01f);
  image->SetFillAmount(image->fillAmount() - 0.02f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

TEST(Image, PreserveAspectCentresTheSpriteInItsRectangle) {
  test::UiWorld ui;
  auto* image = ui.Box("portrait", {100, 100}, {200, 100}).GetComponent<eng::Image>();
  EXPECT_EQ(image->DrawRect(1.0f), (eng::Rect{-100, -50, 200, 100}));  // stretched when not kept
  image->SetPreserveAspect(true);
  // At aspect 1 the height of 100 is the limit, so the sprite is 100 wide and starts at -50. At
  // aspect 4 the width is the limit: 200 / 4 = 50 high, starting at -25.
  EXPECT_EQ(image->DrawRect(1.0f), (eng::Rect{-50, -50, 100, 100}));
  EXPECT_EQ(image->DrawRect(4.0f), (eng::Rect{-100, -25, 200, 50}));
}

TEST(UiEvent, HandlersAddedOrRemovedDuringACallAndGoneOwners) {
  test::Journal j;  // outlives the world
  test::UiWorld ui;
  eng::UiEvent<int> ev;
  std::vector<std::string> calls;
  // Declared ahead of the call that fills it, so the handler can capture it by reference and read
  // the final id when it runs.
  eng::UiEvent<int>::ListenerId self = 0;
  self = ev.AddListener([&](int) {
    calls.push_back("once");
    ev.RemoveListener(self);
    ev.AddListener([&](int) { calls.push_back("late"); });
  });
  ev.AddListener([&](int v) { calls.push_back("always" + std::to_string(v)); });
  eng::GameObject& owner = ui.world.CreateGameObject("listener");
  auto& comp = owner.AddComponent<test::Recorder>(j, "r");
  ev.AddListener(comp, [&](int) { calls.push_back("owned"); });

  ev.Invoke(1);
  // The handler added during the call waits for the next one, and removing the running handler
  // does not make the list skip the one after it.
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "always1", "owned"}));
  calls.clear();
  ui.world.Destroy(&owner);
  ui.Step();  // destruction carried out: the owned handler is dropped
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"always2", "late"}));
  // "once" removed itself and "owned" went with its component, which leaves "always" and "late".
  EXPECT_EQ(ev.listenerCount(), 2);
}

}  // namespace

namespace {

// Shoelace formula: the cross products of neighbouring points add up to twice the area, and the
// modulo closes the outline. The absolute value makes the winding irrelevant. A full 100 by 200
// rectangle sums to 40000 and gives 20000.
float FanArea(const std::vector<eng::Vec2>& p) {
  float a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const eng::Vec2 &u = p[i], &v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return std::fabs(a) / 2;
}

// True when `q` lies in one of the fan's triangles, edges included. With fewer than three points
// the loop does not run and the answer is false; writing `i + 1 < size` also keeps the unsigned
// size from wrapping at 0.
bool FanContains(const std::vector<eng::Vec2>& p, eng::Vec2 q) {
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {  // triangles (0, i, i + 1)
    eng::Vec2 a = p[0], b = p[i], c = p[i + 1];
    auto side = [](eng::Vec2 o, eng::Vec2 s, eng::Vec2 t) {
      return (s.x - o.x) * (t.y - o.y) - (s.y - o.y) * (t.x - o.x);
    };
    float d1 = side(a, b, q), d2 = side(b, c, q), d3 = side(c, a, q);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // The three cross products share a sign inside a triangle of either winding; only a mix of
    // signs puts the point outside, and a zero counts for neither.
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST(Image, FilledPartOfTheRectangle) {
  test::UiWorld ui;
  auto* image = ui.Box("cooldown", {500, 500}, {100, 200}).GetComponent<eng::Image>();
  image->SetType(eng::ImageType::Filled);
  const eng::Rect r{-50, -100, 100, 200};
  struct Case {
    eng::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    eng::Vec2 inside, outside;
  };
  using M = eng::FillMethod;
  // Points are relative to the rectangle's centre. Horizontal from origin 1 at 0.25 fills x from
  // 25 to 50, so 40 is in and 10 is out. Radial fills are measured by area, not by true angle:
  // 0.125 from the right ends at the corner (50, -100), a triangle of 50 * 100 / 2 = 2500, an
  // eighth of 20000.
  const Case cases[] = {
      {M::Horizontal, 0, true, 0.5f, 0.5f, {-40, 0}, {10, 0}},
      {M::Horizontal, 1, true, 0.25f, 0.25f, {40, 90}, {10, 0}},
      {M::Vertical, 0, true, 0.5f, 0.5f, {0, -90}, {0, 10}},
      {M::Vertical, 1, true, 0.75f, 0.75f, {0, -40}, {0, -60}},
      {M::Radial360, 2, true, 0.25f, 0.25f, {20, 60}, {-20, 60}},     // from the top, clockwise
      {M::Radial360, 2, false, 0.25f, 0.25f, {-20, 60}, {20, 60}},    // counter-clockwise
      {M::Radial360, 0, true, 0.5f, 0.5f, {-30, 0}, {30, 0}},         // from the bottom, left half
      {M::Radial360, 1, true, 0.125f, 0.125f, {40, -30}, {40, 30}},   // from the right, down to a corner
      {M::Radial360, 2, true, 0.875f, 0.875f, {-40, -10}, {-5, 90}},  // round to the top-left corner
      {M::Radial360, 2, true, 0.0f, 0.0f, {999, 999}, {0, 0}},
  };
  std::vector<eng::Vec2> fan;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    // The same vector serves each row, so the call has to replace the old points; leftovers would
    // spoil the area.
    image->FilledPolygon(r, fan);
    EXPECT_NEAR(fan.empty() ? 0 : FanArea(fan), c.areaFraction * r.w * r.h, 1.0f);
    // An amount of 0 has no inside, so that row's inside point is a dummy and only its outside
    // point is checked.
    if (c.amount > 0) {
      EXPECT_TRUE(FanContains(fan, c.inside));
    }
    EXPECT_FALSE(FanContains(fan, c.outside));
  }
}

}  // namespace
