#pragma once
// The desktop host's screens over the game: advert cards, the rewarded video, the confirmation
// dialog and notices, one at a time in the order asked for, drawn on an overlay canvas above every
// other and catching every pointer press while one shows. It also keeps the host's delayed
// answers. Lives on a persistent object "DesktopHost" of the world it was made in.
//
// Time is real time (a frozen game still sees its adverts end). With pausing on, the game's time
// scale is 0 while a screen shows, and goes back to what it was when the last one closes. When the
// game sets its time scale itself meanwhile (its pause panel opens or closes under the screen),
// that value is the one the game gets back, and it still waits until the screen goes: a battle
// paused during a video stays paused after it.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class GameObject;
class Image;
class Text;

class DesktopHostOverlay : public Component {
 public:
  enum class Kind { Advert, RewardedVideo, Confirm, Notice };

  /// An advert card titled `title` (with the picture `sprite`) for `seconds`, closable.
  void ShowAdvert(std::string title, std::string sprite, float seconds);
  /// The rewarded video for `seconds`; `onWatched` runs when it was watched through (closing it
  /// before the end earns nothing).
  void ShowRewardedVideo(float seconds, std::function<void()> onWatched);
  /// A question with a confirming and a cancelling button; `onConfirm` runs on the first.
  void ShowConfirm(std::string message, std::string confirmLabel, std::string cancelLabel,
                   std::function<void()> onConfirm);
  /// A message with one button that closes it.
  void ShowNotice(std::string message);
  /// Posts the host answer (object, operation, value) after `seconds` of real time.
  void AnswerLater(float seconds, std::string object, std::string operation, std::string value);

  void SetPauseGame(bool on) { pauseGame_ = on; }

  // ---- what shows (also what its buttons do) -------------------------------------------------
  bool showing() const { return current_.has_value(); }
  Kind currentKind() const;
  /// The title (adverts, video) or message (dialog, notice) of the screen showing; "" if none.
  std::string currentText() const;
  /// Screens waiting behind the one showing.
  std::size_t queued() const { return queue_.size(); }
  std::size_t pendingAnswers() const { return answers_.size(); }
  /// The close button (adverts, video) or the cancelling button (dialog, notice).
  void Close();
  /// The confirming button of a dialog.
  void Confirm();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Screen {
    Kind kind = Kind::Advert;
    std::string text, sprite, confirmLabel, cancelLabel;
    float seconds = 0;
    std::function<void()> action;
  };
  struct Answer {
    double due;
    std::string object, operation, value;
  };

  void Enqueue(Screen s);
  void Open(Screen s);
  void Finish(bool completed);
  void ShowNext();
  void BuildScreen(const Screen& s);
  void RefreshCountdown();
  void PauseGame();
  void HoldGame();
  void KeepGameHeld();
  void ResumeGame();

  std::deque<Screen> queue_;
  std::optional<Screen> current_;
  float remaining_ = 0;
  int shownSeconds_ = -1;
  std::vector<Answer> answers_;
  Ref<GameObject> root_;
  Ref<Text> countdown_;
  Ref<Image> progress_;
  bool pauseGame_ = true;
  bool paused_ = false;
  float savedTimeScale_ = 1;
  unsigned long long heldAt_ = 0;  // the world's count of time-scale sets when the hold began
};

}  // namespace eng
