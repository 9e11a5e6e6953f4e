// The data check's rules for enemies.csv: the names are the templates' `enemyName`, one row per kind.
#include "game/data/DataCheckRules.h"

namespace lh {

void CheckEnemies(const CheckedFiles& f, std::vector<CsvProblem>& out) {
  Checker c(out, f.enemies.report);
  c.Rows<EnemyFile>(f.enemies.rows, "enemy name", [&](std::size_t i, const EnemyData& e) {
    if (!EnemyTypeFromName(e.name))
      c.Error(i, 1,
              "no enemy template uses the name '" + e.name +
                  "' (普通僵尸, 伴舞僵尸, 嘟嘟僵尸, 铁桶僵尸, 撑杆跳僵尸, 橄榄球僵尸, 巨人僵尸)");
  });
  if (f.enemies.report.HasErrors()) return;
  for (EnemyType t : kAllEnemyTypes) {
    bool found = false;
    for (const EnemyData& e : f.enemies.rows) found |= e.name == ToString(t);
    if (!found) c.FileError("no row for '" + std::string(ToString(t)) + "'");
  }
}

}  // namespace lh
