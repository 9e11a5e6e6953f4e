#pragma once
// The seedable random source. A float range includes both ends; an integer range excludes its
// upper bound, and equal bounds give that bound.

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace eng {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0x5eedULL) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t Next();
  /// Uniform in [0, 1], both ends included.
  float Value();
  /// Uniform in [lo, hi], both ends included.
  float Range(float lo, float hi);
  /// Uniform in [lo, hi); `lo` when hi <= lo.
  int Range(int lo, int hi);

 private:
  std::uint64_t s_[4];
};

/// The game's shared random source. Tests may queue exact results, which are handed out
/// before any drawn value (floats and integers each in their own queue).
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static float Value();
  static float Range(float lo, float hi);
  static int Range(int lo, int hi);
  static RandomSource& Source();

  static void QueueFloats(std::initializer_list<float> values);
  static void QueueInts(std::initializer_list<int> values);
  static void ClearQueues();

 private:
  static std::deque<float>& FloatQueue();
  static std::deque<int>& IntQueue();
};

}  // namespace eng
