#include "engine/storage/player_prefs.h"

#include <memory>

namespace eng {
namespace {
std::unique_ptr<KeyValueStore> g_store;
std::string g_fileOverride;
}  // namespace

KeyValueStore& PlayerPrefs::Store() {
  if (!g_store) {
    g_store = std::make_unique<KeyValueStore>();
    g_store->Open(g_fileOverride.empty() ? KeyValueStore::DefaultPath() : g_fileOverride);
  }
  return *g_store;
}

void PlayerPrefs::UseFile(std::string path) {
  g_fileOverride = std::move(path);
  Reset();
}

void PlayerPrefs::SetDataDirectory(std::string directory) {
  KeyValueStore::SetDataDirectory(std::move(directory));
  Reset();
}

void PlayerPrefs::Reset() { g_store.reset(); }

}  // namespace eng
