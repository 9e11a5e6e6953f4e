#pragma once
// The run's input tape: records every pointer event of a run to a replay file (--record), or
// plays a replay's events back frame for frame in place of the window's pointer (--replay) and,
// at the replay's last frame, compares the battle's state hash with the recorded one.

#include <cstdint>
#include <optional>
#include <string>

#include "app/ReplayFile.h"

namespace eng {
class World;
}

namespace app {

class InputTape {
 public:
  /// Starts recording `world`'s pointer into `file`, with `header` (seed, scene, dt, data);
  /// false with `error` when the file cannot be written.
  bool Record(eng::World& world, const std::string& file, const Replay& header, std::string& error);
  /// Plays `replay` into `world` from its next frame on (the window's pointer is shut out).
  void Play(eng::World& world, Replay replay);

  bool recording() const { return writer_.open(); }
  bool playing() const { return replay_.has_value(); }
  /// The replay has come to its last frame (its `end`, or its last event when it has none).
  bool finished(const eng::World& world) const;
  /// Once the replay finished: compares the state hash with the recorded one, says so, and gives
  /// the pointer back to the window. 0 when they agree or nothing was recorded, 1 when they differ.
  int CheckEnd(eng::World& world);
  /// Ends a recording with the last frame and the state hash; false if the file could not be written.
  bool Stop(eng::World& world);

 private:
  eng::World* world_ = nullptr;
  ReplayWriter writer_;
  std::string file_;
  std::optional<Replay> replay_;
  std::size_t next_ = 0;
  bool checked_ = false;
};

}  // namespace app
