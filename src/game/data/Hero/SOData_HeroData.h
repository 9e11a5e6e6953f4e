#pragma once
// The hero table (heroes.csv): one row per hero, looked up by the hero's name.

#include <vector>

#include "game/data/DataTable.h"
#include "game/data/Hero/HeroData.h"

namespace lh {

class SOData_HeroData : public DataTable<SOData_HeroData, HeroFile> {
 public:
  /// The heroes in file order.
  std::vector<HeroData> heroDatas;
  /// Where the table template finds the rows.
  static constexpr auto kRows = &SOData_HeroData::heroDatas;
};

extern template class DataTable<SOData_HeroData, HeroFile>;

}  // namespace lh
