#include "game/data/Hero/SOData_HeroData.h"

#include "game/data/DataTable.h"

namespace lh {
namespace {
constexpr std::string_view kColumns[] = {"id",
                                         "name",
                                         "health",
                                         "attack",
                                         "skillValue",
                                         "weapon_MeleeAttack",
                                         "weapon_LongRangeAttack",
                                         "skillCDInStart",
                                         "skillCDInPlay"};
}

const HeroData* SOData_HeroData::Find(std::string_view name) const {
  for (const HeroData& d : heroDatas)
    if (d.name == name) return &d;
  return nullptr;
}

std::optional<CsvReport> SOData_HeroData::Rebuild() { return RebuildRows(dataFile_CSV, heroDatas, &ReadRows); }

CsvReport SOData_HeroData::ReadRows(std::string_view text, std::string file, std::vector<HeroData>& rows,
                                    CsvMode mode) {
  CsvRowReader r(text, std::move(file), kHeaderLines, kColumns, mode);
  while (r.Next()) {
    HeroData d;
    d.id = r.Text(0);
    d.name = r.Text(1);
    if (r.Int(2, d.health) && r.Int(3, d.attack) && r.Float(4, d.skillValue) && r.Float(5, d.weapon_MeleeAttack) &&
        r.Float(6, d.weapon_LongRangeAttack) && r.Float(7, d.skillCDInStart) && r.Float(8, d.skillCDInPlay))
      rows.push_back(std::move(d));
  }
  return r.Finish();
}

}  // namespace lh
