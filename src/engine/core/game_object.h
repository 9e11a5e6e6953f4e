/*
 * Holds a scene object's state, owns its components and finds them by type. AddComponent builds a
 * component and passes it to AttachComponent, which sets its owner and informs the world. The
 * lookups scan the component list in order and, for the child variants, recurse through the
 * transform's children. The Component and Ref members at the end are defined here because they
 * need the complete GameObject.
 */
#pragma once
// A scene object: name, tag, physics layer, active flag, transform and ordered components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace eng {

class World;

class GameObject {
 public:
  // Components and the transform are given this object's address, so a copy would hold parts that
  // refer to the original. Deleting the copy also rules out moves.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  /// Physics layer 0..31.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  /// Active itself and all its parents.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation and deactivation steps run inside this call.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  /// Creation order within the world.
  std::uint64_t serial() const { return serial_; }
  /// Whether a destruction is pending (carried out at the end of the frame).
  bool destroyPending() const { return destroyPending_; }
  bool persistent() const { return persistent_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  /// First T on this object or below it (depth first), optionally including inactive objects.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  GameObject(World& world, std::string name);
  void AttachComponent(std::unique_ptr<Component> c);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true; until it is set, the child lookups skip this
  // object unless inactive ones are included.
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool persistent_ = false;
  bool inBatch_ = false;
  // Null by default, and a Ref made while it is null keeps that null id and reads as absent.
  ObjectId id_{};
  std::uint64_t serial_ = 0;
  // Declared before components_, so it is destroyed after them and still exists while their
  // destructors run.
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// ---- template definitions ------------------------------------------------------------------

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before ownership moves away; it stays valid when the component list grows, because only
  // the owning pointers are relocated.
  T& ref = *owned;
  AttachComponent(std::move(owned));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  // Appends without clearing `out`, so results from several objects can be gathered in one list.
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // The flag covers the parents too, so an inactive object ends the search of its whole branch.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (Transform* child : transform_.children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
  // AttachComponent sets owner_ after construction, so a component's constructor cannot rely on
  // this.
  return owner_->GetComponent<T>();
}

inline Transform& Component::transform() const { return owner_->transform(); }

inline bool Component::isActiveAndEnabled() const { return tick_.enabled && owner_->activeInHierarchy(); }

template <class T>
void Ref<T>::Reset(T* ptr) {
  ptr_ = ptr;
  if (!ptr) {
    owner_ = {};
  } else if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, const GameObject>) {
    owner_ = ptr->id();
  } else {
    // A component or transform is tracked by its object's id, which is what Get resolves before
    // handing out the pointer.
    owner_ = ptr->gameObject().id();
  }
}

}  // namespace eng
