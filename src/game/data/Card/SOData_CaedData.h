#pragma once
// The card table (cards.csv): one row per card, looked up by card name.

#include <vector>

#include "game/data/Card/CardData.h"
#include "game/data/DataTable.h"

namespace lh {

class SOData_CaedData : public DataTable<SOData_CaedData, CardFile> {
 public:
  /// The cards in file order.
  std::vector<CardData> cardDatas;
  /// Where the table template finds the rows.
  static constexpr auto kRows = &SOData_CaedData::cardDatas;
};

extern template class DataTable<SOData_CaedData, CardFile>;

}  // namespace lh
