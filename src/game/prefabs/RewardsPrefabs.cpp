/*
 * Builds the rewards interface in code as a tree of named UI objects. BuildRewardsScreen adds the
 * canvas and AdMore first, then the bar, then the panels, which read their reward amounts from
 * AdMore while being built, and finally looks the panels up by name to connect the entry buttons.
 * Object names and the bar's place as first child are therefore part of the contract. The click
 * handlers attached here show, hide or run the chest. The chest popup is built on demand and
 * reports back through a callback.
 */
#include "game/prefabs/RewardsPrefabs.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/clip_animator.h"
#include "engine/anim/keyframe_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/rewards/AdMore.h"
#include "game/rewards/BaoXiangClick.h"
#include "game/rewards/RewardsBarOnHome.h"

namespace lh {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;

constexpr const char* kArt = "Sprites/Rewards/";
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBrown{0.35f, 0.2f, 0.09f, 1};
constexpr Color kDim{0.08f, 0.04f, 0.12f, 0.6f};
/// Above the menu's own canvas.
constexpr int kCanvasOrder = 20;

std::string Art(const char* name) { return std::string(kArt) + name; }

/// A UI object under `parent` anchored at `anchor` (pivot at its centre unless told).
GameObject& Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                 Vec2 pivot = kCentre) {
  GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
  // Both anchors are the same point, so `size` is the object's real size and `position` runs from
  // that point to the pivot, with y upwards.
  go.AddComponent<eng::RectTransform>().Set(anchor, anchor, pivot, position, size);
  return go;
}

/// A UI object covering `parent`, grown by `grow` pixels in each direction.
GameObject& Cover(GameObject& parent, const std::string& name, Vec2 grow = {}) {
  GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
  // The anchors stretch over the parent, so the last argument is a difference in size: {28, 28} on
  // a 150 by 210 cell gives 178 by 238.
  go.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, kCentre, {}, grow);
  return go;
}

eng::Image& Picture(GameObject& go, const std::string& sprite, bool catchesPointer = false) {
  auto& image = go.AddComponent<eng::Image>(sprite);
  // Decorative pictures leave this off so that a press on an icon reaches the button beneath it.
  image.SetRaycastTarget(catchesPointer);
  return image;
}

eng::Text& Label(GameObject& go, std::string text, int size, Color color) {
  auto& label = go.AddComponent<eng::Text>(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(eng::TextAnchor::MiddleCenter);
  label.SetColor(color);
  return label;
}

/// A label child filling `parent`, nudged by `offset`.
eng::Text& LabelOn(GameObject& parent, std::string text, int size, Color color, Vec2 offset = {0, 4}) {
  GameObject& go = parent.world().CreateGameObject("Text", &parent.transform());
  go.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, kCentre, offset, {});
  return Label(go, std::move(text), size, color);
}

/// A pressable picture with an optional caption.
eng::Button& ButtonNode(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                        const std::string& sprite, std::string caption = {}, int fontSize = 40) {
  GameObject& go = Node(parent, name, anchor, position, size);
  Picture(go, sprite, true);
  auto& button = go.AddComponent<eng::Button>();
  // Without a caption no label child is made; WideButton relies on this and adds its own label
  // with a different offset.
  if (!caption.empty()) LabelOn(go, std::move(caption), fontSize, kWhite);
  return button;
}

/// A green (plain) or gold (advert-backed) wide button.
eng::Button& WideButton(GameObject& parent, const std::string& name, Vec2 position, std::string caption, bool gold) {
  eng::Button& b = ButtonNode(parent, name, kCentre, position, {330, 106},
                              gold ? Art("Button_Gold") : std::string("Sprites/UI/Button"));
  GameObject& go = b.gameObject();
  if (gold) {
    // The icon covers 25 to 79 of the button's 330 pixels, which is why the caption beside it is
    // moved 26 to the right.
    GameObject& icon = Node(go, "Video", {0, 0.5f}, {52, 4}, {54, 44});
    Picture(icon, Art("Video"));
    LabelOn(go, std::move(caption), 38, kWhite, {26, 6});
  } else {
    LabelOn(go, std::move(caption), 38, kWhite, {0, 6});
  }
  return b;
}

void HideOnClick(eng::Button& button, GameObject& target) {
  // The listener holds a handle instead of a reference, so a click after the target is gone does
  // nothing. Listeners add up: a button can be given several targets by calling this repeatedly.
  eng::Ref<GameObject> ref(target);
  button.onClick.AddListener([ref] {
    if (GameObject* go = ref.Get()) go->SetActive(false);
  });
}

void ShowOnClick(eng::Button& button, GameObject& target) {
  eng::Ref<GameObject> ref(target);
  button.onClick.AddListener([ref] {
    if (GameObject* go = ref.Get()) go->SetActive(true);
  });
}

/// A title ribbon across the top of `board`.
void Ribbon(GameObject& board, const std::string& title, float lift = 8) {
  // The ribbon's centre, not its edge, sits `lift` above the board's top. With a lift of 8 and a
  // height of 122 it reaches 69 above the edge and 53 below it.
  GameObject& ribbon = Node(board, "标题", {0.5f, 1}, {0, lift}, {560, 122});
  Picture(ribbon, Art("Ribbon"));
  LabelOn(ribbon, title, 54, kWhite, {0, 12});
}

/// A full-screen dimmed layer named `name` (it catches the pointer, so nothing under it is pressed)
/// holding a board of `boardSize`; returns the layer. The board is its first child, "Board".
GameObject& Popup(GameObject& parent, const std::string& name, Vec2 boardSize, const char* boardSprite,
                  const std::string& title) {
  GameObject& layer = Cover(parent, name);
  Picture(layer, "", true).SetColor(kDim);
  // The board is centred in the layer, so a centre-anchored child lands on the same spot whether
  // it is added to the layer or to the board. Corner-anchored parts such as the close cross need
  // the board itself.
  GameObject& board = Node(layer, "Board", kCentre, {0, 0}, boardSize);
  Picture(board, Art(boardSprite), true);
  Ribbon(board, title);
  return layer;
}

/// A line of text on a board.
void Caption(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, std::string text, int fontSize,
             Color color = kBrown) {
  GameObject& go = Node(parent, name, kCentre, position, size);
  Label(go, std::move(text), fontSize, color);
}

/// A close cross in the top-right corner of `board` that hides `target`.
eng::Button& CloseCross(GameObject& board, GameObject& target, const std::string& name = "关闭") {
  // Its centre is 34 pixels inside the corner and it is 92 wide, so it sticks out 12 pixels past
  // both edges.
  eng::Button& b = ButtonNode(board, name, {1, 1}, {-34, -34}, {92, 92}, Art("Close"));
  HideOnClick(b, target);
  return b;
}

/// A small popup with a picture, a line and one confirming button that hides it.
GameObject& Notice(GameObject& parent, const std::string& name, const std::string& title, const std::string& picture,
                   Vec2 pictureSize, const std::string& line) {
  // The notice is returned active, and the caller has to hide it until it is needed. The layer is
  // returned so that callers can also find the "确定" button and add to what it does.
  GameObject& layer = Popup(parent, name, {760, 520}, "Board_Small", title);
  GameObject& pic = Node(layer, "图", kCentre, {0, 60}, pictureSize);
  Picture(pic, picture);
  Caption(layer, "说明", {0, -70}, {680, 60}, line, 40);
  eng::Button& ok = WideButton(layer, "确定", {0, -170}, "确定", false);
  HideOnClick(ok, layer);
  return layer;
}

// ---- the coin and stamina bar -------------------------------------------------------------------

/// A pill on the bar, `top` pixels down from the bar's top-left corner: icon, amount and a "+"
/// button; returns the amount's label.
eng::Text& Pill(GameObject& bar, const std::string& name, float top, const std::string& icon,
                const std::string& plusName, eng::Button*& plus) {
  // The pivot is the top-left corner, so `top` measures straight to the upper edge. Pills at 0 and
  // 108, each 92 high, leave a gap of 16.
  GameObject& pill = Node(bar, name, {0, 1}, {0, -top}, {320, 92}, {0, 1});
  Picture(pill, Art("Pill"), true);
  pill.AddComponent<eng::Button>();
  GameObject& pic = Node(pill, "Icon", {0, 0.5f}, {46, 2}, {84, 84});
  Picture(pic, icon);
  GameObject& amount = pill.world().CreateGameObject("Text", &pill.transform());
  // The label is 172 narrower than the pill, 148 wide, and spans 88 to 236: it starts where the
  // icon ends and stops 12 short of the plus button at 248.
  amount.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, kCentre, {2, 2}, {-172, 0});
  eng::Text& label = Label(amount, "0", 48, kWhite);
  plus = &ButtonNode(pill, plusName, {1, 0.5f}, {-38, 2}, {68, 68}, Art("Plus"));
  return label;
}

/// A round entry button along the bottom of the bar, the `index`-th from the left, with its caption.
eng::Button& Entry(GameObject& bar, const std::string& name, int index, const char* sprite,
                   const std::string& caption) {
  constexpr float kSize = 150, kGap = 10;
  // Each entry takes 160 pixels including the gap: index 2 starts at 320, has its centre at 395
  // and ends at 470.
  const float left = static_cast<float>(index) * (kSize + kGap);
  eng::Button& b = ButtonNode(bar, name, {0, 0}, {left + kSize / 2, kSize / 2}, {kSize, kSize}, Art(sprite));
  GameObject& tag = Node(b.gameObject(), "Caption", {0.5f, 0}, {0, 29}, {150, 44});
  Label(tag, caption, 32, kWhite);
  return b;
}

// ---- the sign-in ----------------------------------------------------------------------------------

void BuildDayCell(GameObject& row, int index, int reward) {
  // The offset is minus three steps of 173, which centres seven cells: index 0 is at -519, index 3
  // at 0 and index 6 at 519. Another number of days needs another offset. The outer edges lie at
  // -594 and 594, just within the row's width of 1190.
  const float x = -519.0f + static_cast<float>(index) * 173.0f;
  GameObject& cell = Node(row, "Day" + std::to_string(index + 1), kCentre, {x, 0}, {150, 210});
  Picture(cell, Art(index == 6 ? "DayCell7" : "DayCell"));
  GameObject& day = Node(cell, "Day", {0.5f, 1}, {0, -26}, {150, 40});
  Label(day, "第" + std::to_string(index + 1) + "天", 32, kBrown);
  GameObject& amount = Node(cell, "Amount", {0.5f, 0}, {0, 30}, {150, 40});
  Label(amount, std::to_string(reward) + "金币", 30, kBrown);

  // The glow and the claimed cover are added after the texts so that they lie over them. Both
  // start hidden, as the builder doesn't look at the sign-in state. The glow is 28 larger than the
  // cell and catches the pointer; the claimed cover does not.
  GameObject& glow = Cover(cell, "guang", {28, 28});
  Picture(glow, Art("DayGlow"), true);
  GameObject& tip = Node(glow, "Tip", {0.5f, 0}, {0, -6}, {170, 44});
  Picture(tip, Art("Tag"));
  Label(tip, "点击领取", 28, kWhite);
  glow.SetActive(false);

  GameObject& claimed = Cover(cell, "ylq");
  Picture(claimed, Art("Claimed"));
  GameObject& mark = Node(claimed, "Text", {0.5f, 0}, {0, 30}, {150, 40});
  Label(mark, "已领取", 30, kWhite);
  claimed.SetActive(false);
}

// The panel's direct children are the board, the row of days, the claim popup and the success
// notice, in that order, so the popups lie over the days. The panel itself is left active on
// return.
void BuildSignIn(GameObject& root, const AdMore& rewards) {
  GameObject& panel = Cover(root, "签到");
  Picture(panel, "", true).SetColor(kDim);
  GameObject& board = Node(panel, "Board", kCentre, {0, 0}, {1300, 680});
  Picture(board, Art("Board_Large"), true);
  Ribbon(board, "七日签到", 14);
  CloseCross(board, panel);
  Caption(board, "说明", {0, -215}, {1100, 50}, "每天签到一次领取金币，七天一轮；双倍领取奖励翻倍", 36);

  GameObject& row = Node(panel, "主签到", kCentre, {0, 20}, {1190, 260});
  // Needs at least seven rewards. The amounts are turned into text here, so a later change to them
  // would not show in the cells.
  for (int i = 0; i < 7; ++i) BuildDayCell(row, i, rewards.SignInRewards()[static_cast<std::size_t>(i)]);

  GameObject& claim = Popup(panel, "领取", {760, 520}, "Board_Small", "领取奖励");
  // Popup returns the dimmed layer, so the board has to be looked up to put the cross in its
  // corner. This cross closes just the claim, while the one above closes the whole sign-in.
  CloseCross(claim.transform().Find("Board")->gameObject(), claim);
  GameObject& pile = Node(claim, "图", kCentre, {0, 70}, {280, 180});
  Picture(pile, Art("CoinPile"));
  Caption(claim, "说明", {0, -50}, {680, 50}, "今日签到奖励，看视频可领双倍", 36);
  WideButton(claim, "单倍领取", {-180, -160}, "领取", false);
  WideButton(claim, "双倍领取", {180, -160}, "双倍领取", true);
  claim.SetActive(false);

  GameObject& done = Notice(panel, "签到成功", "签到成功", Art("CoinPile"), {280, 180}, "金币已到账，明天再来");
  // Confirming the success also closes the sign-in.
  HideOnClick(*done.transform().Find("确定")->gameObject().GetComponent<eng::Button>(), panel);
  done.SetActive(false);
}

// ---- the raffle -----------------------------------------------------------------------------------

void BuildRaffle(GameObject& root, const AdMore& rewards) {
  GameObject& panel = Cover(root, "抽奖");
  Picture(panel, "", true).SetColor(kDim);

  GameObject& main = Node(panel, "主抽奖", kCentre, {0, -20}, {980, 1000});
  main.transform().SetLocalScale({0.9f, 0.9f, 1});  // the board and its ribbon fit the screen's height
  Picture(main, Art("Board_Wheel"), true);
  Ribbon(main, "幸运转盘", 20);

  // Shared by the wheel and the hub so that they stay concentric when the wheel is moved.
  constexpr float kWheelY = 30;
  GameObject& wheel = Node(main, "wheelVideo", kCentre, {0, kWheelY}, {680, 680});
  Picture(wheel, Art("Wheel"));
  // The prize of segment r is drawn r × 45° clockwise from the top: turning the wheel by r × 45°
  // (counter-clockwise) brings it under the pointer.
  for (int r = 0; r < 8; ++r) {
    // Sine gives x and cosine gives y because the angle runs clockwise from the top: r = 0 is at
    // (0, 200), r = 1 at about (141, 141) and r = 2 at (200, 0).
    const float degrees = 45.0f * static_cast<float>(r);
    const float rad = degrees * eng::kDeg2Rad;
    constexpr float kRadius = 200;
    GameObject& prize = Node(wheel, "Prize" + std::to_string(r), kCentre,
                             {kRadius * std::sin(rad), kRadius * std::cos(rad)}, {170, 70});
    // Turns the top of each number away from the centre, so that it reads upright once its segment
    // has come up under the pointer. The labels are children of the wheel and turn with it.
    prize.transform().SetLocalEulerZ(-degrees);
    Label(prize, std::to_string(rewards.RafflePrizes()[static_cast<std::size_t>(r)]), 58, kBrown);
  }
  // The hub with the pointer: its circle sits on the wheel's centre, the arrow points up.
  GameObject& hub = Node(main, "领取", kCentre, {0, kWheelY}, {200, 268}, {0.5f, 104.0f / 268.0f});
  Picture(hub, Art("Hub"), true);
  hub.AddComponent<eng::Button>();
  // The height of 104 equals the hub's pivot height, so the caption sits on the wheel's centre
  // while the remaining 164 pixels of the hub rise towards the prizes.
  GameObject& go = Node(hub, "Text", {0.5f, 0}, {0, 104}, {160, 60});
  Label(go, "抽奖", 46, kWhite);

  // The cross sits on the scaled board but hides the whole panel, including the dimmed layer
  // around it.
  CloseCross(main, panel);
  Caption(main, "说明", {0, -380}, {860, 50}, "每次必得金币，转盘停下两秒后领奖", 38);

  GameObject& claim = Popup(panel, "领取", {760, 520}, "Board_Small", "恭喜获得");
  GameObject& pile = Node(claim, "图", kCentre, {0, 90}, {240, 154});
  Picture(pile, Art("CoinPile"));
  GameObject& amount = Node(claim, "Text金币", kCentre, {0, -42}, {600, 80});
  // Starts empty because the prize is not known when the screen is built.
  Label(amount, "", 64, Color{0.85f, 0.42f, 0.05f, 1});
  WideButton(claim, "单倍领取", {-180, -165}, "领取", false);
  WideButton(claim, "双倍领取", {180, -165}, "双倍领取", true);
  claim.SetActive(false);

  // Confirming hides just this notice, so the wheel stays open, unlike the sign-in, which closes
  // with its notice.
  Notice(panel, "领取成功", "领取成功", Art("CoinPile"), {280, 180}, "金币已到账").SetActive(false);
}

// ---- stamina and coins panels -------------------------------------------------------------------

void BuildNotEnoughCoins(GameObject& root) {
  GameObject& popup = Popup(root, "金币不足", {760, 520}, "Board_Small", "金币不足");
  CloseCross(popup.transform().Find("Board")->gameObject(), popup);
  GameObject& pic = Node(popup, "图", kCentre, {0, 70}, {280, 180});
  Picture(pic, Art("CoinPile"));
  Caption(popup, "说明", {0, -50}, {680, 50}, "金币不够啦，看视频免费领取10金币", 36);
  eng::Button& get = WideButton(popup, "金币激励", {0, -160}, "领取金币", true);
  // The popup goes away as soon as the button is pressed, whatever comes of the press.
  HideOnClick(get, popup);
  popup.SetActive(false);
}

void BuildStamina(GameObject& root) {
  // The outer object holds both the stamina board and the notice, so they are shown and hidden
  // together and the notice lies over the board.
  GameObject& panel = Cover(root, "体力");
  GameObject& layer = Popup(panel, "面板", {900, 580}, "Board_Medium", "补充体力");
  GameObject& board = layer.transform().Find("Board")->gameObject();
  // Hides the outer panel rather than the layer: the bar's button activates just the outer panel,
  // so a layer hidden on its own would stay hidden at the next opening.
  CloseCross(board, panel);
  GameObject& pic = Node(board, "图", kCentre, {0, 80}, {150, 150});
  Picture(pic, "Sprites/UI/Stamina");
  // The recovery rate and the limit are fixed text, not read from AdMore, so they have to be
  // changed by hand along with the rules.
  Caption(board, "说明", {0, -30}, {820, 50}, "体力每2分钟恢复1点，最多恢复到10点", 36);
  WideButton(board, "视频体力", {-200, -160}, "体力+5", true);
  WideButton(board, "金币体力", {200, -160}, "10金币换1体力", false);

  Notice(panel, "获得体力", "获得体力", "Sprites/UI/Stamina", {170, 170}, "体力 +1").SetActive(false);
  panel.SetActive(false);
}

}  // namespace

BaoXiangClick& OpenRewardChest(eng::World& world, eng::Transform& parent, std::function<void()> act) {
  // The bar's chest handler looks for this name under the rewards screen to tell whether a chest
  // is already open.
  GameObject& popup = world.CreateGameObject("宝箱", &parent);
  popup.AddComponent<eng::RectTransform>().Set({0, 0}, {1, 1}, kCentre, {}, {});
  Picture(popup, "", true).SetColor(kDim);

  GameObject& rays = Node(popup, "光", kCentre, {0, 70}, {760, 760});
  Picture(rays, Art("ChestRays"));
  auto spin = std::make_shared<eng::KeyframeClip>("转", 6.0f, true);
  // One full clockwise turn in 6 seconds. It ends at the angle it started from, so the loop shows
  // no jump.
  spin->AddCurve(eng::ClipProperty::RotationZ, {{0, 0}, {6, -360}});
  auto& turning = rays.AddComponent<eng::ClipAnimator>();
  turning.AddClip(spin);
  turning.defaultClip = "转";

  GameObject& chest = Node(popup, "宝箱图", kCentre, {0, 60}, {420, 350});
  Picture(chest, Art("Chest"), true);
  auto bob = std::make_shared<eng::KeyframeClip>("晃", 0.8f, true);
  // All three curves end on their starting values to loop without a jump. At 0.4 seconds the chest
  // is widest (1.05) and flattest (0.96), midway between the tilts of 4 and -4 degrees.
  bob->AddCurve(eng::ClipProperty::RotationZ, {{0, 0}, {0.2f, 4}, {0.6f, -4}, {0.8f, 0}});
  bob->AddCurve(eng::ClipProperty::ScaleX, {{0, 1}, {0.4f, 1.05f}, {0.8f, 1}});
  bob->AddCurve(eng::ClipProperty::ScaleY, {{0, 1}, {0.4f, 0.96f}, {0.8f, 1}});
  auto& animator = chest.AddComponent<eng::ClipAnimator>();
  animator.AddClip(bob);
  animator.defaultClip = "晃";
  auto& press = chest.AddComponent<eng::Button>();

  Caption(popup, "说明", {0, -170}, {800, 60}, "宝箱打开中……", 44, kWhite);

  GameObject& bar = Node(popup, "进度", kCentre, {0, -240}, {560, 34});
  Picture(bar, "Sprites/UI/Slider_Back");
  auto& slider = bar.AddComponent<eng::Slider>();
  // The slider is a progress display, so the player can't drag it.
  slider.SetInteractable(false);
  GameObject& area = Cover(bar, "Fill Area");
  GameObject& fill = Cover(area, "Fill");
  auto& fillImage = Picture(fill, "Sprites/UI/Slider_Fill");
  fillImage.SetType(eng::ImageType::Filled);
  fillImage.SetFillMethod(eng::FillMethod::Horizontal);
  slider.SetFillRect(fill.GetComponent<eng::RectTransform>());
  slider.SetMinValue(0);
  slider.SetMaxValue(1);
  // Set after the range, so that 1 is a valid value. The bar starts full, and no change listener
  // is called while the popup is being put together.
  slider.SetValueWithoutNotify(1);

  auto& box = popup.AddComponent<BaoXiangClick>();
  box.m_slider.Reset(&slider);
  box.act = std::move(act);
  // The handlers are attached after the component exists and hold it by handle, so a press after
  // the popup has gone is ignored. The chest picture and the cross lead to different methods,
  // BtnClick and CloseThis.
  eng::Ref<BaoXiangClick> self(box);
  press.onClick.AddListener([self] {
    if (BaoXiangClick* b = self.Get()) b->BtnClick();
  });
  eng::Button& close = ButtonNode(popup, "关闭", kCentre, {330, 250}, {92, 92}, Art("Close"));
  close.onClick.AddListener([self] {
    if (BaoXiangClick* b = self.Get()) b->CloseThis();
  });
  return box;
}

// Serves both as the registered template's builder and as a direct call from CreateRewardsScreen,
// so it may rely on nothing but an empty `root`.
void BuildRewardsScreen(GameObject& root) {
  root.SetName("AdMore");
  auto& canvas = root.AddComponent<eng::Canvas>();
  canvas.SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
  canvas.SetSortingOrder(kCanvasOrder);
  // Must come before the panels, whose builders read the sign-in rewards and raffle prizes from
  // it.
  auto& rewards = root.AddComponent<AdMore>();
  root.AddComponent<RewardsBarOnHome>();
  // Falls from 1 to 0.012 as its input goes from 0 to 1. The steepest part is early, from 0.9 at
  // 0.15 to 0.16 at 0.5, and the end value stays above zero.
  rewards.curve =
      AnimationCurve::Smooth({{0, 1}, {0.15f, 0.9f}, {0.3f, 0.45f}, {0.5f, 0.16f}, {0.75f, 0.05f}, {1, 0.012f}});

  // Child 0: the bar that stays on the menu, a column (PlaceRewardsBar puts it in its place):
  // stamina and coins at the top, the entries of the sign-in, the wheel and the chest at the bottom.
  GameObject& bar = Cover(root, "主页");
  eng::Button* tiLiPlus = nullptr;
  eng::Button* coinPlus = nullptr;
  // AdMore is handed the two amount labels directly, so it needs no lookup by name for them.
  rewards.体力Txt.Reset(&Pill(bar, "体力", 0, "Sprites/UI/Stamina", "体力激励", tiLiPlus));
  rewards.金币Txt.Reset(&Pill(bar, "金币", 108, "Sprites/UI/Coin", "金币激励", coinPlus));
  eng::Button& signIn = Entry(bar, "签到入口", 0, "Entry_SignIn", "签到");
  eng::Button& wheel = Entry(bar, "抽奖入口", 1, "Entry_Wheel", "转盘");
  eng::Button& chest = Entry(bar, "宝箱入口", 2, "Entry_Chest", "宝箱");

  // The call order is also the sibling order under the root: the bar stays first, and a later
  // panel is drawn over an earlier one.
  BuildSignIn(root, rewards);
  BuildRaffle(root, rewards);
  BuildNotEnoughCoins(root);
  BuildStamina(root);

  // The builders return nothing, so the panels are found by name, and the results are used without
  // a null check. Renaming a panel in its builder means renaming it here too. The stamina panel
  // and the stamina pill share a name, so one is looked up from the root and the other from the
  // bar.
  GameObject& signInPanel = root.transform().Find("签到")->gameObject();
  GameObject& rafflePanel = root.transform().Find("抽奖")->gameObject();
  GameObject& tiLiPanel = root.transform().Find("体力")->gameObject();
  // The stamina and not-enough-coins panels were hidden by their own builders; this one is hidden
  // here, and the sign-in panel is left active.
  rafflePanel.SetActive(false);
  ShowOnClick(signIn, signInPanel);
  ShowOnClick(wheel, rafflePanel);
  // Tapping the stamina amount opens the stamina panel; its "+" pays at once.
  ShowOnClick(*bar.transform().Find("体力")->gameObject().GetComponent<eng::Button>(), tiLiPanel);

  // The bar's chest: one per visit to the menu, paying a few coins when it closes.
  eng::Ref<GameObject> rootRef(root);
  eng::Ref<GameObject> chestEntry(chest.gameObject());
  eng::Ref<AdMore> owner(rewards);
  chest.onClick.AddListener([rootRef, chestEntry, owner] {
    GameObject* r = rootRef.Get();
    // Leaves if the screen is gone or a chest popup is already under it, so two chests are never
    // opened side by side.
    if (!r || r->transform().Find("宝箱")) return;
    // Hidden as soon as the chest opens, and this handler never shows it again, which limits the
    // bar to one chest for each built screen.
    if (GameObject* entry = chestEntry.Get()) entry->SetActive(false);
    OpenRewardChest(r->world(), r->transform(), [owner] {
      // The balance is read when the chest closes, not when it opens, so coins earned in between
      // are kept. The payment is stored even if the screen has gone by then; just the label update
      // needs AdMore.
      eng::PlayerPrefs::SetInt("Coin", AdMore::Plus(eng::PlayerPrefs::GetInt("Coin"), kChestCoins));
      if (AdMore* a = owner.Get()) a->coinTxtUpdate(0);
    });
  });
}

AdMore& CreateRewardsScreen(eng::World& world) {
  GameObject& root = world.CreateGameObject("AdMore");
  BuildRewardsScreen(root);
  // Safe to dereference because BuildRewardsScreen has just added the component. The template
  // registry is not involved, so this works without prior registration.
  return *root.GetComponent<AdMore>();
}

void PlaceRewardsBar(AdMore& screen, const eng::RectTransform& area) {
  eng::Transform& root = screen.transform();
  // A screen with no children, or whose first child has no rectangle, is left as it is.
  if (root.childCount() == 0) return;
  auto* bar = root.GetChild(0)->gameObject().GetComponent<eng::RectTransform>();
  if (!bar) return;
  // Copies the values once and keeps no link to `area`, so if the area changes later this has to
  // be called again.
  bar->Set(area.anchorMin(), area.anchorMax(), area.pivot(), area.anchoredPosition(), area.sizeDelta());
}

void RegisterRewardsPrefabs() { eng::Prefabs::Register(kRewardsScreenPath, BuildRewardsScreen); }

}  // namespace lh
