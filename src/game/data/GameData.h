#pragma once
// The game's own five tables, read from the data folder ("data" under the asset root). Each is a
// data asset at a fixed path ("Data/SOData_HeroData") bound to its text asset ("Data/heroes.csv"),
// so templates and tests all see the same rows:
//   const HeroData* row = lh::GameData::Heroes().Find("HeroCard_天海");

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "game/data/Card/SOData_CaedData.h"
#include "game/data/Enemy/SOData_EnemyData.h"
#include "game/data/GameLevel/SOData_GameLevelData.h"
#include "game/data/Hero/SOData_HeroData.h"
#include "game/data/Weapon/SOData_WeaponData.h"

namespace eng {
class FileWatcher;
}

namespace lh {

class GameData {
 public:
  /// The card file's name in the data folder.
  static constexpr std::string_view kCardsFile = CardFile::kName;
  /// The hero file's name.
  static constexpr std::string_view kHeroesFile = HeroFile::kName;
  /// The weapon file's name.
  static constexpr std::string_view kWeaponsFile = WeaponFile::kName;
  /// The enemy file's name.
  static constexpr std::string_view kEnemiesFile = EnemyFile::kName;
  /// The level file's name.
  static constexpr std::string_view kLevelsFile = LevelFile::kName;

  /// The card table's asset path.
  static constexpr std::string_view kCardsPath = "Data/SOData_CaedData";
  /// The hero table's asset path.
  static constexpr std::string_view kHeroesPath = "Data/SOData_HeroData";
  /// The weapon table's asset path.
  static constexpr std::string_view kWeaponsPath = "Data/SOData_WeaponData";
  /// The enemy table's asset path.
  static constexpr std::string_view kEnemiesPath = "Data/SOData_EnemyData";
  /// The level table's asset path.
  static constexpr std::string_view kLevelsPath = "Data/SOData_GameLevelData";

  /// Each table, read from its file on first use.
  static SOData_CaedData& Cards();
  static SOData_HeroData& Heroes();
  static SOData_WeaponData& Weapons();
  static SOData_EnemyData& Enemies();
  static SOData_GameLevelData& Levels();

  /// Reads the five files again and rebuilds the tables. A file that cannot be read is logged
  /// and its table keeps its rows.
  static void Reload();
  /// Reads the files from `folder` from now on (empty: "data" under the asset root), and reloads.
  static void SetFolder(std::filesystem::path folder);
  /// Where the five files are read from.
  static std::filesystem::path Folder();
  /// A digest of the five files' text as the game read it (64-bit FNV-1a over the files in a
  /// fixed order, each preceded by its name): two runs with the same digest play with the same
  /// numbers. Reads the tables first if they were not read yet.
  static std::uint64_t Digest();

  /// Rebuilds a table whenever its file changes on disk (the watcher checks once a second when
  /// polled; the game polls FileWatcher::Shared() through eng::FileWatchService).
  static void WatchFiles(eng::FileWatcher& watcher);
  static void WatchFiles();
  static void UnwatchFiles();
};

}  // namespace lh
