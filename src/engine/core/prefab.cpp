/*
 * Keeps templates in one map from resource path to a heap-allocated Prefab, so references handed
 * out survive later registrations. Load adds the path check and an error message on top of Find.
 */
#include "engine/core/prefab.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace eng {
namespace {
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> r;
  return r;
}
}  // namespace

Prefab& Prefabs::Register(std::string_view path, Prefab::Builder builder, bool active) {
  auto& r = Registry();
  auto it = r.find(path);
  std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
  // Assigning into the existing object keeps its address, which earlier callers may hold. The
  // fresh Prefab has no preparer, so replacing a template also drops the one set before.
  if (it != r.end()) {
    *it->second = Prefab(std::string(path), name, std::move(builder), active);
    return *it->second;
  }
  auto owned = std::make_unique<Prefab>(std::string(path), name, std::move(builder), active);
  Prefab& ref = *owned;
  r.emplace(std::string(path), std::move(owned));
  return ref;
}

Prefab* Prefabs::Find(std::string_view path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second.get();
}

Prefab* Prefabs::Load(std::string_view path) {
  if (!Resources::Resolve(path)) return nullptr;  // logs the refused path
  Prefab* p = Find(path);
  if (!p) Log::Error("No template at resource path '" + std::string(path) + "'");
  return p;
}

void Prefabs::ForEach(const std::function<void(Prefab&)>& fn) {
  for (auto& [path, p] : Registry()) fn(*p);
}

}  // namespace eng
