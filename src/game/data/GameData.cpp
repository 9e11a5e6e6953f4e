/*
 * Binds the five data tables to their CSV texts on first use and keeps them current afterwards. An
 * accessor reads the file into a text asset, attaches it to the table and builds the rows; later
 * calls return the same table. Reloading, by hand or from a file watcher, reads the text again and
 * rebuilds the rows in place. The folder override and the record of active watches are shared
 * state, so a change of folder has to reload the tables and move the watches along.
 */
#include "game/data/GameData.h"

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/file_watcher.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/text_asset.h"

namespace lh {
namespace {

// An empty path means no override: files then come from the game's resources.
std::filesystem::path& FolderOverride() {
  static std::filesystem::path folder;
  return folder;
}

// The watcher is borrowed, not owned, so it must stay alive until `UnwatchFiles` has handed back
// the ids.
struct Watching {
  eng::FileWatcher* watcher = nullptr;
  std::vector<int> ids;
};
Watching& Watches() {
  static Watching w;
  return w;
}

std::string TextPath(std::string_view file) { return "Data/" + std::string(file); }

/// Reads `file` into its text asset from the current folder; false (logged) when unreadable.
bool ReadText(eng::TextAsset& text, std::string_view file) {
  if (FolderOverride().empty()) return text.LoadResource("data/" + std::string(file));
  std::filesystem::path full = FolderOverride() / std::string(file);
  return text.LoadFile(full, full.string());
}

// Makes the same choice of folder as `ReadText`, so that the watched file follows the override.
std::filesystem::path FileOf(std::string_view file) {
  if (!FolderOverride().empty()) return FolderOverride() / std::string(file);
  return eng::Resources::Root() / "data" / std::string(file);
}

/// The table at `tablePath`, bound to the text asset of `file` (read on first use).
template <class Table>
Table& Shipped(std::string_view tablePath, std::string_view file) {
  // Bound once, on first use; afterwards the table is whatever the game made of it.
  if (Table* t = eng::Assets::Find<Table>(tablePath); t && eng::Assets::Find<eng::TextAsset>(TextPath(file))) return *t;
  // The order matters: the text is read before the table is attached to it, and `OnValidate` comes
  // last because it builds the rows from that text.
  auto& text = eng::Assets::Get<eng::TextAsset>(TextPath(file));
  ReadText(text, file);
  Table& table = eng::Assets::Get<Table>(tablePath);
  table.SetDataFile(&text);
  table.OnValidate();
  return table;
}

// Rebuilds the existing table object, so references to the table stay good, but row pointers from
// `Find` do not survive it.
template <class Table>
void ReloadOne(Table& table, std::string_view file, bool announce) {
  auto& text = eng::Assets::Get<eng::TextAsset>(TextPath(file));
  if (!ReadText(text, file)) return;  // logged; the rows stay
  table.SetDataFile(&text);
  auto report = table.Rebuild();
  if (announce && report)
    eng::Log::Info("Reloaded " + text.displayName() + ": " + std::to_string(report->rows) +
                   (report->rows == 1 ? " row" : " rows"));
}

}  // namespace

SOData_CaedData& GameData::Cards() { return Shipped<SOData_CaedData>(kCardsPath, kCardsFile); }
SOData_HeroData& GameData::Heroes() { return Shipped<SOData_HeroData>(kHeroesPath, kHeroesFile); }
SOData_WeaponData& GameData::Weapons() { return Shipped<SOData_WeaponData>(kWeaponsPath, kWeaponsFile); }
SOData_EnemyData& GameData::Enemies() { return Shipped<SOData_EnemyData>(kEnemiesPath, kEnemiesFile); }
SOData_GameLevelData& GameData::Levels() { return Shipped<SOData_GameLevelData>(kLevelsPath, kLevelsFile); }

void GameData::Reload() {
  // On the very first use the accessor already loads the table, and the file is then read a second
  // time.
  ReloadOne(Cards(), kCardsFile, false);
  ReloadOne(Heroes(), kHeroesFile, false);
  ReloadOne(Weapons(), kWeaponsFile, false);
  ReloadOne(Enemies(), kEnemiesFile, false);
  ReloadOne(Levels(), kLevelsFile, false);
}

void GameData::SetFolder(std::filesystem::path folder) {
  bool watching = Watches().watcher != nullptr;
  // Copied first because `UnwatchFiles` clears the stored pointer, which is needed again below.
  eng::FileWatcher* watcher = Watches().watcher;
  if (watching) UnwatchFiles();
  FolderOverride() = std::move(folder);
  Reload();
  // Watches are registered by full path, so they have to be made anew once the override has
  // changed.
  if (watching) WatchFiles(*watcher);
}

std::filesystem::path GameData::Folder() { return FileOf("").parent_path(); }

std::uint64_t GameData::Digest() {
  Cards(), Heroes(), Weapons(), Enemies(), Levels();  // bound and read
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](std::string_view bytes) {
    // Each byte is mixed in by xor and then multiplied, with unsigned wraparound, so the order of
    // the bytes affects the result.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  };
  for (std::string_view file : {kCardsFile, kHeroesFile, kWeaponsFile, kEnemiesFile, kLevelsFile}) {
    add(file);
    // The zero byte separates name from content; the explicit length 1 is needed because a view
    // built from "\0" alone would be empty.
    add(std::string_view("\0", 1));
    // Hashes the text, not the parsed rows, so even an edit to a column the game skips changes the
    // digest.
    add(eng::Assets::Get<eng::TextAsset>(TextPath(file)).text);
  }
  return h;
}

void GameData::WatchFiles(eng::FileWatcher& watcher) {
  // Drops earlier watches first, so calling this twice does not reload a file twice per change.
  UnwatchFiles();
  Watches().watcher = &watcher;
  auto watch = [&](std::string_view file, auto reload) {
    Watches().ids.push_back(watcher.Watch(FileOf(file), reload));
  };
  // The callbacks capture nothing and look the table up when they run, so they hold no reference
  // that could go stale.
  watch(kCardsFile, [] { ReloadOne(Cards(), kCardsFile, true); });
  watch(kHeroesFile, [] { ReloadOne(Heroes(), kHeroesFile, true); });
  watch(kWeaponsFile, [] { ReloadOne(Weapons(), kWeaponsFile, true); });
  watch(kEnemiesFile, [] { ReloadOne(Enemies(), kEnemiesFile, true); });
  watch(kLevelsFile, [] { ReloadOne(Levels(), kLevelsFile, true); });
}

void GameData::WatchFiles() { WatchFiles(eng::FileWatcher::Shared()); }

void GameData::UnwatchFiles() {
  Watching& w = Watches();
  if (w.watcher)
    for (int id : w.ids) w.watcher->Unwatch(id);
  w.ids.clear();
  w.watcher = nullptr;
}

}  // namespace lh
