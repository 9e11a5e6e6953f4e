#pragma once
// The autoplay bot plays a battle as a person would, through the pointer alone: it presses a card
// and releases it over a cell, taps suns, drops weapon cards on heroes, takes the shovel, and taps
// the hint box's close button. Its presses, moves and releases go into the world's input service
// at the start of each frame, the same path a mouse or a touch takes, so a recording of a bot's
// battle replays without the bot. It reads what a player sees (BattleView) and never changes the
// battle any other way, nor draws from the game's random source.
//
// A strategy decides what to do next; the base class turns that into pointer events a few frames
// apart (a press, a move, a release) and waits a moment between two gestures, as a hand would.
//
//   auto bot = lh::AutoplayBot::Make("plain", seed);
//   bot->Attach(world);  // before or after the battle's scene is loaded
//   world.Step(dt) ...   // the bot plays in every frame

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/autoplay/BattleView.h"

namespace eng {
class InputService;
class World;
enum class PointerAction;
}  // namespace eng

namespace lh {

class AutoplayBot {
 public:
  /// Frames between the end of a gesture and the next decision.
  static constexpr int kPauseFrames = 10;
  /// Frames between two looks at the battle when there was nothing to do.
  static constexpr int kIdleFrames = 6;

  virtual ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  /// The bot of the strategy `name` ("plain", "strong", "gunline"), null for an unknown name.
  /// `seed` varies the choices of strategies that draw lots (from a source of their own).
  static std::unique_ptr<AutoplayBot> Make(std::string_view name, std::uint64_t seed);
  /// The strategies' names, each with one line on how it plays.
  struct StrategyInfo {
    std::string_view name, description;
  };
  static const std::vector<StrategyInfo>& Strategies();

  /// Plays in `world` from its next frame on, and shuts out the window's pointer (one hand on
  /// the battle). The bot must outlive the world or be detached first.
  void Attach(eng::World& world);
  void Detach();
  std::string_view name() const { return name_; }
  /// Gestures made so far.
  int gestures() const { return gestures_; }

 protected:
  explicit AutoplayBot(std::string_view name) : name_(name) {}

  /// Looks at `view` (fresh) and starts at most one gesture; starting none means "nothing to do
  /// now".
  virtual void Decide(const BattleView& view) = 0;

  // ---- gestures, in screen points ---------------------------------------------------------
  /// Press and release at `at` (a sun, a button).
  void Tap(eng::Vec2 at);
  /// Press at `from` (a card, the shovel slot), move to `to`, release there.
  void Drag(eng::Vec2 from, eng::Vec2 to);

  // ---- common moves -----------------------------------------------------------------------
  /// Taps the hint box's close button or a sun if there is one; whether it did.
  bool TapHintOrSun(const BattleView& view);
  /// Drags the card onto the cell (a hero card onto a free cell, a weapon card onto a hero).
  void Play(const BattleView& view, std::string_view card, const CellView& cell);
  /// Takes the shovel to the hero on the cell.
  void Shovel(const BattleView& view, const CellView& cell);

 private:
  struct PointerStep {
    int frame;  ///< frames after the gesture's first
    eng::PointerAction action;
    eng::Vec2 at;
  };
  void OnFrame(unsigned long long frame, eng::InputService& input);
  void PushDueSteps(eng::InputService& input);

  std::string name_;
  eng::World* world_ = nullptr;
  BattleView view_;
  std::deque<PointerStep> steps_;
  int stepFrame_ = 0;  // frames into the current gesture
  int wait_ = 0;
  int gestures_ = 0;
};

}  // namespace lh
