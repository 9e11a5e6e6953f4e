/*
 * Plays a strategy's decisions as pointer events, one gesture at a time. Attach installs OnFrame
 * as the input service's event source; each call first finishes the queued steps, then sits out
 * the wait, and only then refreshes the view and calls Decide. Tap and Drag only fill the queue,
 * so a queue still empty after Decide means there was nothing to do.
 */
#include "game/autoplay/AutoplayBot.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input_service.h"
#include "game/autoplay/AutoplayStrategies.h"

namespace lh {

AutoplayBot::~AutoplayBot() { Detach(); }

std::unique_ptr<AutoplayBot> AutoplayBot::Make(std::string_view name, std::uint64_t seed) {
  if (name == "plain") return MakePlainBot();
  if (name == "strong") return MakeStrongBot(seed);
  if (name == "gunline") return MakeGunlineBot();
  return nullptr;
}

const std::vector<AutoplayBot::StrategyInfo>& AutoplayBot::Strategies() {
  static const std::vector<StrategyInfo> all = {
      {"plain", "fills the rows front to back with the cheapest fighter (天海) and collects every sun"},
      {"strong",
       "白泽 first for sun, fighters where the enemies come, ranged heroes behind melee ones, weapon "
       "cards on the front heroes, 胡桃 near the front, the shovel for worn-out front heroes"},
      {"gunline", "天海 with a 火铳 in every row, then more of them (the line that once held every wave)"},
  };
  return all;
}

void AutoplayBot::Attach(eng::World& world) {
  Detach();
  world_ = &world;
  auto& input = world.Service<eng::InputService>();
  input.SetLiveInput(false);
  // The callback holds a bare pointer to this bot, which is why the destructor detaches.
  input.SetEventSource([this](unsigned long long frame, eng::InputService& in) { OnFrame(frame, in); });
}

void AutoplayBot::Detach() {
  // A null world makes a repeated call harmless, so Attach can call this first even on a fresh
  // bot.
  if (!world_) return;
  if (auto* input = world_->FindService<eng::InputService>()) {
    input->SetEventSource(nullptr);
    input->SetLiveInput(true);
  }
  world_ = nullptr;
}

namespace {
// A mouse points at whole pixels.
eng::Vec2 Pixel(eng::Vec2 p) { return {std::round(p.x), std::round(p.y)}; }
}  // namespace

void AutoplayBot::Tap(eng::Vec2 at) {
  at = Pixel(at);
  steps_.push_back({0, eng::PointerAction::Down, at});
  steps_.push_back({1, eng::PointerAction::Up, at});
  ++gestures_;
}

void AutoplayBot::Drag(eng::Vec2 from, eng::Vec2 to) {
  from = Pixel(from);
  to = Pixel(to);
  steps_.push_back({0, eng::PointerAction::Down, from});
  steps_.push_back({1, eng::PointerAction::Move, to});
  steps_.push_back({2, eng::PointerAction::Up, to});
  ++gestures_;
}

bool AutoplayBot::TapHintOrSun(const BattleView& view) {
  // The hint box comes before the suns and is closed even while the battle is paused; suns are
  // left alone then.
  if (view.hintClose) {
    Tap(*view.hintClose);
    return true;
  }
  if (view.paused || view.suns.empty()) return false;
  Tap(view.suns.front());
  return true;
}

void AutoplayBot::Play(const BattleView& view, std::string_view card, const CellView& cell) {
  Drag(view.Card(card).screen, cell.screen);
}

void AutoplayBot::Shovel(const BattleView& view, const CellView& cell) { Drag(view.shovelSlot, cell.screen); }

void AutoplayBot::PushDueSteps(eng::InputService& input) {
  // Step frames count from the gesture's start: a drag begun in frame F presses in F, moves in F+1
  // and releases in F+2. The pause then covers F+3 to F+12, and the next decision falls in F+13.
  while (!steps_.empty() && steps_.front().frame <= stepFrame_) {
    input.PushPointer(steps_.front().at, steps_.front().action);
    steps_.pop_front();
  }
  ++stepFrame_;
  if (steps_.empty()) wait_ = kPauseFrames;
}

void AutoplayBot::OnFrame(unsigned long long, eng::InputService& input) {
  if (!steps_.empty()) {
    PushDueSteps(input);
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (!view_.bound() && (!world_ || !view_.Bind(*world_))) {
    wait_ = kIdleFrames;
    return;
  }
  view_.Refresh();
  // Checked again after Refresh, so that Decide sees only a bound view of a battle still running.
  if (!view_.bound() || view_.gameOver) {
    wait_ = kIdleFrames;
    return;
  }
  stepFrame_ = 0;
  Decide(view_);
  if (steps_.empty())
    wait_ = kIdleFrames;
  else
    PushDueSteps(input);  // the gesture starts in this very frame
}

}  // namespace lh
