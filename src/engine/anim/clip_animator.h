#pragma once
// Plays keyframe clips on its object: advances the clip by the scaled frame delta, moves the
// object's transform along the clip's curves, and calls the handlers that the object's
// components registered under each event's name as the clip time passes the event.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/keyframe_clip.h"
#include "engine/core/component.h"

namespace eng {

class ClipAnimator : public Component {
 public:
  /// Clip started on every activation ("" : none).
  std::string defaultClip;
  /// Multiplies the frame delta; 0 freezes the clip.
  float speed = 1;

  void AddClip(std::shared_ptr<const KeyframeClip> clip);
  /// Starts clip `name` from its beginning; an unknown name is a warning and nothing changes.
  bool Play(std::string_view name);
  void Stop();
  /// The clip playing, or nullptr.
  const KeyframeClip* currentClip() const { return current_.get(); }
  /// Seconds played since the clip started.
  float time() const { return static_cast<float>(time_); }
  /// Whether the clip has played to its end at least once (false when none plays).
  bool IsComplete() const;

  /// Makes `fn` run whenever an event named `name` fires; `owner` is the registering component
  /// (a component of this object).
  void RegisterEvent(Component& owner, std::string name, std::function<void()> fn);
  /// Removes every handler `owner` registered.
  void UnregisterEvents(Component& owner);

  void OnEnable() override;
  void Update() override;

 private:
  struct Handler {
    Component* owner;
    std::string name;
    std::function<void()> fn;
    bool removed;
  };
  void ApplyCurves();
  void Fire(const std::string& name);

  std::vector<std::shared_ptr<const KeyframeClip>> clips_;
  std::shared_ptr<const KeyframeClip> current_;
  unsigned playSerial_ = 0;  // bumped by every Play/Stop, so a handler's Play ends the old pass
  double time_ = 0;
  double eventTime_ = -1;
  std::vector<Handler> handlers_, adding_;
  int dispatching_ = 0;
};

}  // namespace eng
