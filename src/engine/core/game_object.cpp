/*
 * Passes activation to the world, and reports layer changes and new components to it as they
 * happen.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

void GameObject::SetLayer(int layer) {
  layer_ = layer;
  world_->NoteTransformChange();
  transform_.MarkWatchers();  // colliders follow their object's layer
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // Set before OnAttached and the world's notification, so code run from either can already reach
  // the object through its component.
  ref.owner_ = this;
  components_.push_back(std::move(c));
  world_->NoteHierarchyChange();
  ref.OnAttached();
  world_->OnComponentAttached(*this, ref);
}

}  // namespace eng
