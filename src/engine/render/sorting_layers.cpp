#include "engine/render/sorting_layers.h"

#include <set>

#include "engine/core/log.h"

namespace eng {

const std::vector<std::string>& SortingLayers::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{"Default"};
    for (int row = 0; row < 5; ++row) {
      n.push_back("Plant_" + std::to_string(row));
      n.push_back("Zombie_" + std::to_string(row));
    }
    n.push_back("Effect");
    n.push_back("UI");
    return n;
  }();
  return names;
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& names = Names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::Resolve(std::string_view name) {
  int i = IndexOf(name);
  if (i >= 0) return i;
  static std::set<std::string, std::less<>> warned;
  if (warned.insert(std::string(name)).second)
    Log::Warning("Sorting layer '" + std::string(name) + "' does not exist; drawing it on 'Default'");
  return 0;
}

}  // namespace eng
