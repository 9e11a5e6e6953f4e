// Rectangle layout: anchors, pivot, sizes, edge insets, and children following their parent.
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/ui_fixture.h"

using eng::Axis;
using eng::Edge;
using eng::RectTransform;
using eng::Vec2;
using test::ExpectNear;

namespace {

/// A 400 x 200 parent rectangle, pivot at its centre, with one child.
struct ParentAndChild {
  eng::World world;
  eng::GameObject& parentGo = world.CreateGameObject("parent");
  RectTransform& parent = parentGo.AddComponent<RectTransform>();
  eng::GameObject& childGo = world.CreateGameObject("child", &parentGo.transform());
  RectTransform& child = childGo.AddComponent<RectTransform>();
  ParentAndChild() { parent.SetSizeDelta({400, 200}); }
  /// The child's rectangle in the parent's space (lower-left x, y, width, height).
  eng::Rect InParent() const {
    eng::Vec3 p = childGo.transform().localPosition();
    eng::Rect r = child.rect();
    return {p.x + r.x, p.y + r.y, r.w, r.h};
  }
};

struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 size, localPosition;
};

TEST(RectTransform, AnchorsPivotAndSizeGiveTheRectangleAndItsPosition) {
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {380, 190}, {0, 0}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}, {50, 50}, {-195, -95}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {30, 30}, {30, 30}, {190, 90}},
      {"stretched across, pivot left", {0, .5f}, {1, .5f}, {0, .5f}, {50, 0}, {-100, 40}, {300, 40}, {-150, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ParentAndChild f;
    f.child.Set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    ExpectNear(f.child.size(), c.size);
    ExpectNear(f.childGo.transform().localPosition().xy(), c.localPosition);
    ExpectNear(Vec2{f.child.rect().x, f.child.rect().y}, Vec2{-c.pivot.x * c.size.x, -c.pivot.y * c.size.y});
  }
}

TEST(RectTransform, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
  ParentAndChild f;
  f.child.Set({0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 30});  // spans 240 of 400
  f.child.SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(f.child.size().x, 100);
  EXPECT_FLOAT_EQ(f.child.sizeDelta().x, -140);
  ExpectNear(f.child.anchorMin(), {0.2f, 0.5f});
  ExpectNear(f.child.anchorMax(), {0.8f, 0.5f});
  f.child.SetSizeWithCurrentAnchors(Axis::Vertical, 70);  // point anchors vertically
  EXPECT_FLOAT_EQ(f.child.size().y, 70);
  EXPECT_FLOAT_EQ(f.child.size().x, 100);
  // A stretched child keeps the size given when the parent does not change ...
  f.parent.SetSizeDelta({400, 300});
  EXPECT_FLOAT_EQ(f.child.size().x, 100);
  // ... and follows the parent's width through its anchors.
  f.parent.SetSizeDelta({500, 300});
  EXPECT_FLOAT_EQ(f.child.size().x, 160);
}

TEST(RectTransform, InsetAndSizeFromEachParentEdge) {
  struct Case {
    Edge edge;
    Vec2 pivot;
    eng::Rect expected;  // in the parent's space; the other axis keeps its 0..20 centred span
  };
  const Case cases[] = {
      {Edge::Left, {.5f, .5f}, {-170, -10, 100, 20}},  {Edge::Right, {.5f, .5f}, {70, -10, 100, 20}},
      {Edge::Left, {0, 1}, {-170, -10, 100, 20}},      {Edge::Right, {0.2f, 1}, {70, -10, 100, 20}},
      {Edge::Bottom, {.5f, .5f}, {-10, -70, 20, 100}}, {Edge::Top, {.5f, .5f}, {-10, -30, 20, 100}},
      {Edge::Top, {1, 0.3f}, {-10, -30, 20, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    ParentAndChild f;
    f.child.Set({.5f, .5f}, {.5f, .5f}, c.pivot, {0, 0}, {20, 20});
    // Undo the pivot's shift on the untouched axis so it stays centred.
    f.child.SetAnchoredPosition({(c.pivot.x - 0.5f) * 20, (c.pivot.y - 0.5f) * 20});
    f.child.SetInsetAndSizeFromParentEdge(c.edge, 30, 100);
    eng::Rect r = f.InParent();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
  }
}

// The card bank sizes its strip for n cards of 110: the container 110 n wide, the panel 190
// more, the shovel slot 112 wide starting 110 n + 190 from the left edge.
TEST(RectTransform, CardStripSizing) {
  for (int n : {0, 3}) {
    SCOPED_TRACE(n);
    test::UiWorld ui;
    eng::GameObject& bank = ui.Box("bank", {960, 980}, {1600, 160}, nullptr, false);
    eng::GameObject& panel = ui.Box("heroPanel", {0, 80}, {300, 160}, &bank, false);
    eng::GameObject& group = ui.Box("cardGroup", {300, 80}, {50, 140}, &bank, false);
    eng::GameObject& shovel = ui.Box("shovelBank", {1000, 80}, {90, 140}, &bank, false);
    auto* panelRt = panel.GetComponent<RectTransform>();
    panelRt->SetAnchors({0, 0}, {0, 1});  // stretched vertically: sizes must keep the anchors
    panelRt->SetSizeDelta({300, 0});
    float w = static_cast<float>(110 * n);
    group.GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(Axis::Horizontal, w);
    panelRt->SetSizeWithCurrentAnchors(Axis::Horizontal, w + 190);
    shovel.GetComponent<RectTransform>()->SetInsetAndSizeFromParentEdge(Edge::Left, w + 190, 112);
    EXPECT_FLOAT_EQ(group.GetComponent<RectTransform>()->size().x, w);
    EXPECT_FLOAT_EQ(panelRt->size().x, w + 190);
    EXPECT_FLOAT_EQ(panelRt->size().y, 160);
    eng::Vec3 bankCorners[4], shovelCorners[4];
    bank.GetComponent<RectTransform>()->GetWorldCorners(bankCorners);
    shovel.GetComponent<RectTransform>()->GetWorldCorners(shovelCorners);
    EXPECT_NEAR(shovelCorners[0].x - bankCorners[0].x, w + 190, 1e-3f);
    EXPECT_NEAR(shovelCorners[3].x - shovelCorners[0].x, 112, 1e-3f);
  }
}

TEST(RectTransform, ChildrenFollowTheirParentAndANewParent) {
  ParentAndChild f;
  f.child.Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});  // pinned to the top-right corner
  f.parent.SetSizeDelta({600, 100});
  ExpectNear(f.childGo.transform().localPosition().xy(), {300, 50});
  f.parent.SetPivot({0, 0});
  ExpectNear(f.childGo.transform().localPosition().xy(), {600, 100});

  eng::GameObject& other = f.world.CreateGameObject("other");
  other.AddComponent<RectTransform>().SetSizeDelta({40, 20});
  f.childGo.transform().SetParent(&other.transform(), false);
  f.world.Step(test::kDt);  // the UI pass picks up the new parent
  ExpectNear(f.childGo.transform().localPosition().xy(), {20, 10});
}

TEST(HorizontalLayoutGroup, ActiveChildrenLeftToRightInChildOrder) {
  test::UiWorld ui;
  eng::GameObject& groupGo = ui.Box("group", {400, 300}, {500, 120}, nullptr, false);
  auto& group = groupGo.AddComponent<eng::HorizontalLayoutGroup>();
  group.SetPadding({10, 0, 5, 0});
  group.SetSpacing(4);
  const Vec2 sizes[] = {{110, 100}, {70, 50}, {60, 80}, {110, 100}};
  eng::GameObject* kids[4];
  for (int i = 0; i < 4; ++i) kids[i] = &ui.Box("card" + std::to_string(i), {0, 0}, sizes[i], &groupGo);
  kids[1]->SetActive(false);  // left out of the layout
  ui.Step();

  auto leftTop = [&](int i) {  // of child i, from the group's top-left corner, y down
    eng::Vec3 p = kids[i]->transform().localPosition();
    eng::Rect r = kids[i]->GetComponent<RectTransform>()->rect();
    return Vec2{p.x + r.x + 250, 60 - (p.y + r.y + r.h)};
  };
  ExpectNear(leftTop(0), {10, 5});
  ExpectNear(leftTop(2), {124, 5});
  ExpectNear(leftTop(3), {188, 5});
  ExpectNear(kids[3]->GetComponent<RectTransform>()->size(), {110, 100});  // sizes kept

  group.SetChildAlignment(eng::TextAnchor::MiddleCenter);
  group.Rebuild();
  // 288 wide in all, centred in the 490 inside the padding; heights centred in 115.
  ExpectNear(leftTop(0), {10 + 101, 5 + 7.5f});
  ExpectNear(leftTop(2), {10 + 101 + 114, 5 + 17.5f});

  // A child added later, or a child resized, is placed at the next frame.
  group.SetChildAlignment(eng::TextAnchor::UpperLeft);
  kids[1]->SetActive(true);
  ui.Step();
  ExpectNear(leftTop(1), {124, 5});
  ExpectNear(leftTop(2), {198, 5});
  kids[0]->GetComponent<RectTransform>()->SetSizeWithCurrentAnchors(Axis::Horizontal, 50);
  ui.Step();
  ExpectNear(leftTop(1), {64, 5});

  // A child sent to the end is placed last; a child switched off gives up its place, also when
  // its rectangle and picture were switched off before.
  kids[0]->transform().SetAsLastSibling();
  ui.Step();
  ExpectNear(leftTop(1), {10, 5});
  ExpectNear(leftTop(0), {262, 5});
  kids[2]->GetComponent<RectTransform>()->SetEnabled(false);
  kids[2]->GetComponent<eng::Image>()->SetEnabled(false);
  ui.Step();
  kids[2]->SetActive(false);
  ui.Step();
  ExpectNear(leftTop(3), {84, 5});
  ExpectNear(leftTop(0), {198, 5});
}

}  // namespace
