#include "game/data/Weapon/SOData_WeaponData.h"

#include "game/data/DataTable.h"

namespace lh {
namespace {
constexpr std::string_view kColumns[] = {"id", "weaponType", "name", "attack", "attackRange", "moveSpeed"};
}

const WeaponData* SOData_WeaponData::Find(WeaponType type) const {
  for (const WeaponData& d : weaponDatas)
    if (d.weaponType == type) return &d;
  return nullptr;
}

std::optional<CsvReport> SOData_WeaponData::Rebuild() { return RebuildRows(dataFile_CSV, weaponDatas, &ReadRows); }

CsvReport SOData_WeaponData::ReadRows(std::string_view text, std::string file, std::vector<WeaponData>& rows,
                                      CsvMode mode) {
  CsvRowReader r(text, std::move(file), kHeaderLines, kColumns, mode);
  while (r.Next()) {
    WeaponData d;
    d.id = r.Text(0);
    if (!r.Weapon(1, d.weaponType)) continue;
    d.name = r.Text(2);
    if (r.Int(3, d.attack) && r.Float(4, d.attackRange) && r.Float(5, d.moveSpeed)) rows.push_back(std::move(d));
  }
  return r.Finish();
}

}  // namespace lh
