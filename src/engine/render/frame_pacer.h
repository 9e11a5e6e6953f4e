#pragma once
// Keeps a window's frames to the display's pace when presenting does not wait for it.
//
// With vsync, presenting waits for the display and frames come at its rate by themselves. Without
// it (a virtual display, the software renderer, a driver that ignores the request) a loop left
// alone draws as fast as it can and burns a core even on a paused battle: then the pacer has the
// loop wait out the rest of each 1/60 s. A renderer that says it waits but lets frames through
// much faster than that for half a second is not believed, and is paced from then on. Unpaced
// (--no-vsync) leaves the loop running free, for measuring.
//
//   eng::FramePacer pacer(vsync ? eng::FramePacer::Mode::TrustVsync : eng::FramePacer::Mode::Paced);
//   while (running) { step(); std::this_thread::sleep_for(pacer.FrameDone(Clock::now())); }

#include <chrono>

namespace eng {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Mode { Unpaced, Paced, TrustVsync };

  explicit FramePacer(Mode mode, double framesPerSecond = 60.0);

  /// A frame has been presented at `now`: how long to wait before starting the next one.
  Clock::duration FrameDone(Clock::time_point now);
  Mode mode() const { return mode_; }
  /// Whether the last FrameDone found the display's vsync not waiting (and switched to Paced).
  bool vsyncFoundMissing() const { return foundMissing_; }

  /// Frames in a row faster than this share of a frame make a claimed vsync not believed.
  static constexpr double kFastShare = 0.75;
  static constexpr int kFastFrames = 30;

 private:
  Mode mode_;
  Clock::duration period_;
  Clock::time_point deadline_{};
  Clock::time_point last_{};
  bool started_ = false;
  bool foundMissing_ = false;
  int fast_ = 0;
};

}  // namespace eng
