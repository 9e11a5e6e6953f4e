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

/// A random source with queues of exact results that are handed out before any drawn value
/// (floats and integers each in their own queue; tests fill them).
struct RandomStream {
  RandomSource source;
  std::deque<float> floats;
  std::deque<int> ints;
  float Range(float lo, float hi);
  int Range(int lo, int hi);
};

/// The random source of the current world (World::Current): each world draws from its own
/// stream, so parallel battles replay alike. A new world starts where the program's stream
/// stands and hands its stream back when it goes, so Seed before making a world seeds that
/// world, and worlds made one after another draw one continuing sequence. Outside any world the
/// calls use the program's stream.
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

  /// The program's stream (what a new world starts from), under its lock.
  static RandomStream TakeProgramStream();
  static void PutProgramStream(RandomStream stream);
};

}  // namespace eng
