// "strong": a player who knows the heroes. In order of urgency it
//   - collects every sun;
//   - stops an enemy that walks into a row with nobody to fight it, with the cheapest fighter just
//     left of the enemy;
//   - gets 白泽 out early in the back column for sun (two before the first enemies, then one per
//     row);
//   - gives each row a melee front (天海 in column 5), a ranged hero behind it (季沧海 in column 2)
//     and 胡桃 right behind the front, where her healing reaches it, rows with enemies first;
//   - arms the front heroes with a 阔刀 or a 太刀 and the ranged ones with a 火铳;
//   - takes the shovel to a front hero worn below a fifth of its health while an enemy is at it,
//     when a fresh 天海 can take its place at once;
//   - with sun to spare, fills more of the lawn, the busiest rows first: a second gunner (column 3),
//     a second blade in front (column 6), a 胡桃 with the peashooter at the back (column 1).
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/random.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/AutoplayStrategies.h"
#include "game/heroes/Controller_Hero.h"

namespace lh {
namespace {

constexpr std::string_view kTianHai = "HeroCard_天海";
constexpr std::string_view kJi = "HeroCard_季沧海";
constexpr std::string_view kBaiZe = "HeroCard_白泽";
constexpr std::string_view kHuTao = "HeroCard_胡桃";
constexpr std::string_view kKatana = "WeaponCard_太刀";
constexpr std::string_view kBroad = "WeaponCard_阔刀";
constexpr std::string_view kGun = "WeaponCard_火铳";
constexpr std::string_view kPeas = "WeaponCard_豌豆五眼铳";

constexpr int kSunColumn = 0;
constexpr int kRangedColumn = 2;
constexpr int kSecondRangedColumn = 3;
constexpr int kHealerColumn = 4;
constexpr int kFrontColumn = 5;
constexpr int kSecondFrontColumn = 6;
constexpr int kBackColumn = 1;

bool Is(const CellView& cell, std::string_view hero) { return cell.hero && !cell.dying && cell.hero->heroName == hero; }

class StrongBot : public AutoplayBot {
 public:
  explicit StrongBot(std::uint64_t seed) : AutoplayBot("strong"), random_(seed ^ 0x5742ULL) {}

 protected:
  void Decide(const BattleView& view) override {
    if (TapHintOrSun(view)) return;
    if (Emergency(view)) return;
    if (SunMakers(view)) return;
    if (WornFront(view)) return;
    if (Lines(view)) return;
    if (Weapons(view)) return;
    Extra(view);
  }

 private:
  const CellView& Cell(const BattleView& view, int r, int c) const {
    return view.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }

  /// Rows by how pressing they are: the nearest enemy first, then the rest in a shuffled order.
  std::array<int, layout::kRows> RowsByThreat(const BattleView& view) {
    std::array<int, layout::kRows> order{};
    for (int r = 0; r < layout::kRows; ++r) order[static_cast<std::size_t>(r)] = r;
    for (int i = layout::kRows - 1; i > 0; --i)
      std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(random_.Range(0, i + 1))]);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return view.rows[static_cast<std::size_t>(a)].nearestX < view.rows[static_cast<std::size_t>(b)].nearestX;
    });
    return order;
  }

  /// An enemy on the lawn in a row with no fighter at all: block it now.
  bool Emergency(const BattleView& view) {
    for (int r : RowsByThreat(view)) {
      const RowView& row = view.rows[static_cast<std::size_t>(r)];
      if (row.enemies == 0 || row.fighters > 0 || row.nearestX > layout::kLastColumnX + 1.5f) continue;
      if (!view.CanUse(kTianHai)) return false;
      // The free cell nearest left of the enemy.
      const int enemyColumn =
          static_cast<int>(std::lround((row.nearestX - layout::kFirstColumnX) / layout::kCellWidth));
      for (int c = std::min(enemyColumn - 1, layout::kColumns - 1); c >= 0; --c)
        if (!Cell(view, r, c).hero) {
          Play(view, kTianHai, Cell(view, r, c));
          return true;
        }
    }
    return false;
  }

  int Count(const BattleView& view, std::string_view hero) const {
    int n = 0;
    for (const auto& row : view.cells)
      for (const CellView& cell : row) n += Is(cell, hero) ? 1 : 0;
    return n;
  }

  /// 白泽 in the back column: two at once, then up to one per row from the second wave.
  bool SunMakers(const BattleView& view) {
    const int want = view.wave <= 1 ? 2 : layout::kRows;
    if (Count(view, kBaiZe) >= want || !view.CanUse(kBaiZe)) return false;
    for (int r : RowsByThreat(view)) {
      const CellView& cell = Cell(view, r, kSunColumn);
      if (!cell.hero) {
        Play(view, kBaiZe, cell);
        return true;
      }
    }
    return false;
  }

  /// A front hero nearly worn out under an enemy: shovel it so that a fresh one takes its place.
  bool WornFront(const BattleView& view) {
    const CardView& fresh = view.Card(kTianHai);
    if (!fresh.ready || view.sun < fresh.cost + 50) return false;
    for (int r = 0; r < layout::kRows; ++r) {
      const CellView& cell = Cell(view, r, kFrontColumn);
      const RowView& row = view.rows[static_cast<std::size_t>(r)];
      if (Is(cell, kTianHai) && cell.health < 0.2f && row.nearestX < layout::ColumnX(kFrontColumn) + 1.2f) {
        Shovel(view, cell);
        return true;
      }
    }
    return false;
  }

  /// Each row's melee front, ranged hero and healer, the most pressing rows first. True also
  /// when it saves up for the next of them.
  bool Lines(const BattleView& view) {
    for (int r : RowsByThreat(view))
      if (!Cell(view, r, kFrontColumn).hero) {
        if (view.CanUse(kTianHai)) Play(view, kTianHai, Cell(view, r, kFrontColumn));
        return true;
      }
    for (int r : RowsByThreat(view))
      if (!Cell(view, r, kRangedColumn).hero) {
        if (!view.CanUse(kJi)) return view.sun < view.Card(kJi).cost;  // save up for it
        Play(view, kJi, Cell(view, r, kRangedColumn));
        return true;
      }
    for (int r : RowsByThreat(view))
      if (!Cell(view, r, kHealerColumn).hero) {
        if (!view.CanUse(kHuTao)) return false;
        Play(view, kHuTao, Cell(view, r, kHealerColumn));
        return true;
      }
    return false;
  }

  /// Blades for the front, guns for the ranged heroes.
  bool Weapons(const BattleView& view) {
    for (int r : RowsByThreat(view)) {
      const CellView& front = Cell(view, r, kFrontColumn);
      if (Is(front, kTianHai) && front.hero->weapon == WeaponType::weapon_Melee_拳) {
        if (view.CanUse(kBroad)) {
          Play(view, kBroad, front);
          return true;
        }
        if (view.CanUse(kKatana)) {
          Play(view, kKatana, front);
          return true;
        }
      }
      const CellView& ranged = Cell(view, r, kRangedColumn);
      if (ranged.hero && !ranged.dying && !Is(ranged, kBaiZe) && ranged.hero->weapon == WeaponType::weapon_Melee_拳 &&
          view.CanUse(kGun)) {
        Play(view, kGun, ranged);
        return true;
      }
    }
    return false;
  }

  /// Sun to spare: more of the lawn, the busiest rows first: a second gunner behind the first,
  /// a second blade in front, a peashooter 胡桃 at the back.
  bool Extra(const BattleView& view) {
    if (view.sun < 300) return false;
    struct Post {
      int column;
      std::string_view hero, weapon;
    };
    constexpr Post kPosts[] = {
        {kSecondRangedColumn, kJi, kGun}, {kSecondFrontColumn, kTianHai, kKatana}, {kBackColumn, kHuTao, kPeas}};
    for (const Post& post : kPosts)
      for (int r : RowsByThreat(view)) {
        const CellView& cell = Cell(view, r, post.column);
        if (!cell.hero) {
          if (!view.CanUse(post.hero)) break;
          Play(view, post.hero, cell);
          return true;
        }
        if (Is(cell, post.hero) && cell.hero->weapon == WeaponType::weapon_Melee_拳) {
          if (!view.CanUse(post.weapon)) break;
          Play(view, post.weapon, cell);
          return true;
        }
      }
    return false;
  }

  eng::RandomSource random_;
};

}  // namespace

std::unique_ptr<AutoplayBot> MakeStrongBot(std::uint64_t seed) { return std::make_unique<StrongBot>(seed); }

}  // namespace lh
