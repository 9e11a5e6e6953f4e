#include "engine/render/frame_pacer.h"

namespace eng {

FramePacer::FramePacer(Mode mode, double framesPerSecond)
    : mode_(mode),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

FramePacer::Clock::duration FramePacer::FrameDone(Clock::time_point now) {
  foundMissing_ = false;
  const bool first = !started_;
  const Clock::duration since = now - last_;
  last_ = now;
  started_ = true;
  if (mode_ == Mode::Unpaced) return Clock::duration::zero();
  if (mode_ == Mode::TrustVsync) {
    if (first) return Clock::duration::zero();
    fast_ = since < std::chrono::duration_cast<Clock::duration>(period_ * kFastShare) ? fast_ + 1 : 0;
    if (fast_ < kFastFrames) return Clock::duration::zero();
    mode_ = Mode::Paced;  // presenting does not wait: pace from here on
    foundMissing_ = true;
    deadline_ = now;
  } else if (first) {
    deadline_ = now;
  }
  // The next frame starts one period after the last one did; a frame that ran late starts the
  // count again from now rather than rushing the next ones.
  deadline_ += period_;
  if (deadline_ < now) deadline_ = now;
  return deadline_ - now;
}

}  // namespace eng
