#pragma once
// The project's sorting layers: one ordered list drawn back to front, named by the game at
// start-up (Configure), before any world is made. "Default" is always the first.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  /// Sets the list, back to front; "Default" is put first unless the list names it itself.
  /// Renderers resolve their layer when it is set, so configure before building anything.
  static void Configure(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  /// Index of `name` in the list, or -1.
  static int IndexOf(std::string_view name);
  /// Index of `name`; an unknown name logs a warning (once per name) and gives Default's index 0.
  static int Resolve(std::string_view name);
};

}  // namespace eng
