/*
 * Keeps one process-wide ordered list of layer names and finds a name's position by linear search.
 * Configure replaces the list without updating indexes already handed out, so it must run before
 * layers are resolved.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/core/log.h"

namespace eng {
namespace {
std::vector<std::string>& List() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

void SortingLayers::Configure(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }

int SortingLayers::IndexOf(std::string_view name) {
  const auto& names = Names();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

int SortingLayers::Resolve(std::string_view name) {
  int i = IndexOf(name);
  if (i >= 0) return i;
  static std::mutex mutex;  // worlds on other threads resolve names too
  static std::set<std::string, std::less<>> warned;
  std::lock_guard lock(mutex);
  // insert reports true only for a name not seen before, so repeats stay silent, even after
  // another Configure.
  if (warned.insert(std::string(name)).second)
    Log::Warning("Sorting layer '" + std::string(name) + "' does not exist; drawing it on 'Default'");
  return 0;
}

}  // namespace eng
