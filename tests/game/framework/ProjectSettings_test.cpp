// What the game tells the engine at start-up: its sorting layers row by row, its title, and the
// save folder where players' progress lives (which must never move).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/app_settings.h"
#include "engine/render/sorting_layers.h"
#include "engine/storage/key_value_store.h"
#include "game/framework/ProjectSettings.h"

namespace {

// Checks the process-wide settings that ApplyProjectSettings hands to the engine: the sorting
// layers and the app identity. Both tests call it themselves, so neither needs the other to have
// run. The second also steers the store path through two environment variables, then puts them
// back for whatever runs later in the process.
TEST(ProjectSettings, SortingLayersRunRowByRowHeroesUnderEnemies) {
  const std::vector<std::string> expected{"Default",  "Plant_0",  "Zombie_0", "Plant_1",  "Zombie_1",
                                          "Plant_2",  "Zombie_2", "Plant_3",  "Zombie_3", "Plant_4",
                                          "Zombie_4", "Effect",   "UI"};
  EXPECT_EQ(lh::SortingLayerNames(), expected);
  lh::ApplyProjectSettings();
  EXPECT_EQ(eng::SortingLayers::Names(), expected);
}

TEST(ProjectSettings, TitleAndSaveFolderKeepTheirNames) {
  lh::ApplyProjectSettings();
  const eng::AppIdentity& id = eng::AppSettings::Identity();
  EXPECT_EQ(id.title, "Lawn Heroes 草坪英雄");
  EXPECT_EQ(id.icon, "art/Icon/lawnheroes.png");
  EXPECT_EQ(id.installFolder, "lawnheroes");  // where the package installs the assets

  // Copied into strings before anything changes, since setenv may invalidate what getenv returned.
  // The raw pointers serve later only as null checks, which tell unset from set but empty.
  const char* oldEnv = std::getenv("LAWNHEROES_DATA_DIR");
  const std::string savedEnv = oldEnv ? oldEnv : "";
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string dir = (std::filesystem::temp_directory_path() / "lh_project_settings").string();
  unsetenv("LAWNHEROES_DATA_DIR");
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  EXPECT_EQ(eng::KeyValueStore::DefaultPath(), dir + "/LawnHeroes/LawnHeroes/store.sqlite");
  // XDG_DATA_HOME is still set here, so this variable takes precedence, and its folder is used
  // without the two LawnHeroes levels.
  setenv("LAWNHEROES_DATA_DIR", (dir + "/env").c_str(), 1);
  EXPECT_EQ(eng::KeyValueStore::DefaultPath(), dir + "/env/store.sqlite");

  if (oldEnv)
    setenv("LAWNHEROES_DATA_DIR", savedEnv.c_str(), 1);
  else
    unsetenv("LAWNHEROES_DATA_DIR");
  if (oldXdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(dir);
}

}  // namespace
