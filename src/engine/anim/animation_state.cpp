/*
 * Moves one track through the animations of shared skeleton data and writes the result into a
 * skeleton. Starting an animation takes an entry from a free list, Update advances its time and
 * calls FireEvents once a key is due, and Apply adds the sampled values to the setup pose. Events
 * and attachments keep separate positions in the entry, so updates and poses need not come in
 * pairs. While handlers run, new handlers and outgoing entries wait in side lists until
 * EndDispatch settles them.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>

#include "engine/anim/skeleton.h"
#include "engine/anim/timeline.h"

namespace eng {

float TrackEntry::animationTime() const { return anim_detail::LocalTime(trackTime_, animation_->duration, loop_); }

// The track time is not wrapped, so a looping entry stays complete after its first pass. The
// epsilon accepts a sum of deltas that lands just short of the end.
bool TrackEntry::IsComplete() const { return trackTime_ + anim_detail::kTimeEpsilon >= animation_->duration; }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
AnimationState::~AnimationState() = default;

TrackEntry* AnimationState::SetAnimation(std::string_view name, bool loop) {
  if (name.empty()) {
    ClearTrack();
    return nullptr;
  }
  if (current_ && current_->loop_ == loop && current_->name() == name) return current_;
  return RestartAnimation(name, loop);
}

TrackEntry* AnimationState::StartOwn(const Animation& anim, bool loop) {
  const std::vector<Animation>& own = data_->animations();
  // An address inside the vector shows that the animation belongs to this data without comparing
  // names. The entry keeps a bare pointer to it, which stays valid because data_ shares ownership.
  if (own.empty() || &anim < own.data() || &anim > &own.back()) return current_;  // another skeleton's
  return Start(anim, loop);
}

TrackEntry* AnimationState::RestartAnimation(std::string_view name, bool loop) {
  if (name.empty()) {
    ClearTrack();
    return nullptr;
  }
  const Animation* anim = data_->FindAnimation(name);
  if (!anim) {
    data_->ReportMissingAnimation(name);
    return current_;
  }
  return Start(*anim, loop);
}

void AnimationState::ClearTrack() {
  if (current_) Retire(current_);
  current_ = nullptr;
  ++poseVersion_;
}

TrackEntry* AnimationState::Start(const Animation& anim, bool loop) {
  TrackEntry* e;
  // The new entry is chosen before the old one is retired, so their addresses differ. FireEvents
  // relies on that to notice a handler that restarts the same animation.
  if (!free_.empty()) {
    e = free_.back();
    free_.pop_back();
  } else {
    entries_.push_back(std::make_unique<TrackEntry>());
    e = entries_.back().get();
  }
  *e = TrackEntry{};
  e->animation_ = &anim;
  e->loop_ = loop;
  if (current_) Retire(current_);
  current_ = e;
  ++poseVersion_;
  return e;
}

// An entry being dispatched stays alive until its dispatch has finished.
void AnimationState::Retire(TrackEntry* e) { (dispatching_ ? retiring_ : free_).push_back(e); }

void AnimationState::FireEvents(TrackEntry& e, double from) {
  const double to = e.trackTime_;
  const Animation& anim = *e.animation_;
  // The keys up to `to` are spent, fired or not.
  e.nextEventAt_ =
      anim_detail::NextKeyBound(anim.eventTimes.data(), anim.eventTimes.size(), to, anim.duration, e.loop_);
  if (anim.events.empty() || handlers_.empty()) return;
  ++dispatching_;
  anim_detail::ForEachCrossed(
      anim.eventTimes.data(), anim.eventTimes.size(), from, to, anim.duration, e.loop_, [&](std::size_t i) {
        const Event ev{&data_->events()[static_cast<std::size_t>(anim.events[i].event)], anim.events[i].time};
        // handlers_ neither grows nor shrinks during a dispatch, so the indices and the running
        // function stay valid even if a handler adds or removes others.
        const std::size_t count = handlers_.size();
        for (std::size_t h = 0; h < count; ++h) {
          if (handlers_[h].removed) continue;
          handlers_[h].fn(e, ev);
          if (current_ != &e) return false;  // a handler moved the track on
        }
        return true;
      });
  EndDispatch();
}

void AnimationState::EndDispatch() {
  // A handler may call Update and nest a dispatch; outer loops still index handlers_, so the lists
  // wait for the outermost one to end.
  if (--dispatching_ > 0) return;
  std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
  for (Handler& h : adding_) handlers_.push_back(std::move(h));
  adding_.clear();
  for (TrackEntry* e : retiring_) free_.push_back(e);
  retiring_.clear();
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Resetting first keeps the offsets from piling up over repeated calls, and returns the bones to
  // setup when the track is empty.
  skeleton.SetBonesToSetupPose();
  TrackEntry* e = current_;
  if (!e || skeleton.dataPtr() != data_) return;
  const Animation& anim = *e->animation_;
  const float t = anim_detail::LocalTime(e->trackTime_, anim.duration, e->loop_);
  std::vector<Bone>& bones = skeleton.bones();
  float x = 0, y = 0;
  for (const BoneTimeline& tl : anim.bones) {
    Bone& b = bones[static_cast<std::size_t>(tl.bone)];
    if (!tl.rotate.empty()) {
      anim_detail::Sample(tl.rotate, t, x, y);
      b.rotation += x;
    }
    if (!tl.translate.empty()) {
      anim_detail::Sample(tl.translate, t, x, y);
      b.x += x;
      b.y += y;
    }
    if (!tl.scale.empty()) {
      anim_detail::Sample(tl.scale, t, x, y);
      // Scale multiplies where rotation and translation add: a setup scale of 2 with a key of 1.5
      // gives 3.
      b.scaleX *= x;
      b.scaleY *= y;
    }
  }
  ApplyAttachments(skeleton);
}

void AnimationState::SwitchAttachments(Skeleton& skeleton, TrackEntry& e, double from) {
  const Animation& anim = *e.animation_;
  const double to = e.trackTime_;
  double next = std::numeric_limits<double>::infinity();
  for (const SlotTimeline& tl : anim.slots) {
    // The slot gets the newest key passed: with keys at 0.2 and 0.5, going from 0.1 to 0.6 sets
    // the one at 0.5.
    int k = anim_detail::LatestCrossed(tl.times.data(), tl.times.size(), from, to, anim.duration, e.loop_);
    if (k >= 0) skeleton.SetAttachment(tl.slot, tl.keys[static_cast<std::size_t>(k)].name);
    next = std::min(next, anim_detail::NextKeyBound(tl.times.data(), tl.times.size(), to, anim.duration, e.loop_));
  }
  // ApplyAttachments skips this call until the earliest due time over the slots; without slot
  // timelines that stays infinite.
  e.nextAttachmentAt_ = next;
}

int AnimationState::AddEventHandler(EventHandler handler) {
  const int id = nextHandlerId_++;
  (dispatching_ ? adding_ : handlers_).push_back({id, std::move(handler), false});
  return id;
}

void AnimationState::RemoveEventHandler(int id) {
  // Pending handlers can be erased at once, as no loop walks adding_.
  std::erase_if(adding_, [id](const Handler& h) { return h.id == id; });
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    if (handlers_[i].id != id) continue;
    if (dispatching_)
      handlers_[i].removed = true;  // it may be the one running now
    else
      handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

std::size_t AnimationState::eventHandlerCount() const {
  std::size_t n = adding_.size();
  for (const Handler& h : handlers_) n += h.removed ? 0 : 1;
  return n;
}

}  // namespace eng
