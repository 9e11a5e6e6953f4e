/*
 * Stateless helpers for searching the object tree, turning objects, reading the UI selection and
 * shortening type names.
 */
#include "game/framework/MyHelper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/time.h"
#include "engine/ui/ui_selection.h"

namespace lh {

eng::Transform* MyHelper::FindChild(eng::Transform* trans, std::string_view goName) {
  if (!trans) return nullptr;
  if (eng::Transform* direct = trans->Find(goName)) return direct;
  // Depth-first: the first child's whole subtree is searched before the second child's.
  for (eng::Transform* child : trans->children())
    if (eng::Transform* found = FindChild(child, goName)) return found;
  return nullptr;
}

void MyHelper::LookAtTarget(eng::Vec3 target, eng::Transform* trans, float rotationSpeed) {
  // `target` is a direction, not a position; a zero vector gives none, so the rotation stays.
  if (!trans || eng::Vec3::Approximately(target, eng::Vec3{})) return;
  eng::Quat look = eng::Quat::LookRotation(target, {0, 1, 0});
  trans->SetRotation(eng::Quat::Nlerp(trans->rotation(), look, eng::Time::deltaTime() * rotationSpeed));
}

std::string MyHelper::EventSystemCurrentObj() {
  eng::GameObject* go = eng::UiSelection::Current();
  return go ? go->name() : std::string();
}

std::string MyHelper::SimpleName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string full = status == 0 && d ? d.get() : mangled;
  // Template arguments go first, or their own "::" would be found: "lh::A<lh::B>" becomes "lh::A",
  // then "A", instead of "B>".
  if (auto lt = full.find('<'); lt != std::string::npos) full.resize(lt);
  if (auto colon = full.rfind("::"); colon != std::string::npos) full = full.substr(colon + 2);
  return full;
}

}  // namespace lh
