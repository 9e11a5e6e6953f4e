// Fuzzes the replay reader: any text either reads into a replay the battle can play (events in
// frame order inside the picture, an end not before the last event) or is refused with a message
// naming the file; a replay read, written again as the recorder writes it, reads back the same.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ReplayFile.h"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

void CheckPlayable(const app::Replay& r) {
  Require(r.dt > 0 && r.dt <= 1);
  unsigned long long last = 0;
  for (const app::ReplayEvent& e : r.events) {
    Require(e.frame >= 1 && e.frame >= last);
    last = e.frame;
    Require(std::isfinite(e.x) && std::isfinite(e.y));
    Require(e.x >= -app::kReplayWidth && e.x <= 2 * app::kReplayWidth);
    Require(e.y >= -app::kReplayHeight && e.y <= 2 * app::kReplayHeight);
    Require(e.button >= 0 && e.button <= 2);
    const eng::Vec2 p = app::ScreenOf(e);
    Require(std::isfinite(p.x) && std::isfinite(p.y));
  }
  if (r.endFrame) Require(*r.endFrame >= last);
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(a)); }

/// Written as the recorder writes a replay, then read again.
void CheckWrittenBack(const app::Replay& r) {
  static const std::string file = "/tmp/fuzz_replay-" + std::to_string(getpid()) + ".replay";
  app::ReplayWriter w;
  std::string error;
  if (!w.Open(file, r, error)) return;  // no room for the file: nothing to compare
  for (const app::ReplayEvent& e : r.events) w.Add(e);
  const unsigned long long end = r.endFrame ? *r.endFrame : (r.events.empty() ? 1 : r.events.back().frame);
  if (!w.Close(end, r.endHash.value_or(0))) return;
  std::optional<app::Replay> back = app::ReadReplay(file, error);
  Require(back.has_value());
  Require(back->seed == r.seed && back->sceneIndex == r.sceneIndex && back->dt == r.dt && back->data == r.data);
  Require(back->endFrame == end && back->endHash == r.endHash.value_or(0));
  Require(back->events.size() == r.events.size());
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    const app::ReplayEvent &a = r.events[i], &b = back->events[i];
    Require(a.frame == b.frame && a.action == b.action && a.button == b.button);
    Require(Near(a.x, b.x) && Near(a.y, b.y));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<app::Replay> r = app::ParseReplay(text, "fuzz.replay", error);
  if (!r) {
    Require(error.rfind("fuzz.replay:", 0) == 0 && error.size() > 12);
    return 0;
  }
  CheckPlayable(*r);
  CheckWrittenBack(*r);
  return 0;
}
