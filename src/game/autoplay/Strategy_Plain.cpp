// "plain": the simplest player the levels are tuned for. It collects every sun and, whenever it
// can pay for a 天海 (the cheapest hero that fights), puts one in the first free cell, filling
// the lawn column by column from the front (where the enemies come in) to the back, each column
// from the top row down. It never uses weapon cards or the shovel.
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplayStrategies.h"

namespace lh {
namespace {

constexpr std::string_view kFighter = "HeroCard_天海";

class PlainBot : public AutoplayBot {
 public:
  PlainBot() : AutoplayBot("plain") {}

 protected:
  void Decide(const BattleView& view) override {
    if (TapHintOrSun(view)) return;
    if (!view.CanUse(kFighter)) return;
    for (int c = layout::kColumns - 1; c >= 0; --c)
      for (int r = 0; r < layout::kRows; ++r) {
        const CellView& cell = view.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (!cell.hero) {
          Play(view, kFighter, cell);
          return;
        }
      }
  }
};

}  // namespace

std::unique_ptr<AutoplayBot> MakePlainBot() { return std::make_unique<PlainBot>(); }

}  // namespace lh
