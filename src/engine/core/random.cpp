#include "engine/core/random.h"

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
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = Next(); while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

RandomSource& Random::Source() {
  static RandomSource source;
  return source;
}
std::deque<float>& Random::FloatQueue() {
  static std::deque<float> q;
  return q;
}
std::deque<int>& Random::IntQueue() {
  static std::deque<int> q;
  return q;
}

void Random::Seed(std::uint64_t seed) { Source().Seed(seed); }

float Random::Value() { return Range(0.0f, 1.0f); }

float Random::Range(float lo, float hi) {
  auto& q = FloatQueue();
  if (!q.empty()) {
    float v = q.front();
    q.pop_front();
    return v;
  }
  return Source().Range(lo, hi);
}

int Random::Range(int lo, int hi) {
  auto& q = IntQueue();
  if (!q.empty()) {
    int v = q.front();
    q.pop_front();
    return v;
  }
  return Source().Range(lo, hi);
}

void Random::QueueFloats(std::initializer_list<float> values) { FloatQueue().insert(FloatQueue().end(), values); }
void Random::QueueInts(std::initializer_list<int> values) { IntQueue().insert(IntQueue().end(), values); }
void Random::ClearQueues() {
  FloatQueue().clear();
  IntQueue().clear();
}

}  // namespace eng
