#include "game/data/Enemy/SOData_EnemyData.h"

#include "game/data/DataTable.h"

namespace lh {
namespace {
constexpr std::string_view kColumns[] = {"id",          "name",        "health",      "attack",
                                         "moveSpeed",   "changeSpeed", "attack_太刀", "attack_长剑",
                                         "attack_阔刀", "score",       "attackScore", "weaponHealth"};
}

const EnemyData* SOData_EnemyData::Find(std::string_view name) const {
  for (const EnemyData& d : enemyDatas)
    if (d.name == name) return &d;
  return nullptr;
}

std::optional<CsvReport> SOData_EnemyData::Rebuild() { return RebuildRows(dataFile_CSV, enemyDatas, &ReadRows); }

CsvReport SOData_EnemyData::ReadRows(std::string_view text, std::string file, std::vector<EnemyData>& rows,
                                     CsvMode mode) {
  CsvRowReader r(text, std::move(file), kHeaderLines, kColumns, mode);
  while (r.Next()) {
    EnemyData d;
    d.id = r.Text(0);
    d.name = r.Text(1);
    if (r.Int(2, d.health) && r.Int(3, d.attack) && r.Float(4, d.moveSpeed) && r.Float(5, d.changeSpeed) &&
        r.Float(6, d.attack_太刀) && r.Float(7, d.attack_长剑) && r.Float(8, d.attack_阔刀) && r.Float(9, d.score) &&
        r.Float(10, d.attackScore) && r.Float(11, d.weaponHealth))
      rows.push_back(std::move(d));
  }
  return r.Finish();
}

}  // namespace lh
