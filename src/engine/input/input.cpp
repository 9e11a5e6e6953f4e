/*
 * Forwards each static query to a service of the current world: pointer questions to InputService,
 * key questions to KeyboardService. With no current world, the answer is false or a default Vec3,
 * so callers need no check of their own.
 */
#include "engine/input/input.h"

#include "engine/input/input_service.h"

namespace eng {
namespace {
// Looked up on every call and not cached, so the answer follows a change of the current world.
InputService* Service() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<InputService>() : nullptr;
}
KeyboardService* Keys() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<KeyboardService>() : nullptr;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  auto* s = Service();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
  auto* s = Service();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
  auto* s = Service();
  return s && s->GetMouseButtonUp(button);
}
Vec3 Input::mousePosition() {
  auto* s = Service();
  return s ? s->mousePosition() : Vec3{};
}
Vec3 Input::pointerWorldPosition() {
  auto* s = Service();
  return s ? s->pointerWorldPosition() : Vec3{};
}
bool Input::pointerOverUi() {
  auto* s = Service();
  return s && s->pointerOverUi();
}
bool Input::GetKeyDown(Key key) {
  auto* s = Keys();
  return s && s->GetKeyDown(key);
}
bool Input::GetKey(Key key) {
  auto* s = Keys();
  return s && s->GetKey(key);
}
bool Input::GetKeyUp(Key key) {
  auto* s = Keys();
  return s && s->GetKeyUp(key);
}

}  // namespace eng
