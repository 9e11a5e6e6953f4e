#include "game/data/DataCheck.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "game/data/Card/SOData_CaedData.h"
#include "game/data/CardNames.h"
#include "game/data/Enemy/SOData_EnemyData.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/data/Weapon/SOData_WeaponData.h"

namespace lh {
namespace {

std::string Num(float v) {
  std::ostringstream ss;
  ss << v;
  return ss.str();
}

/// Collects the cross-table problems of one file.
class Checker {
 public:
  Checker(std::vector<CsvProblem>& out, const CsvReport& report) : out_(out), report_(report) {}
  void Error(std::size_t row, std::string message) { Add(CsvSeverity::Error, row, -1, std::move(message)); }
  void Error(std::size_t row, int col, std::string message) { Add(CsvSeverity::Error, row, col, std::move(message)); }
  void Notice(std::size_t row, int col, std::string message) { Add(CsvSeverity::Notice, row, col, std::move(message)); }
  /// A problem of the file as a whole.
  void FileError(std::string message) { out_.push_back({CsvSeverity::Error, report_.file, 0, -1, std::move(message)}); }
  int Line(std::size_t row) const { return report_.rowLines[row]; }

  /// Rows whose key was already used by an earlier row: lookups never reach them.
  template <class Rows, class Key>
  void Duplicates(const Rows& rows, Key key, int col, const char* what) {
    std::map<decltype(key(rows[0])), std::size_t> first;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto [it, fresh] = first.emplace(key(rows[i]), i);
      if (!fresh)
        Error(i, col,
              std::string("duplicate ") + what + " (first at line " + std::to_string(Line(it->second)) +
                  "); this row is never used");
    }
  }
  void AtLeast(std::size_t row, int col, const char* name, float v, float min) {
    if (v < min) Error(row, col, std::string(name) + " is " + Num(v) + "; it must be at least " + Num(min));
  }
  void Above(std::size_t row, int col, const char* name, float v, float min) {
    if (!(v > min)) Error(row, col, std::string(name) + " is " + Num(v) + "; it must be above " + Num(min));
  }

 private:
  void Add(CsvSeverity s, std::size_t row, int col, std::string message) {
    out_.push_back({s, report_.file, Line(row), col, std::move(message)});
  }
  std::vector<CsvProblem>& out_;
  const CsvReport& report_;
};

template <class Rec, class Read>
CsvReport ReadFile(const DataFileText& f, std::vector<Rec>& rows, Read read, std::vector<CsvProblem>& out) {
  if (!f.readable) {
    out.push_back({CsvSeverity::Error, f.name, 0, -1, "cannot read the file"});
    CsvReport r;
    r.file = f.name;
    return r;
  }
  CsvReport r = read(f.text, f.name, rows, CsvMode::ReadAll);
  out.insert(out.end(), r.problems.begin(), r.problems.end());
  return r;
}

}  // namespace

std::size_t DataCheckResult::Count(CsvSeverity s) const {
  std::size_t n = 0;
  for (const CsvProblem& p : problems) n += p.severity == s;
  return n;
}

std::string DataCheckResult::Summary() const {
  std::string s = "cards " + std::to_string(cards) + ", heroes " + std::to_string(heroes) + ", weapons " +
                  std::to_string(weapons) + ", enemies " + std::to_string(enemies) + ", levels " +
                  std::to_string(levels) + " rows: ";
  std::size_t e = Count(CsvSeverity::Error), n = Count(CsvSeverity::Notice);
  if (e == 0 && n == 0) return s + "no problems";
  s += std::to_string(e) + (e == 1 ? " error" : " errors");
  if (n) s += ", " + std::to_string(n) + (n == 1 ? " notice" : " notices");
  return s;
}

DataCheckResult CheckDataTexts(const DataFileText& cardsFile, const DataFileText& heroesFile,
                               const DataFileText& weaponsFile, const DataFileText& enemiesFile,
                               const DataFileText& levelsFile) {
  DataCheckResult result;
  auto& out = result.problems;
  std::vector<CardData> cards;
  std::vector<HeroData> heroes;
  std::vector<WeaponData> weapons;
  std::vector<EnemyData> enemies;
  std::vector<GameLevalData> levels;
  CsvReport rc = ReadFile(cardsFile, cards, &SOData_CaedData::ReadRows, out);
  CsvReport rh = ReadFile(heroesFile, heroes, &SOData_HeroData::ReadRows, out);
  CsvReport rw = ReadFile(weaponsFile, weapons, &SOData_WeaponData::ReadRows, out);
  CsvReport re = ReadFile(enemiesFile, enemies, &SOData_EnemyData::ReadRows, out);
  CsvReport rl = ReadFile(levelsFile, levels, &SOData_GameLevelData::ReadRows, out);
  result.cards = rc.rows;
  result.heroes = rh.rows;
  result.weapons = rw.rows;
  result.enemies = re.rows;
  result.levels = rl.rows;

  // ---- heroes ----
  {
    Checker c(out, rh);
    c.Duplicates(
        heroes, [](const HeroData& d) { return d.name; }, 1, "hero name");
    for (std::size_t i = 0; i < heroes.size(); ++i) {
      const HeroData& h = heroes[i];
      if (!IsHeroCardName(h.name)) c.Notice(i, 1, "no hero is named '" + h.name + "'; this row is not used");
      c.AtLeast(i, 2, "health", static_cast<float>(h.health), 1);
      c.AtLeast(i, 3, "attack", static_cast<float>(h.attack), 0);
      c.AtLeast(i, 5, "weapon_MeleeAttack", h.weapon_MeleeAttack, 0);
      c.AtLeast(i, 6, "weapon_LongRangeAttack", h.weapon_LongRangeAttack, 0);
      c.AtLeast(i, 7, "skillCDInStart", h.skillCDInStart, 0);
      c.Above(i, 8, "skillCDInPlay", h.skillCDInPlay, 0);
    }
  }

  // ---- cards: each hero card needs its hero row, each weapon card its weapon row ----
  {
    Checker c(out, rc);
    c.Duplicates(
        cards, [](const CardData& d) { return d.name; }, 1, "card name");
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const CardData& d = cards[i];
      c.AtLeast(i, 2, "costSunValue", static_cast<float>(d.costSunValue), 0);
      c.AtLeast(i, 3, "cd", d.cd, 0);
      if (d.name.starts_with("HeroCard_")) {
        bool found = false;
        for (const HeroData& h : heroes) found |= h.name == d.name;
        // A hero on a bad line is already reported there.
        if (!found && !rh.HasErrors()) c.Error(i, 1, "card '" + d.name + "' has no hero row in " + rh.file);
        if (!IsHeroCardName(d.name)) c.Notice(i, 1, "'" + d.name + "' is not one of the five heroes; no cell places it");
      } else if (d.name.starts_with("WeaponCard_")) {
        const WeaponCardName* wc = nullptr;
        for (const WeaponCardName& w : kWeaponCards)
          if (d.name == w.name) wc = &w;
        if (!wc) {
          c.Error(i, 1, "'" + d.name + "' is not a weapon card (太刀, 长剑, 阔刀, 火铳, 豌豆五眼铳, 玉米炮)");
        } else {
          bool found = false;
          for (const WeaponData& w : weapons) found |= w.weaponType == wc->weapon;
          if (!found && !rw.HasErrors())
            c.Error(i, 1, "card '" + d.name + "' has no " + std::string(ToString(wc->weapon)) + " row in " + rw.file);
        }
      } else {
        c.Notice(i, 1, "'" + d.name + "' is neither a HeroCard_ nor a WeaponCard_; nothing uses it");
      }
    }
  }

  // ---- weapons ----
  {
    Checker c(out, rw);
    c.Duplicates(
        weapons, [](const WeaponData& d) { return static_cast<std::int32_t>(d.weaponType); }, 1, "weaponType");
    for (std::size_t i = 0; i < weapons.size(); ++i) {
      const WeaponData& w = weapons[i];
      if (!IsDeclared(w.weaponType)) {
        c.Error(i, 1,
                std::to_string(static_cast<std::int32_t>(w.weaponType)) +
                    " is not a declared WeaponType (0 to 8); no weapon uses this row");
        continue;
      }
      c.AtLeast(i, 3, "attack", static_cast<float>(w.attack), 0);
      c.AtLeast(i, 4, "attackRange", w.attackRange, 0);
      switch (w.weaponType) {
        case WeaponType::weapon_Melee_长剑:
        case WeaponType::weapon_LongRange_火铳:
        case WeaponType::weapon_LongRange_豌豆五眼铳:
        case WeaponType::weapon_Skill_季沧海:
          c.Above(i, 5, "moveSpeed", w.moveSpeed, 0);  // these fly
          break;
        case WeaponType::weapon_LongRange_玉米炮:
          c.Above(i, 5, "moveSpeed (the shell's flight time)", w.moveSpeed, 0);
          break;
        default:
          c.AtLeast(i, 5, "moveSpeed", w.moveSpeed, 0);
      }
      switch (w.weaponType) {
        case WeaponType::weapon_火炮炸开:
        case WeaponType::weapon_Skill_季沧海:
          break;
        default:
          c.Above(i, 4, "attackRange (a hero's detection reach)", w.attackRange, 0);
      }
    }
    if (!rw.HasErrors())
      for (WeaponType t : kAllWeaponTypes) {
        bool found = false;
        for (const WeaponData& w : weapons) found |= w.weaponType == t;
        if (!found) c.FileError("no row for " + std::string(ToString(t)));
      }
  }

  // ---- enemies: the names are the templates' enemyName, one per kind ----
  {
    Checker c(out, re);
    c.Duplicates(
        enemies, [](const EnemyData& d) { return d.name; }, 1, "enemy name");
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      const EnemyData& e = enemies[i];
      if (!EnemyTypeFromName(e.name))
        c.Error(i, 1,
                "no enemy template uses the name '" + e.name +
                    "' (普通僵尸, 伴舞僵尸, 嘟嘟僵尸, 铁桶僵尸, 撑杆跳僵尸, 橄榄球僵尸, 巨人僵尸)");
      c.AtLeast(i, 2, "health", static_cast<float>(e.health), 1);
      c.AtLeast(i, 3, "attack", static_cast<float>(e.attack), 0);
      c.AtLeast(i, 4, "moveSpeed", e.moveSpeed, 0);
      c.AtLeast(i, 5, "changeSpeed", e.changeSpeed, 0);
      c.AtLeast(i, 6, "attack_太刀", e.attack_太刀, 0);
      c.AtLeast(i, 7, "attack_长剑", e.attack_长剑, 0);
      c.AtLeast(i, 8, "attack_阔刀", e.attack_阔刀, 0);
      c.AtLeast(i, 9, "score", e.score, 0);
      c.AtLeast(i, 10, "attackScore", e.attackScore, 0);
    }
    if (!re.HasErrors())
      for (EnemyType t : kAllEnemyTypes) {
        bool found = false;
        for (const EnemyData& e : enemies) found |= e.name == ToString(t);
        if (!found) c.FileError("no row for '" + std::string(ToString(t)) + "'");
      }
  }

  // ---- levels: one row per wave 1..N, groups that fit the lawn, some enemy weight ----
  {
    Checker c(out, rl);
    c.Duplicates(
        levels, [](const GameLevalData& d) { return d.name; }, 1, "wave number");
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const GameLevalData& l = levels[i];
      if (l.name < 1 || static_cast<std::size_t>(l.name) > levels.size())
        c.Notice(i, 1,
                 "wave " + std::to_string(l.name) + " is never played: with " + std::to_string(levels.size()) +
                     " rows the waves are 1 to " + std::to_string(levels.size()));
      c.AtLeast(i, 2, "totalGenratedNumber", static_cast<float>(l.totalGenratedNumber), 1);
      c.AtLeast(i, 3, "minTime", l.minTime, 0);
      if (l.maxTime < l.minTime) c.Error(i, 4, "maxTime " + Num(l.maxTime) + " is below minTime " + Num(l.minTime));
      c.AtLeast(i, 5, "minGenratedNumber", static_cast<float>(l.minGenratedNumber), 1);
      if (l.maxGenratedNumber < l.minGenratedNumber)
        c.Error(i, 6,
                "maxGenratedNumber " + std::to_string(l.maxGenratedNumber) + " is below minGenratedNumber " +
                    std::to_string(l.minGenratedNumber));
      // Group sizes run from min to max - 1 (min alone when they are equal), one enemy per row.
      int biggest = std::max(l.minGenratedNumber, l.maxGenratedNumber - 1);
      if (biggest > kLawnRows)
        c.Error(i, 6,
                "groups of up to " + std::to_string(biggest) + " enemies do not fit the " + std::to_string(kLawnRows) +
                    " rows (maxGenratedNumber - 1 must be at most " + std::to_string(kLawnRows) + ")");
      c.AtLeast(i, 9, "waiteTime", l.waiteTime, 0);
      if (l.generateProbability_HaveWeapon < 0 || l.generateProbability_HaveWeapon > 100)
        c.Error(i, 11,
                "generateProbability_HaveWeapon is " + Num(l.generateProbability_HaveWeapon) +
                    "; it is a percentage from 0 to 100");
      c.AtLeast(i, 12, "minGenerateSun", l.minGenerateSun, 0);
      if (l.maxGenerateSun < l.minGenerateSun)
        c.Error(i, 13, "maxGenerateSun " + Num(l.maxGenerateSun) + " is below minGenerateSun " + Num(l.minGenerateSun));
      c.Above(i, 13, "maxGenerateSun", l.maxGenerateSun, 0);
      const float w[] = {l.enemyType_PT, l.enemyType_WB,  l.enemyType_DD, l.enemyType_TT,
                         l.enemyType_CG, l.enemyType_GLQ, l.enemyType_JR};
      constexpr const char* names[] = {"enemyType_PT", "enemyType_WB",  "enemyType_DD", "enemyType_TT",
                                       "enemyType_CG", "enemyType_GLQ", "enemyType_JR"};
      bool any = false;
      for (int k = 0; k < 7; ++k) {
        c.AtLeast(i, 14 + k, names[k], w[k], 0);
        any |= w[k] > 0;
      }
      if (!any) c.Error(i, 14, "all seven enemy weights are 0 (every enemy would be 普通僵尸)");
    }
    if (!rl.HasErrors()) {
      if (levels.empty()) c.FileError("no waves: the level file needs two header lines and one row per wave");
      std::set<std::int32_t> names;
      for (const GameLevalData& l : levels) names.insert(l.name);
      for (std::size_t n = 1; n <= levels.size(); ++n)
        if (!names.count(static_cast<std::int32_t>(n)))
          c.FileError("no row for wave " + std::to_string(n) + " (with " + std::to_string(levels.size()) +
                      " rows, waves 1 to " + std::to_string(levels.size()) + " each need one)");
    }
  }
  return result;
}

DataCheckResult CheckDataFolder(const std::filesystem::path& dir) {
  auto read = [&](std::string_view file) {
    DataFileText f;
    std::filesystem::path p = dir / std::string(file);
    f.name = p.string();
    std::ifstream in(p, std::ios::binary);
    if (!in) {
      f.readable = false;
      return f;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    f.text = std::move(ss).str();
    return f;
  };
  return CheckDataTexts(read("cards.csv"), read("heroes.csv"), read("weapons.csv"), read("enemies.csv"),
                        read("levels.csv"));
}

}  // namespace lh
