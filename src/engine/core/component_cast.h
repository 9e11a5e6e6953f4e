#pragma once
// The component look-ups' cast: `dynamic_cast<T*>` from a component, remembered per class.
//
// A component of a given class always holds its T (or none) at the same place, so after the
// first real cast for a class the answer is one table look-up: GetComponent<T> runs every frame
// for almost every object, and a dynamic_cast that fails walks the class's bases comparing type
// names. Each T keeps a small table shared by all threads; an entry packs the class's type_info
// address with the offset of its T in one word, so a reader never sees half of an entry. Classes
// that want the same entries take turns in them (the one pushed out casts again); the answers
// stay exact. (Components use no virtual bases, whose place could differ between objects.)

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace eng {

class Component;

namespace detail {

// 64 sets of two entries: a class's two most recent answers' places, so that two classes met
// in turn that fall in the same set do not keep pushing each other out.
inline constexpr std::size_t kCastSets = 64;
// The offset field of an entry: 16 bits, with this value for "holds no T".
inline constexpr std::uint64_t kNoCast = 0xFFFF;
inline constexpr std::ptrdiff_t kMaxCastOffset = 0x7FFF;

template <class T>
inline constinit std::atomic<std::uint64_t> g_castTable[2 * kCastSets] = {};

inline std::size_t CastSet(std::uintptr_t type) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(type) * 0x9E3779B97F4A7C15ull) >> 58);  // 6 bits
}

}  // namespace detail

/// `dynamic_cast<T*>(c)`, for a component `c` (null gives null).
template <class T, class C>
T* ComponentCast(C* c) {
  if (!c) return nullptr;
  const auto type = reinterpret_cast<std::uintptr_t>(&typeid(*c));
  std::atomic<std::uint64_t>* set = &detail::g_castTable<T>[2 * detail::CastSet(type)];
  auto* base = reinterpret_cast<char*>(const_cast<Component*>(static_cast<const Component*>(c)));
  // Type addresses fit in 48 bits on every platform the game runs on; others just cast.
  const bool packable = (type >> 48) == 0;
  if (packable) {
    for (int way = 0; way < 2; ++way) {
      const std::uint64_t seen = set[way].load(std::memory_order_relaxed);
      if (seen == 0 || (seen >> 16) != type) continue;
      const std::uint64_t off = seen & 0xFFFF;
      if (off == detail::kNoCast) return nullptr;
      return reinterpret_cast<T*>(base + (static_cast<std::ptrdiff_t>(off) - detail::kMaxCastOffset));
    }
  }
  T* t = dynamic_cast<T*>(c);
  if (packable) {
    std::uint64_t off = detail::kNoCast;
    if (t) {
      const std::ptrdiff_t d = reinterpret_cast<const char*>(t) - base;
      if (d < -detail::kMaxCastOffset || d > detail::kMaxCastOffset) return t;  // too far to remember
      off = static_cast<std::uint64_t>(d + detail::kMaxCastOffset);
    }
    // The newer answer in front, the older one kept behind it.
    set[1].store(set[0].load(std::memory_order_relaxed), std::memory_order_relaxed);
    set[0].store((static_cast<std::uint64_t>(type) << 16) | off, std::memory_order_relaxed);
  }
  return t;
}

}  // namespace eng
