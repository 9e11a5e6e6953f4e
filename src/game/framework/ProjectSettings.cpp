/*
 * Builds the list of sorting layers and hands it to the engine together with the names under which
 * the game finds its window icon, saves and assets.
 */
#include "game/framework/ProjectSettings.h"

#include "engine/core/app_settings.h"
#include "engine/render/sorting_layers.h"

namespace lh {

std::vector<std::string> SortingLayerNames() {
  std::vector<std::string> names{"Default"};
  // Five rows of two layers give ten names, thirteen with the three fixed ones; their order is the
  // drawing order.
  for (int row = 0; row < 5; ++row) {
    names.push_back("Plant_" + std::to_string(row));
    names.push_back("Zombie_" + std::to_string(row));
  }
  names.push_back("Effect");
  names.push_back("UI");
  return names;
}

void ApplyProjectSettings() {
  eng::SortingLayers::Configure(SortingLayerNames());
  eng::AppIdentity id;
  id.title = "Lawn Heroes 草坪英雄";
  // Where players' progress lives: these names never change.
  id.organisation = "LawnHeroes";
  id.application = "LawnHeroes";
  id.environmentPrefix = "LAWNHEROES";  // $LAWNHEROES_DATA_DIR, $LAWNHEROES_ASSETS
  id.installFolder = "lawnheroes";      // PREFIX/share/lawnheroes
  id.icon = "art/Icon/lawnheroes.png";
  eng::AppSettings::SetIdentity(std::move(id));
}

}  // namespace lh
