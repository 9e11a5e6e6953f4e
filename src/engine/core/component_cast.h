#pragma once
// The component look-ups' cast: `dynamic_cast<T*>` from a component, remembered per class.
//
// A component of a given class always holds its T (or none) at the same place, so after the
// first real cast for a class the answer is one table look-up: GetComponent<T> runs every frame
// for almost every object, and a dynamic_cast that fails walks the class's bases comparing type
// names. Each T keeps a small table shared by all threads; an entry packs the class's type_info
// address with the offset of its T in one word, so a reader never sees half of an entry. Two
// classes that want the same entry take turns in it (the loser casts again); the answers stay
// exact.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace eng {

class Component;

namespace detail {

inline constexpr std::size_t kCastEntries = 64;
// The offset field of an entry: 16 bits, with this value for "holds no T".
inline constexpr std::uint64_t kNoCast = 0xFFFF;
inline constexpr std::ptrdiff_t kMaxCastOffset = 0x7FFF;

template <class T>
inline constinit std::atomic<std::uint64_t> g_castTable[kCastEntries] = {};

inline std::size_t CastSlot(std::uintptr_t type) { return ((type >> 4) ^ (type >> 11)) & (kCastEntries - 1); }

}  // namespace detail

/// `dynamic_cast<T*>(c)`, for a component `c` (null gives null).
template <class T, class C>
T* ComponentCast(C* c) {
  if (!c) return nullptr;
  const auto type = reinterpret_cast<std::uintptr_t>(&typeid(*c));
  std::atomic<std::uint64_t>& entry = detail::g_castTable<T>[detail::CastSlot(type)];
  const std::uint64_t seen = entry.load(std::memory_order_relaxed);
  // Type addresses fit in 48 bits on every platform the game runs on; others just cast.
  const bool packable = (type >> 48) == 0;
  if (packable && seen != 0 && (seen >> 16) == type) {
    const std::uint64_t off = seen & 0xFFFF;
    if (off == detail::kNoCast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(const_cast<Component*>(static_cast<const Component*>(c))) +
                                (static_cast<std::ptrdiff_t>(off) - detail::kMaxCastOffset));
  }
  T* t = dynamic_cast<T*>(c);
  if (packable) {
    std::uint64_t off = detail::kNoCast;
    if (t) {
      const std::ptrdiff_t d =
          reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(static_cast<const Component*>(c));
      if (d < -detail::kMaxCastOffset || d > detail::kMaxCastOffset) return t;  // too far to remember
      off = static_cast<std::uint64_t>(d + detail::kMaxCastOffset);
    }
    entry.store((static_cast<std::uint64_t>(type) << 16) | off, std::memory_order_relaxed);
  }
  return t;
}

}  // namespace eng
