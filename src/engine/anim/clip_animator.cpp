/*
 * Runs one clip at a time on the object's transform and calls handlers by event name. Play selects
 * a clip and poses its first moment; Update then advances the time, applies the curves and fires
 * the events passed, in that order. Handlers may play, stop, register or unregister while they
 * run: playSerial_ reveals a change of playback, and dispatching_ holds back changes to the
 * handler list until the pass is over.
 */
#include "engine/anim/clip_animator.h"

#include <algorithm>

#include "engine/anim/timeline.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {

void ClipAnimator::AddClip(std::shared_ptr<const KeyframeClip> clip) {
  if (!clip) return;
  // A clip of the same name is replaced. If the old one is playing, current_ keeps it alive and it
  // runs on until the next Play or Stop.
  std::erase_if(clips_, [&](const auto& c) { return c->name() == clip->name(); });
  clips_.push_back(std::move(clip));
}

bool ClipAnimator::Play(std::string_view name) {
  auto it = std::find_if(clips_.begin(), clips_.end(), [&](const auto& c) { return c->name() == name; });
  if (it == clips_.end()) {
    Log::Warning("ClipAnimator on '" + gameObject().name() + "': no clip '" + std::string(name) + "'");
    return false;
  }
  current_ = *it;
  time_ = 0;
  // The value -1 means that nothing has been played yet; 0 would say that events up to time 0 had
  // already fired.
  eventTime_ = -1;
  ++playSerial_;
  // Posing here shows the clip's start at once instead of at the next Update.
  ApplyCurves();
  return true;
}

bool ClipAnimator::IsComplete() const { return current_ && time_ + anim_detail::kTimeEpsilon >= current_->length(); }

void ClipAnimator::Stop() {
  // The transform stays where the last curves left it; clips and handlers are kept too.
  current_.reset();
  time_ = 0;
  eventTime_ = -1;
  ++playSerial_;
}

void ClipAnimator::RegisterEvent(Component& owner, std::string name, std::function<void()> fn) {
  (dispatching_ ? adding_ : handlers_).push_back({&owner, std::move(name), std::move(fn), false});
}

void ClipAnimator::UnregisterEvents(Component& owner) {
  std::erase_if(adding_, [&](const Handler& h) { return h.owner == &owner; });
  if (dispatching_) {
    for (Handler& h : handlers_)
      if (h.owner == &owner) h.removed = true;  // one of them may be running now
  } else {
    std::erase_if(handlers_, [&](const Handler& h) { return h.owner == &owner; });
  }
}

void ClipAnimator::OnEnable() {
  if (!defaultClip.empty()) Play(defaultClip);
}

void ClipAnimator::ApplyCurves() {
  if (!current_ || current_->curves().empty()) return;
  const float t = anim_detail::LocalTime(time_, current_->length(), current_->loop());
  Transform& tr = transform();
  // Curve values are absolute, so the present transform is read first and properties without a
  // curve keep their values. Rotation is written back only when a curve set it.
  Vec3 pos = tr.localPosition(), scale = tr.localScale();
  float rotation = tr.localEulerZ(), v = 0, unused = 0;
  bool rotated = false;
  for (const ClipCurve& c : current_->curves()) {
    anim_detail::Sample(c.keys, t, v, unused);
    switch (c.property) {
      case ClipProperty::PositionX:
        pos.x = v;
        break;
      case ClipProperty::PositionY:
        pos.y = v;
        break;
      case ClipProperty::RotationZ:
        rotation = v;
        rotated = true;
        break;
      case ClipProperty::ScaleX:
        scale.x = v;
        break;
      case ClipProperty::ScaleY:
        scale.y = v;
        break;
    }
  }
  tr.SetLocalPosition(pos);
  tr.SetLocalScale(scale);
  if (rotated) tr.SetLocalEulerZ(rotation);
}

void ClipAnimator::Update() {
  if (!current_) return;
  const std::shared_ptr<const KeyframeClip> keep = current_;  // a handler may replace the clip
  const KeyframeClip* clip = keep.get();
  const double d = static_cast<double>(Time::deltaTime()) * (speed > 0 ? speed : 0);
  // A speed of zero or below gives d = 0 and ends here, so the clip does not run backwards.
  if (!(d > 0)) return;
  const double from = eventTime_;
  time_ += d;
  eventTime_ = time_;
  ApplyCurves();
  if (clip->events().empty()) return;
  // Comparing the clip pointer would miss a handler that plays the same clip again; the serial
  // changes even then.
  const unsigned serial = playSerial_;
  ++dispatching_;
  anim_detail::ForEachCrossed(clip->eventTimes().data(), clip->eventTimes().size(), from, time_, clip->length(),
                              clip->loop(), [&](std::size_t i) {
                                const std::string& name = clip->events()[i].name;
                                // New handlers go to adding_ and removed ones are just marked, so
                                // handlers_ keeps its size and the running function is not moved.
                                const std::size_t count = handlers_.size();
                                for (std::size_t h = 0; h < count; ++h) {
                                  if (handlers_[h].removed || handlers_[h].name != name) continue;
                                  handlers_[h].fn();
                                  // A handler that plays another clip or puts the object away
                                  // ends this pass.
                                  if (playSerial_ != serial || !isActiveAndEnabled()) return false;
                                }
                                return true;
                              });
  if (--dispatching_ == 0) {
    std::erase_if(handlers_, [](const Handler& h) { return h.removed; });
    for (Handler& h : adding_) handlers_.push_back(std::move(h));
    adding_.clear();
  }
}

}  // namespace eng
