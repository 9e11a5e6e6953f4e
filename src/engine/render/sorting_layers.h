#pragma once
// The project's sorting layers, one ordered list drawn back to front:
// "Default", then per lawn row r = 0..4 "Plant_r" and "Zombie_r" (so row 1 covers row 0, and the
// enemies of a row cover its heroes), then "Effect", then "UI".

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  static const std::vector<std::string>& Names();
  /// Index of `name` in the list, or -1.
  static int IndexOf(std::string_view name);
  /// Index of `name`; an unknown name logs a warning (once per name) and gives Default's index 0.
  static int Resolve(std::string_view name);
};

}  // namespace eng
