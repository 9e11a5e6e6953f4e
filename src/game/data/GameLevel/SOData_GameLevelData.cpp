#include "game/data/GameLevel/SOData_GameLevelData.h"

#include "game/data/DataTable.h"

namespace lh {
namespace {
// Columns 7 and 8 are the designers' own; the game does not read them.
constexpr std::string_view kColumns[] = {"id",
                                         "name",
                                         "totalGenratedNumber",
                                         "minTime",
                                         "maxTime",
                                         "minGenratedNumber",
                                         "maxGenratedNumber",
                                         "",
                                         "",
                                         "waiteTime",
                                         "isHaveWeaponEnemy",
                                         "generateProbability_HaveWeapon",
                                         "minGenerateSun",
                                         "maxGenerateSun",
                                         "enemyType_PT",
                                         "enemyType_WB",
                                         "enemyType_DD",
                                         "enemyType_TT",
                                         "enemyType_CG",
                                         "enemyType_GLQ",
                                         "enemyType_JR"};
}  // namespace

const GameLevalData* SOData_GameLevelData::Find(std::int32_t wave) const {
  for (const GameLevalData& d : gameLevalDatas)
    if (d.name == wave) return &d;
  return nullptr;
}

std::optional<CsvReport> SOData_GameLevelData::Rebuild() {
  return RebuildRows(dataFile_CSV, gameLevalDatas, &ReadRows);
}

CsvReport SOData_GameLevelData::ReadRows(std::string_view text, std::string file, std::vector<GameLevalData>& rows,
                                         CsvMode mode) {
  CsvRowReader r(text, std::move(file), kHeaderLines, kColumns, mode);
  while (r.Next()) {
    GameLevalData d;
    d.id = r.Text(0);
    bool ok = r.Int(1, d.name) && r.Int(2, d.totalGenratedNumber) && r.Float(3, d.minTime) && r.Float(4, d.maxTime) &&
              r.Int(5, d.minGenratedNumber) && r.Int(6, d.maxGenratedNumber) && r.Float(9, d.waiteTime);
    if (!ok) continue;
    d.isHaveWeaponEnemy = r.Flag(10);
    if (r.Float(11, d.generateProbability_HaveWeapon) && r.WholeFloat(12, d.minGenerateSun) &&
        r.WholeFloat(13, d.maxGenerateSun) && r.Float(14, d.enemyType_PT) && r.Float(15, d.enemyType_WB) &&
        r.Float(16, d.enemyType_DD) && r.Float(17, d.enemyType_TT) && r.Float(18, d.enemyType_CG) &&
        r.Float(19, d.enemyType_GLQ) && r.Float(20, d.enemyType_JR))
      rows.push_back(std::move(d));
  }
  return r.Finish();
}

}  // namespace lh
