#pragma once
// Weak handles. A scene object lives in a slot of its world; a handle names its world, the slot
// and the generation it was made for, so a handle to a destroyed object reads as absent and never
// reaches the object that later reuses the slot. A handle finds its world by the world's serial
// (in the program's table of live worlds), never through whichever world is current: it reaches
// its own world's object from anywhere, and reads as absent once that world is gone.

#include <atomic>
#include <cstdint>

namespace eng {

class GameObject;

struct ObjectId {
  std::uint32_t world = 0;  // serial of the world the object lives in (0: none; World::serial)
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool IsNull() const { return world == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

namespace detail {
/// What a handle reads of its world: the object in each slot and the slot's generation.
struct HandleSlot {
  GameObject* obj = nullptr;
  std::uint32_t generation = 1;
};
struct HandleTable {
  std::uint32_t serial = 0;
  const HandleSlot* slots = nullptr;
  std::uint32_t size = 0;
};
/// The handle tables of the live worlds, by the low bits of their serials.
inline constexpr std::uint32_t kWorldSlots = 1024;
extern std::atomic<const HandleTable*> g_handleTables[kWorldSlots];

/// The live object a handle names, or nullptr.
inline GameObject* Resolve(ObjectId id) {
  if (id.IsNull()) return nullptr;
  const HandleTable* t = g_handleTables[id.world & (kWorldSlots - 1)].load(std::memory_order_acquire);
  if (!t || t->serial != id.world || id.index >= t->size) return nullptr;
  const HandleSlot& s = t->slots[id.index];
  return s.generation == id.generation ? s.obj : nullptr;
}
ObjectId IdOf(const GameObject& go);
}  // namespace detail

/// A weak reference to a scene object, a component on it, or its transform. It reads as null
/// from the moment the object's destruction has been carried out.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* ptr) { Reset(ptr); }
  Ref(T& ref) { Reset(&ref); }

  void Reset(T* ptr = nullptr);
  T* Get() const { return ptr_ && detail::Resolve(owner_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  ObjectId owner() const { return owner_; }
  /// Same referent (both null counts as equal).
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  ObjectId owner_{};
  T* ptr_ = nullptr;
};

}  // namespace eng
