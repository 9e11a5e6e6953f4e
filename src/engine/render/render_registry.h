#pragma once
// Private to src/engine/render: every live renderer, camera and sorting group of the program,
// so the render service finds them without lifecycle hooks (their worlds are told apart by it).

#include <cstdint>
#include <vector>

namespace eng {
class Renderer;
class Camera;
class SortingGroup;

namespace detail {
/// Creation order shared by renderers and sorting groups.
std::uint64_t NextSortSerial();

/// A list with O(1) removal by the slot index each member keeps.
template <class T>
struct Registry {
  std::vector<T*> items;
  void Add(T* t, std::size_t& slot) {
    slot = items.size();
    items.push_back(t);
  }
  template <class SlotOf>
  void Remove(std::size_t slot, SlotOf slotOf) {
    if (slot >= items.size()) return;
    items[slot] = items.back();
    slotOf(items[slot]) = slot;
    items.pop_back();
  }
};

Registry<Renderer>& Renderers();
Registry<Camera>& Cameras();
Registry<SortingGroup>& SortingGroups();
}  // namespace detail
}  // namespace eng
