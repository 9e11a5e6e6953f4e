#pragma once
// What a fighter's last health-bar update read and left, to the bit: while the health, the
// maximum and the bar length all stay so, the update would come out the same and can be skipped.

#include <bit>
#include <cstdint>

namespace lh {

class HealthBarInputs {
 public:
  bool Same(float health, float maximum, float length) const {
    return kept_ && Bits(health) == health_ && Bits(maximum) == maximum_ && Bits(length) == length_;
  }
  void Keep(float health, float maximum, float length) {
    health_ = Bits(health);
    maximum_ = Bits(maximum);
    length_ = Bits(length);
    kept_ = true;
  }

 private:
  static std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
  std::uint32_t health_ = 0, maximum_ = 0, length_ = 0;
  bool kept_ = false;
};

}  // namespace lh
