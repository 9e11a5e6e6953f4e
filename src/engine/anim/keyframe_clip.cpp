/*
 * Keeps a clip's events and curve keys in time order whatever order they are added in, with
 * eventTimes_ matching events_ index for index so that a position found in the times also finds
 * the event.
 */
#include "engine/anim/keyframe_clip.h"

#include <algorithm>

namespace eng {

KeyframeClip& KeyframeClip::AddEvent(float time, std::string name) {
  auto at =
      std::upper_bound(events_.begin(), events_.end(), time, [](float t, const ClipEvent& e) { return t < e.time; });
  at = events_.insert(at, ClipEvent{time, std::move(name)});
  eventTimes_.insert(eventTimes_.begin() + (at - events_.begin()), time);
  return *this;
}

KeyframeClip& KeyframeClip::AddCurve(ClipProperty property, const std::vector<ClipKey>& clipKeys) {
  std::vector<CurveKey> keys;
  for (const ClipKey& k : clipKeys) keys.push_back({k.time, k.value, 0, k.stepped});
  std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  // A property has at most one curve: a new one replaces the old, and an empty key list just
  // removes it.
  std::erase_if(curves_, [property](const ClipCurve& c) { return c.property == property; });
  if (!keys.empty()) curves_.push_back({property, std::move(keys)});
  return *this;
}

}  // namespace eng
