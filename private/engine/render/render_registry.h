#pragma once
// Private to the engine's rendering: the renderers, cameras and sorting groups of one world, which
// the render service draws without any registration call of theirs. A member joins when it is
// added to an object and leaves when it is freed.

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"

namespace eng::detail {

/// A list with O(1) removal by the index each member keeps (`SlotOf(member)` names it).
template <class T, std::size_t& (*SlotOf)(T&)>
class Registry {
 public:
  const std::vector<T*>& items() const { return items_; }
  void Add(T& t) {
    SlotOf(t) = items_.size();
    items_.push_back(&t);
  }
  void Remove(T& t) {
    const std::size_t slot = SlotOf(t);
    if (slot >= items_.size() || items_[slot] != &t) return;
    items_[slot] = items_.back();
    SlotOf(*items_[slot]) = slot;
    items_.pop_back();
  }

 private:
  std::vector<T*> items_;
};

class RenderRegistry : public WorldService {
 public:
  explicit RenderRegistry(World&) {}
  ~RenderRegistry() override;
  /// The registry of `world` if it has one.
  static const RenderRegistry* Find(const World& world) { return world.FindService<RenderRegistry>(); }

  /// `member` (on its object now) joins the registry of its world.
  template <class T>
  static void Join(T& member) {
    member.registry_ = &member.gameObject().world().template Service<RenderRegistry>();
    member.creation_ = ++member.registry_->nextSerial_;
    member.registry_->ListOf(member).Add(member);
  }
  /// `member` (being freed) leaves the registry it joined, if that still exists.
  template <class T>
  static void Leave(T& member) {
    if (member.registry_) member.registry_->ListOf(member).Remove(member);
  }

  const std::vector<Renderer*>& renderers() const { return renderers_.items(); }
  const std::vector<SortingGroup*>& sortingGroups() const { return groups_.items(); }
  const std::vector<Camera*>& cameras() const { return cameras_.items(); }

 private:
  template <class T>
  static std::size_t& SlotOf(T& member) {
    return member.registryIndex_;
  }
  auto& ListOf(Renderer&) { return renderers_; }
  auto& ListOf(SortingGroup&) { return groups_; }
  auto& ListOf(Camera&) { return cameras_; }

  Registry<Renderer, SlotOf<Renderer>> renderers_;
  Registry<SortingGroup, SlotOf<SortingGroup>> groups_;
  Registry<Camera, SlotOf<Camera>> cameras_;
  std::uint64_t nextSerial_ = 0;  // creation order shared by renderers, sorting groups and cameras
};

}  // namespace eng::detail
