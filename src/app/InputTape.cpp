/*
 * Records the pointer events a run applies to a replay file, and plays such a replay back in place
 * of live input. Recording listens to the input service until Stop closes the file with the final
 * frame and state hash. Playback feeds each frame its events; once finished reports true, CheckEnd
 * restores live input and compares the state reached with the recorded one. The callbacks capture
 * `this`, so the tape must neither move nor die while they are installed.
 */
#include "app/InputTape.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "game/autoplay/BattleStateHash.h"
#include "game/battle/GameManager.h"
#include "game/heroes/Controller_Hero.h"

namespace app {

// The observer is installed only once the file is open, so a failure leaves the input service as
// it was.
bool InputTape::Record(eng::World& world, const std::string& file, const Replay& header, std::string& error) {
  if (!writer_.Open(file, header, error)) return false;
  world_ = &world;
  file_ = file;
  world.Service<eng::InputService>().SetAppliedEventObserver(
      [this](const eng::AppliedPointerEvent& e) { writer_.Add(EventOf(e)); });
  return true;
}

void InputTape::Play(eng::World& world, Replay replay) {
  world_ = &world;
  replay_ = std::move(replay);
  next_ = 0;
  auto& input = world.Service<eng::InputService>();
  input.SetLiveInput(false);
  // `next_` moves forward only, which requires events sorted by frame.
  input.SetEventSource([this](unsigned long long frame, eng::InputService& in) {
    const auto& events = replay_->events;
    while (next_ < events.size() && events[next_].frame < frame) ++next_;  // (only ever for a bad file)
    // Pushes all events of this frame in recorded order. With events at frames 5, 5 and 9, frame 5
    // pushes two, frames 6 to 8 push none and frame 9 pushes the third.
    for (; next_ < events.size() && events[next_].frame == frame; ++next_)
      in.PushPointer(ScreenOf(events[next_]), events[next_].action, events[next_].button);
  });
}

bool InputTape::finished(const eng::World& world) const {
  if (!replay_) return false;
  // The recorded end comes first, then the frame of the last event. A replay with neither is
  // finished at once.
  unsigned long long last = replay_->endFrame         ? *replay_->endFrame
                            : replay_->events.empty() ? 0
                                                      : replay_->events.back().frame;
  return world.frameCount() >= last;
}

namespace {

/// "wave 3, score 120, 4 heroes, 75 sun" of the battle in `world` (empty outside a battle).
std::string BattleLine(eng::World& world) {
  const lh::GameManager* gm = lh::GameManager::Instance();
  if (!gm) return "no battle";
  const std::size_t heroes = world.FindObjectsOfType<lh::Controller_Hero>().size();
  return "wave " + std::to_string(gm->currentGameLevel) + ", score " + std::to_string(gm->gameScore) + ", " +
         std::to_string(heroes) + (heroes == 1 ? " hero, " : " heroes, ") + std::to_string(gm->CurrentSunValue()) +
         " sun" + (gm->isGameOver ? ", game over" : "");
}

}  // namespace

int InputTape::CheckEnd(eng::World& world) {
  // Only the first call compares; later ones return 0 even after a mismatch, so the caller has to
  // keep the first result.
  if (!replay_ || checked_) return 0;
  checked_ = true;
  auto& input = world.Service<eng::InputService>();
  input.SetEventSource(nullptr);
  input.SetLiveInput(true);
  const std::uint64_t now = lh::BattleStateHash(world);
  std::printf("replay at frame %llu: %s\n", world.frameCount(), BattleLine(world).c_str());
  if (!replay_->endHash) {
    std::printf("replay ended at frame %llu: state hash %s (the replay records none to compare)\n", world.frameCount(),
                lh::FormatHash(now).c_str());
    return 0;
  }
  // The frame must match as well as the hash. A replay with an end hash is taken to have an end
  // frame too, which is dereferenced here without a test.
  if (world.frameCount() != *replay_->endFrame || now != *replay_->endHash) {
    std::printf("replay DIFFERS from the recording: frame %llu state hash %s, recorded frame %llu hash %s\n",
                world.frameCount(), lh::FormatHash(now).c_str(), *replay_->endFrame,
                lh::FormatHash(*replay_->endHash).c_str());
    eng::Log::Warning("The replay did not reach the recorded state");
    return 1;
  }
  std::printf("replay matches the recording: frame %llu state hash %s\n", world.frameCount(),
              lh::FormatHash(now).c_str());
  return 0;
}

bool InputTape::Stop(eng::World& world) {
  // With no recording open there is nothing to lose, so this counts as success.
  if (!writer_.open()) return true;
  // Removed before the writer is closed, so that no later event is added to a closed file.
  world.Service<eng::InputService>().SetAppliedEventObserver(nullptr);
  // The hash is taken from the world as it is now, so Stop has to be called while the recorded
  // battle still exists.
  const bool ok = writer_.Close(world.frameCount(), lh::BattleStateHash(world));
  if (ok)
    std::printf("recorded %llu frames to %s\n", world.frameCount(), file_.c_str());
  else
    std::fprintf(stderr, "The replay %s could not be written completely\n", file_.c_str());
  return ok;
}

}  // namespace app
