#pragma once
// Keyframe clips for things animated without a skeleton: a length, a loop flag, named events at
// times (the animator calls the handlers registered under those names) and optional curves of the
// object's local position, rotation and scale.

#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace eng {

enum class ClipProperty { PositionX, PositionY, RotationZ, ScaleX, ScaleY };

struct ClipEvent {
  float time = 0;
  std::string name;  ///< the handler name ("Event_Attcak")
};

/// A curve key: the property's value at `time`, then linear to the next key or held (stepped).
struct ClipKey {
  float time = 0;
  float value = 0;
  bool stepped = false;
};

struct ClipCurve {
  ClipProperty property = ClipProperty::PositionX;
  std::vector<CurveKey> keys;  ///< value in x; linear or stepped, sorted by time
};

class KeyframeClip {
 public:
  KeyframeClip(std::string name, float length, bool loop) : name_(std::move(name)), length_(length), loop_(loop) {}

  /// Adds an event at `time` (kept in time order; events at equal times fire in the order added).
  KeyframeClip& AddEvent(float time, std::string name);
  /// Sets the curve of `property` (an absolute local value); the keys are sorted by time.
  KeyframeClip& AddCurve(ClipProperty property, const std::vector<ClipKey>& keys);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<ClipEvent>& events() const { return events_; }
  const std::vector<float>& eventTimes() const { return eventTimes_; }
  const std::vector<ClipCurve>& curves() const { return curves_; }

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<ClipEvent> events_;
  std::vector<float> eventTimes_;
  std::vector<ClipCurve> curves_;
};

}  // namespace eng
