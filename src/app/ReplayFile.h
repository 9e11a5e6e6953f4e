#pragma once
// The replay file: a text file, one item per line, that a tester can read and also write by hand
// ("press here at frame 120, release there at 150"). docs/replays.md describes it; in short:
//
//   lawnheroes-replay 1          the format and its version (the first item)
//   seed 2024                    the random source's seed
//   scene-index 3                the scene the run opened, by build index
//   dt 0.016666666666666666      seconds of one frame
//   data 0x9c0e4d2b1f3a5e77      digest of the five data tables (replays warn when it differs)
//   player autoplay plain        who played (free text, not read)
//   120 down 300 100             pointer events: FRAME down|up|move X Y [left|right|middle]
//   121 move 800 500             X Y in pixels of the 1920 x 1080 picture from its top-left corner,
//   122 up 800 500               as in a screenshot; FRAME counts from 1, the run's first frame
//   end 5400 0x0123456789abcdef  the last frame and the state hash the battle had there
//
// '#' starts a comment; blank lines are skipped. Only the first item, the events and `end` are
// needed; the rest have defaults (seed 1, the default scene, 1/60 s, no data check).

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_service.h"

namespace app {

/// The picture's size in the replay's pixels.
inline constexpr double kReplayWidth = 1920, kReplayHeight = 1080;

struct ReplayEvent {
  unsigned long long frame = 0;
  eng::PointerAction action = eng::PointerAction::Move;
  double x = 0, y = 0;  ///< from the picture's top-left corner (exact: screen points come back bit for bit)
  int button = 0;       ///< 0 left, 1 right, 2 middle
};

struct Replay {
  std::uint64_t seed = 1;
  int sceneIndex = -1;  ///< -1: not given
  double dt = 1.0 / 60.0;
  std::optional<std::uint64_t> data;
  std::string player;
  std::vector<ReplayEvent> events;  ///< in frame order
  std::optional<unsigned long long> endFrame;
  std::optional<std::uint64_t> endHash;
};

/// Reads a replay; on a fault, nothing and `error` says what and where ("replay.txt:7: ...").
/// Only a regular file of at most 32 MiB is read (a FIFO or a link to a device is refused).
std::optional<Replay> ReadReplay(const std::string& file, std::string& error);
/// The same from the text of a replay that came from `file`.
std::optional<Replay> ParseReplay(std::string_view text, const std::string& file, std::string& error);

/// The screen point (reference pixels, origin bottom-left) of an event, and back.
eng::Vec2 ScreenOf(const ReplayEvent& e);
ReplayEvent EventOf(const eng::AppliedPointerEvent& e);

/// Writes a replay as it is being recorded: the header at Open, each event as it happens (so a
/// crash keeps what came before it), the end line at Close.
class ReplayWriter {
 public:
  ~ReplayWriter();
  /// Starts `file` with the header of `r` (its events are not written); false with `error`.
  bool Open(const std::string& file, const Replay& header, std::string& error);
  void Add(const ReplayEvent& e);
  /// Writes `end FRAME HASH` and closes the file; false when something could not be written.
  bool Close(unsigned long long frame, std::uint64_t hash);
  bool open() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
  bool failed_ = false;
};

}  // namespace app
