#include "game/data/Card/SOData_CaedData.h"

#include "game/data/DataTable.h"

namespace lh {
namespace {
constexpr std::string_view kColumns[] = {"id", "name", "costSunValue", "cd"};
}

const CardData* SOData_CaedData::Find(std::string_view name) const {
  for (const CardData& d : cardDatas)
    if (d.name == name) return &d;
  return nullptr;
}

std::optional<CsvReport> SOData_CaedData::Rebuild() { return RebuildRows(dataFile_CSV, cardDatas, &ReadRows); }

CsvReport SOData_CaedData::ReadRows(std::string_view text, std::string file, std::vector<CardData>& rows,
                                    CsvMode mode) {
  CsvRowReader r(text, std::move(file), kHeaderLines, kColumns, mode);
  while (r.Next()) {
    CardData d;
    d.id = r.Text(0);
    d.name = r.Text(1);
    if (r.Int(2, d.costSunValue) && r.Float(3, d.cd)) rows.push_back(std::move(d));
  }
  return r.Finish();
}

}  // namespace lh
