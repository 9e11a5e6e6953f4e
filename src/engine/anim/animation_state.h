#pragma once
// Plays the animations of one skeleton on track 0: which animation runs, its track time, the loop
// flag, the time scale, and the named events it fires as its time passes them.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"

namespace eng {

/// One animation started on the track. Valid until the track moves on to another animation
/// (do not keep it across frames).
class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name; }
  bool loop() const { return loop_; }
  /// Seconds played since the start (keeps growing past the end, also when not looping).
  float trackTime() const { return static_cast<float>(trackTime_); }
  float duration() const { return animation_->duration; }
  /// The time inside the animation: wraps when looping, holds at the end otherwise.
  float animationTime() const;
  /// Whether the animation has played to its end at least once.
  bool IsComplete() const;

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  bool loop_ = false;
  double trackTime_ = 0;
  double eventTime_ = -1;    // track time up to which events were fired; < 0: not yet started
  double appliedTime_ = -1;  // track time of the last pose; < 0: never posed
  // Track times below which no event key, and no attachment key, is due.
  double nextEventAt_ = -std::numeric_limits<double>::infinity();
  double nextAttachmentAt_ = -std::numeric_limits<double>::infinity();
};

/// A fired event: its data carries the name ("Event_Attack").
struct Event {
  const EventData* data = nullptr;
  float time = 0;  ///< key time inside the animation
  const std::string& name() const { return data->name; }
};

/// An animation name and what it names in one skeleton's data, looked up at its first play, so a
/// component that starts the same few animations every frame compares no names.
struct AnimationKey {
  AnimationKey() = default;
  explicit AnimationKey(std::string name) : name(std::move(name)) {}
  std::string name;
  const SkeletonData* data = nullptr;    ///< the data `animation` was looked up in
  const Animation* animation = nullptr;  ///< nullptr: the name is empty or unknown there
};

class AnimationState {
 public:
  using EventHandler = std::function<void(TrackEntry& entry, const Event& e)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;
  ~AnimationState();

  const SkeletonData& data() const { return *data_; }

  /// Sets the animation of track 0 by name. If `name` is what plays now and it was started with
  /// the same loop flag, nothing happens; otherwise the animation starts from its beginning. An
  /// empty name clears the track; a name the skeleton lacks is ignored (logged once) and the
  /// current animation goes on. Returns the current entry afterwards (nullptr: empty track).
  TrackEntry* SetAnimation(std::string_view name, bool loop);
  /// The same with an animation of this state's data, found once by the caller (no name
  /// compared): what plays now goes on if it is `anim` started with `loop`.
  TrackEntry* SetAnimation(const Animation& anim, bool loop) {
    if (current_ && current_->loop_ == loop && current_->animation_ == &anim) return current_;
    return StartOwn(anim, loop);
  }
  /// Starts `name` from its beginning even if it plays already (unknown: ignored as above).
  TrackEntry* RestartAnimation(std::string_view name, bool loop);
  void ClearTrack();
  /// The entry of track 0, or nullptr when the track is empty.
  TrackEntry* Current() const { return current_; }

  /// Multiplies every delta given to Update; 0 freezes pose and events.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

  /// Advances the track by `delta` seconds (times the time scale) and fires each event whose key
  /// the track time passes: once per pass of a loop, every pass of a delta spanning several. A
  /// handler may set another animation or unregister handlers (itself included) while called.
  void Update(float delta) {
    TrackEntry* e = current_;
    if (!e) return;
    const double d = static_cast<double>(delta) * timeScale_;
    if (!(d > 0)) return;  // frozen: the pose holds and no event fires
    ++poseVersion_;
    const double from = e->eventTime_;
    e->trackTime_ += d;
    e->eventTime_ = e->trackTime_;
    if (e->trackTime_ < e->nextEventAt_) return;  // no event key is due yet
    FireEvents(*e, from);
  }
  /// Poses `skeleton` at the current time: bones from the setup pose plus the animation's
  /// offsets; slot attachments switched by the keys passed since the last pose.
  void Apply(Skeleton& skeleton);
  /// The attachment part of Apply alone: slots switched by the keys passed since the last time.
  void ApplyAttachments(Skeleton& skeleton) {
    TrackEntry* e = current_;
    if (!e || skeleton.dataPtr() != data_) return;
    // Attachment keys switch a slot when the time passes them, so the game's own changes to a
    // slot hold between keys.
    const double from = e->appliedTime_, to = e->trackTime_;
    if (!(to > from)) return;
    e->appliedTime_ = to;
    if (to < e->nextAttachmentAt_) return;  // no key is due yet
    SwitchAttachments(skeleton, *e, from);
  }
  /// Changes whenever the pose at the current time may differ from before (the track moved on,
  /// or another animation started): a posed skeleton with the same version needs no new pose.
  std::uint64_t poseVersion() const { return poseVersion_; }

  /// Registers a handler of every event; returns its id for RemoveEventHandler.
  int AddEventHandler(EventHandler handler);
  void RemoveEventHandler(int id);
  std::size_t eventHandlerCount() const;

 private:
  struct Handler {
    int id;
    EventHandler fn;
    bool removed;
  };
  [[gnu::noinline]] TrackEntry* Start(const Animation& anim, bool loop);
  [[gnu::noinline]] TrackEntry* StartOwn(const Animation& anim, bool loop);
  [[gnu::noinline]] void FireEvents(TrackEntry& e, double from);
  [[gnu::noinline]] void SwitchAttachments(Skeleton& skeleton, TrackEntry& e, double from);
  void Retire(TrackEntry* e);
  void EndDispatch();

  std::shared_ptr<const SkeletonData> data_;
  TrackEntry* current_ = nullptr;
  std::vector<std::unique_ptr<TrackEntry>> entries_;  // owns every entry made
  std::vector<TrackEntry*> free_, retiring_;
  std::vector<Handler> handlers_, adding_;
  int nextHandlerId_ = 1;
  int dispatching_ = 0;
  float timeScale_ = 1;
  std::uint64_t poseVersion_ = 1;
};

}  // namespace eng
