#pragma once
// Private to the engine's rendering: the renderers, cameras and sorting groups of one world, which
// the render service draws without any registration call of theirs. A member joins when it is
// added to an object and leaves when it is freed.

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace eng {
class Camera;
class Renderer;
class SortingGroup;

namespace detail {

/// A list with O(1) removal by the index each member keeps.
template <class T>
class Registry {
 public:
  const std::vector<T*>& items() const { return items_; }
  void Add(T& t) {
    t.registryIndex_ = items_.size();
    items_.push_back(&t);
  }
  void Remove(T& t) {
    const std::size_t slot = t.registryIndex_;
    if (slot >= items_.size() || items_[slot] != &t) return;
    items_[slot] = items_.back();
    items_[slot]->registryIndex_ = slot;
    items_.pop_back();
  }

 private:
  std::vector<T*> items_;
};

class RenderRegistry : public WorldService {
 public:
  explicit RenderRegistry(World&) {}
  ~RenderRegistry() override;
  /// The registry of `world` (made on first use).
  static RenderRegistry& Of(World& world) { return world.Service<RenderRegistry>(); }
  /// The registry of `world` if it has one.
  static const RenderRegistry* Find(const World& world) { return world.FindService<RenderRegistry>(); }

  void Join(Renderer& r);
  void Join(SortingGroup& g);
  void Join(Camera& c);
  void Leave(Renderer& r);
  void Leave(SortingGroup& g);
  void Leave(Camera& c);

  const std::vector<Renderer*>& renderers() const { return renderers_.items(); }
  const std::vector<SortingGroup*>& sortingGroups() const { return groups_.items(); }
  const std::vector<Camera*>& cameras() const { return cameras_.items(); }

 private:
  Registry<Renderer> renderers_;
  Registry<SortingGroup> groups_;
  Registry<Camera> cameras_;
  std::uint64_t nextSerial_ = 0;  // creation order shared by renderers, sorting groups and cameras
};

}  // namespace detail
}  // namespace eng
