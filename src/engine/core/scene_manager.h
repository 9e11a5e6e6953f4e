#pragma once
// Scenes registered by build index and name, loaded at the end of the frame: every object not
// marked persistent is destroyed, then the new scene is built.

#include <functional>
#include <string>
#include <string_view>

namespace eng {

class World;

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;
  /// Registers the scene `name` at `buildIndex` (a later registration of either replaces it).
  static void Register(int buildIndex, std::string name, Builder builder);
  static bool Has(int buildIndex);
  static bool Has(std::string_view name);
  /// Build index of a scene name, or -1.
  static int IndexOf(std::string_view name);
  static std::string NameOf(int buildIndex);

  /// Requests a load at the end of the current frame; an unknown scene is logged and ignored.
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  /// Build index of the active scene (-1 before any scene was loaded).
  static int ActiveSceneIndex();
  static std::string ActiveSceneName();

  static const Builder* BuilderOf(int buildIndex);
};

}  // namespace eng
