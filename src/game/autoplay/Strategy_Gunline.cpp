// "gunline": 天海 with a 火铳 in every row, the line players found to hold every wave. It collects
// every sun; puts a 天海 in the back column of each row that has none, rows with enemies first;
// once every row has one, arms every unarmed 天海 with a 火铳; then adds the next column of them.
// Kept to measure how far one hero-weapon pair carries a battle.
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplayStrategies.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {
namespace {

constexpr std::string_view kHero = "HeroCard_天海";
constexpr std::string_view kGun = "WeaponCard_火铳";

class GunlineBot : public AutoplayBot {
 public:
  GunlineBot() : AutoplayBot("gunline") {}

 protected:
  void Decide(const BattleView& view) override {
    if (TapHintOrSun(view)) return;
    // A row with nobody in it gets its 天海 first.
    bool everyRow = true;
    for (const RowView& row : view.rows) everyRow = everyRow && row.heroes > 0;
    // Then every hero placed gets its gun before another comes.
    if (everyRow)
      for (const auto& row : view.cells)
        for (const CellView& cell : row)
          if (cell.hero && !cell.dying && cell.hero->weapon == WeaponType::weapon_Melee_拳) {
            if (view.CanUse(kGun)) Play(view, kGun, cell);
            return;
          }
    if (!view.CanUse(kHero)) return;
    // Column by column from the back; in a column, rows with enemies first.
    for (int c = 0; c < layout::kColumns; ++c) {
      const CellView* best = nullptr;
      for (int r = 0; r < layout::kRows; ++r) {
        const CellView& cell = view.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (cell.hero) continue;
        if (!best ||
            view.rows[static_cast<std::size_t>(r)].enemies > view.rows[static_cast<std::size_t>(best->row)].enemies)
          best = &cell;
      }
      if (best) {
        Play(view, kHero, *best);
        return;
      }
    }
  }
};

}  // namespace

std::unique_ptr<AutoplayBot> MakeGunlineBot() { return std::make_unique<GunlineBot>(); }

}  // namespace lh
