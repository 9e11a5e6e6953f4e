/*
 * Shows the host's screens one at a time and holds the game still beneath them. A request becomes
 * a Screen that Enqueue opens at once or puts behind the current one; Open pauses the game and
 * builds the objects, and Update counts timed screens down in unscaled time. Timeouts and buttons
 * both end in Finish, which tears the screen down, lets ShowNext open the next one or resume the
 * game, and then runs the stored action. Separately, Update posts delayed answers once their real
 * time has come, whether or not a screen shows.
 */
#include "engine/host/desktop_host_overlay.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

constexpr Color kShade{0.04f, 0.05f, 0.1f, 0.62f};
constexpr Color kLight{1, 1, 1, 1};
constexpr Color kInk{0.29f, 0.18f, 0.1f, 1};
constexpr Color kTrack{0.16f, 0.12f, 0.2f, 0.85f};

// Anchors and pivot sit at the middle, so `position` is the offset of the child's centre from its
// parent's centre.
GameObject& Child(World& w, Transform& parent, const char* name, Vec2 position, Vec2 size) {
  GameObject& go = w.CreateGameObject(name, &parent);
  go.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  return go;
}

Image& Picture(GameObject& go, const std::string& sprite, bool catches) {
  Image& image = go.AddComponent<Image>();
  if (!sprite.empty()) image.SetSprite(sprite);
  image.SetRaycastTarget(catches);
  return image;
}

Text& Label(World& w, Transform& parent, const char* name, Vec2 position, Vec2 size, std::string text, int fontSize,
            Color color) {
  GameObject& go = Child(w, parent, name, position, size);
  Text& t = go.AddComponent<Text>(std::move(text));
  t.SetFontSize(fontSize);
  t.SetAlignment(TextAnchor::MiddleCenter);
  t.SetColor(color);
  return t;
}

}  // namespace

void DesktopHostOverlay::Awake() {
  Canvas* canvas = GetComponent<Canvas>();
  if (!canvas) canvas = &gameObject().AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(30000);  // above every canvas of the game
}

// Destroyed with a screen up, the overlay would otherwise leave the world's time scale at 0.
void DesktopHostOverlay::OnDestroy() { ResumeGame(); }

void DesktopHostOverlay::ShowAdvert(std::string title, std::string sprite, float seconds) {
  Screen s;
  s.kind = Kind::Advert;
  s.text = std::move(title);
  s.sprite = std::move(sprite);
  s.seconds = seconds;
  Enqueue(std::move(s));
}

void DesktopHostOverlay::ShowRewardedVideo(float seconds, std::function<void()> onWatched) {
  Screen s;
  s.kind = Kind::RewardedVideo;
  s.text = "激励视频";
  s.sprite = "Sprites/Host/AdVideo";
  s.seconds = seconds;
  s.action = std::move(onWatched);
  Enqueue(std::move(s));
}

void DesktopHostOverlay::ShowConfirm(std::string message, std::string confirmLabel, std::string cancelLabel,
                                     std::function<void()> onConfirm) {
  Screen s;
  s.kind = Kind::Confirm;
  s.text = std::move(message);
  s.confirmLabel = std::move(confirmLabel);
  s.cancelLabel = std::move(cancelLabel);
  s.action = std::move(onConfirm);
  Enqueue(std::move(s));
}

void DesktopHostOverlay::ShowNotice(std::string message) {
  Screen s;
  s.kind = Kind::Notice;
  s.text = std::move(message);
  s.cancelLabel = "好的";
  Enqueue(std::move(s));
}

void DesktopHostOverlay::AnswerLater(float seconds, std::string object, std::string operation, std::string value) {
  answers_.push_back(
      {gameObject().world().realtime() + seconds, std::move(object), std::move(operation), std::move(value)});
}

// With nothing showing this is Advert as well, so ask showing() before relying on it.
DesktopHostOverlay::Kind DesktopHostOverlay::currentKind() const { return current_ ? current_->kind : Kind::Advert; }

std::string DesktopHostOverlay::currentText() const { return current_ ? current_->text : std::string(); }

void DesktopHostOverlay::Enqueue(Screen s) {
  if (current_) {
    queue_.push_back(std::move(s));
    return;
  }
  Open(std::move(s));
}

// Called with no screen current, from Enqueue or ShowNext. The label and bar must be built before
// RefreshCountdown can fill them.
void DesktopHostOverlay::Open(Screen s) {
  PauseGame();
  current_ = std::move(s);
  remaining_ = current_->seconds;
  // No countdown is negative, so -1 makes the first refresh write the label.
  shownSeconds_ = -1;
  BuildScreen(*current_);
  RefreshCountdown();
}

void DesktopHostOverlay::BuildScreen(const Screen& s) {
  World& w = gameObject().world();
  GameObject& root = w.CreateGameObject("Screen", &transform());
  root.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  root_.Reset(&root);
  Picture(root, "", true).SetColor(kShade);  // covers the game: presses stop here

  const bool dialog = s.kind == Kind::Confirm || s.kind == Kind::Notice;
  GameObject& card = Child(w, root.transform(), "Card", {0, 0}, dialog ? Vec2{900, 500} : Vec2{800, 560});
  Picture(card, dialog ? "Sprites/Host/Dialog" : s.sprite, true);
  Transform& c = card.transform();

  if (dialog) {
    Label(w, c, "Message", {0, 70}, {820, 260}, s.text, 34, kInk);
    auto button = [&](const char* name, Vec2 at, const char* sprite, const std::string& text, bool confirm) {
      GameObject& b = Child(w, c, name, at, {300, 96});
      Picture(b, sprite, true);
      // The listener runs after this function has returned, so it holds `confirm` by value, not by
      // reference like the helper around it.
      b.AddComponent<Button>().onClick.AddListener(*this, [this, confirm] { confirm ? Confirm() : Close(); });
      Label(w, b.transform(), "Text", {0, 4}, {300, 96}, text, 40, kLight);
    };
    if (s.kind == Kind::Confirm) {
      button("ConfirmButton", {-190, -150}, "Sprites/Host/Button_Danger", s.confirmLabel, true);
      button("CancelButton", {190, -150}, "Sprites/Host/Button", s.cancelLabel, false);
    } else {
      button("CancelButton", {0, -150}, "Sprites/Host/Button", s.cancelLabel, false);
    }
    countdown_.Reset(nullptr);
    progress_.Reset(nullptr);
    return;
  }

  Label(w, c, "Title", {0, 196}, {560, 80}, s.text, 54, kLight);
  countdown_.Reset(&Label(w, c, "Countdown", {262, 236}, {120, 50}, "", 30, kLight));
  // Half of 76 is 38, so the button reaches 400 and 280: exactly the top right corner of the 800
  // by 560 card.
  GameObject& close = Child(w, c, "CloseButton", {362, 242}, {76, 76});
  Picture(close, "Sprites/Host/Close", true);
  close.AddComponent<Button>().onClick.AddListener(*this, [this] { Close(); });
  if (s.kind == Kind::RewardedVideo) {
    Label(w, c, "Hint", {0, -176}, {700, 50}, "看完视频即可获得奖励", 34, kLight);
    GameObject& track = Child(w, c, "Progress", {0, -228}, {660, 22});
    Picture(track, "", false).SetColor(kTrack);
    GameObject& fill = w.CreateGameObject("Fill", &track.transform());
    fill.AddComponent<RectTransform>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Image& bar = Picture(fill, "Sprites/Host/ProgressFill", false);
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillOrigin(FillOrigin::Left);
    bar.SetFillAmount(0);
    progress_.Reset(&bar);
  } else {
    progress_.Reset(nullptr);
  }
}

void DesktopHostOverlay::RefreshCountdown() {
  if (!current_) return;
  // With 5 seconds in all and 2 left the bar is at 1 - 2/5 = 0.6. The check on seconds avoids a
  // division by zero.
  if (Image* bar = progress_.Get(); bar && current_->seconds > 0)
    bar->SetFillAmount(1 - remaining_ / current_->seconds);
  Text* label = countdown_.Get();
  if (!label) return;
  // Rounded up, so 3.2 seconds left reads 4 and 0 appears only when time is up; a negative rest
  // after a long frame counts as 0.
  int secs = static_cast<int>(std::ceil(remaining_ > 0 ? remaining_ : 0));
  if (secs == shownSeconds_) return;
  shownSeconds_ = secs;
  label->SetText(std::to_string(secs) + " 秒");
}

void DesktopHostOverlay::Update() {
  World& w = gameObject().world();
  if (!answers_.empty()) {
    double now = w.realtime();
    // The index moves on only past an answer that stays, because erasing shifts the next one into
    // place i. Answers due in the same frame go out in the order they were asked for.
    for (std::size_t i = 0; i < answers_.size();) {
      if (answers_[i].due <= now + 1e-9) {
        Answer a = std::move(answers_[i]);
        answers_.erase(answers_.begin() + static_cast<std::ptrdiff_t>(i));
        Host::Answer(std::move(a.object), std::move(a.operation), std::move(a.value));
      } else {
        ++i;
      }
    }
  }
  // Runs ahead of the early return because dialogs hold the game too.
  KeepGameHeld();
  // Dialogs keep seconds at 0 and wait for a button; counted down, they would close in their first
  // frame.
  if (!current_ || current_->kind == Kind::Confirm || current_->kind == Kind::Notice) return;
  remaining_ -= w.unscaledDeltaTime();
  RefreshCountdown();
  if (remaining_ <= 1e-6f) Finish(true);
}

void DesktopHostOverlay::Close() {
  if (current_) Finish(false);
}

void DesktopHostOverlay::Confirm() {
  if (current_ && current_->kind == Kind::Confirm) Finish(true);
}

void DesktopHostOverlay::Finish(bool completed) {
  // Moved out first, since ShowNext may fill current_ with another screen while the action is
  // still to run.
  Screen done = std::move(*current_);
  current_.reset();
  if (GameObject* r = root_.Get()) {
    r->SetActive(false);  // gone from this frame's picture already
    gameObject().world().Destroy(r);
  }
  root_.Reset(nullptr);
  countdown_.Reset(nullptr);
  progress_.Reset(nullptr);
  // The next screen first: an action may ask for a screen of its own, which then waits its turn.
  ShowNext();
  // With an empty queue the game already has its time scale back when the action runs.
  if (completed && done.action && (done.kind == Kind::RewardedVideo || done.kind == Kind::Confirm)) done.action();
}

void DesktopHostOverlay::ShowNext() {
  if (!queue_.empty()) {
    Screen next = std::move(queue_.front());
    queue_.pop_front();
    Open(std::move(next));
    return;
  }
  ResumeGame();
}

void DesktopHostOverlay::PauseGame() {
  // Already paused when one screen follows another: holding again would save the 0 set here, and
  // the game would come back frozen.
  if (!pauseGame_ || paused_) return;
  HoldGame();
  paused_ = true;
}

void DesktopHostOverlay::HoldGame() {
  World& w = gameObject().world();
  savedTimeScale_ = w.timeScale();
  w.SetTimeScale(0);
  // Read after the overlay's own set so that it is counted: a later difference means someone else
  // set the scale.
  heldAt_ = w.timeScaleSets();
}

void DesktopHostOverlay::KeepGameHeld() {
  if (!paused_) return;
  // The game set its time scale under the screen (a pause panel opened or closed, a new battle
  // started): that is the value to come back to, and the game waits on until the screen goes.
  if (gameObject().world().timeScaleSets() != heldAt_) HoldGame();
}

// Does nothing unless a hold is on, so both ShowNext and OnDestroy may call it. It goes by
// paused_, not pauseGame_, so a hold is still undone if pausing was switched off meanwhile.
void DesktopHostOverlay::ResumeGame() {
  if (!paused_) return;
  paused_ = false;
  World& w = gameObject().world();
  // Set since this frame's check: the game's own value stands.
  if (w.timeScaleSets() != heldAt_) return;
  w.SetTimeScale(savedTimeScale_);
}

}  // namespace eng
