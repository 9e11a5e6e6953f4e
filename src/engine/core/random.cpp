/*
 * Produces pseudo-random numbers in three layers: a generator with 256 bits of state, a stream
 * that hands out queued results first, and static calls that pick which stream to use. Those calls
 * go through WithStream, which chooses the current world's stream or, outside any world, the
 * program's one under a mutex.
 */
#include "engine/core/random.h"

#include <mutex>

#include "engine/core/world.h"

namespace eng {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
  // SplitMix advances the local seed on each call, so the four words come from different counter
  // values and cannot all be zero, a state the generator would never leave.
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t RandomSource::Next() {  // xoshiro256**
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float RandomSource::Value() {
  // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

// With lo above hi the result runs from lo down towards hi and is not clamped.
float RandomSource::Range(float lo, float hi) {
  float v = lo + (hi - lo) * Value();
  if (lo <= hi) {  // guard against rounding past an end
    if (v < lo) v = lo;
    if (v > hi) v = hi;
  }
  return v;
}

int RandomSource::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // The difference is taken in 64 bits because the full int range does not fit in an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Draws at or above the largest usable multiple of span are redrawn, so the remainder favours no
  // result. For Range(-2, 4) span is 6, and a remainder of 5 gives 3.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

// A queued value is returned as it stands, without being fitted to lo and hi, and the source does
// not advance.
float RandomStream::Range(float lo, float hi) {
  if (!floats.empty()) {
    float v = floats.front();
    floats.pop_front();
    return v;
  }
  return source.Range(lo, hi);
}

int RandomStream::Range(int lo, int hi) {
  if (!ints.empty()) {
    int v = ints.front();
    ints.pop_front();
    return v;
  }
  return source.Range(lo, hi);
}

namespace {
std::mutex g_programMutex;
RandomStream& ProgramStream() {
  static RandomStream stream;
  return stream;
}

/// Runs fn on the current world's stream, or on the program's one (locked) outside any world.
template <class F>
decltype(auto) WithStream(F&& fn) {
  if (World* w = World::CurrentOrNull()) return fn(w->random());
  std::lock_guard lock(g_programMutex);
  return fn(ProgramStream());
}
}  // namespace

RandomStream Random::TakeProgramStream() {
  std::lock_guard lock(g_programMutex);
  return ProgramStream();
}

void Random::PutProgramStream(RandomStream stream) {
  std::lock_guard lock(g_programMutex);
  ProgramStream() = std::move(stream);
}

RandomSource& Random::Source() {
  return WithStream([](RandomStream& s) -> RandomSource& { return s.source; });
}

void Random::Seed(std::uint64_t seed) {
  WithStream([seed](RandomStream& s) { s.source.Seed(seed); });
}

// Going through Range lets a queued float answer this call too.
float Random::Value() { return Range(0.0f, 1.0f); }

float Random::Range(float lo, float hi) {
  return WithStream([=](RandomStream& s) { return s.Range(lo, hi); });
}

int Random::Range(int lo, int hi) {
  return WithStream([=](RandomStream& s) { return s.Range(lo, hi); });
}

void Random::QueueFloats(std::initializer_list<float> values) {
  WithStream([&](RandomStream& s) { s.floats.insert(s.floats.end(), values); });
}

void Random::QueueInts(std::initializer_list<int> values) {
  WithStream([&](RandomStream& s) { s.ints.insert(s.ints.end(), values); });
}

void Random::ClearQueues() {
  WithStream([](RandomStream& s) {
    s.floats.clear();
    s.ints.clear();
  });
}

}  // namespace eng
