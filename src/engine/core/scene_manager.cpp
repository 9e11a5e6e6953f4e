/*
 * Maps build indices to named scene builders and forwards load requests to the current world,
 * which owns the active scene index. Loading by name first translates the name to its index, so
 * both forms of LoadScene end in the same request.
 */
#include "engine/core/scene_manager.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {
namespace {
struct SceneEntry {
  std::string name;
  SceneManager::Builder builder;
};
std::map<int, SceneEntry>& Registry() {
  static std::map<int, SceneEntry> r;
  return r;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  auto& r = Registry();
  // Drops the name from any other index, so that IndexOf has one answer. Registering "Menu" at 2
  // when it stood at 0 removes entry 0; whatever stood at 2 is overwritten below.
  for (auto it = r.begin(); it != r.end();) {
    if (it->first != buildIndex && it->second.name == name)
      it = r.erase(it);
    else
      ++it;
  }
  r[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::Has(int buildIndex) { return Registry().count(buildIndex) > 0; }
bool SceneManager::Has(std::string_view name) { return IndexOf(name) >= 0; }

int SceneManager::IndexOf(std::string_view name) {
  for (auto& [index, e] : Registry())
    if (e.name == name) return index;
  return -1;
}

std::string SceneManager::NameOf(int buildIndex) {
  auto it = Registry().find(buildIndex);
  return it == Registry().end() ? std::string() : it->second.name;
}

// The pointer refers into the registry: registering the same index again changes the builder
// behind it, and erasing the entry leaves it dangling.
const SceneManager::Builder* SceneManager::BuilderOf(int buildIndex) {
  auto it = Registry().find(buildIndex);
  return it == Registry().end() ? nullptr : &it->second.builder;
}

void SceneManager::LoadScene(int buildIndex) { World::Current().RequestSceneLoad(buildIndex); }

void SceneManager::LoadScene(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return;
  }
  World::Current().RequestSceneLoad(index);
}

int SceneManager::ActiveSceneIndex() { return World::Current().activeSceneIndex(); }
std::string SceneManager::ActiveSceneName() { return NameOf(ActiveSceneIndex()); }

}  // namespace eng
