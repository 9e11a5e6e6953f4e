/*
 * Holds one KeyValueStore for the process. Store() makes and opens it on first use; the functions
 * that choose a file, folder or memory record the choice, then drop the open store so that the
 * next use opens the newly chosen one.
 */
#include "engine/storage/player_prefs.h"

#include <memory>

namespace eng {
namespace {
std::unique_ptr<KeyValueStore> g_store;
std::string g_fileOverride;
bool g_memoryOnly = false;
}  // namespace

KeyValueStore& PlayerPrefs::Store() {
  if (!g_store) {
    g_store = std::make_unique<KeyValueStore>();
    if (g_memoryOnly)
      g_store->OpenInMemory();
    else
      g_store->Open(g_fileOverride.empty() ? KeyValueStore::DefaultPath() : g_fileOverride);
  }
  return *g_store;
}

void PlayerPrefs::UseFile(std::string path) {
  g_fileOverride = std::move(path);
  g_memoryOnly = false;
  Reset();
}

void PlayerPrefs::SetDataDirectory(std::string directory) {
  KeyValueStore::SetDataDirectory(std::move(directory));
  Reset();
}

void PlayerPrefs::UseMemoryOnly() {
  g_memoryOnly = true;
  Reset();
}

// A reference obtained earlier from Store() dangles after this.
void PlayerPrefs::Reset() { g_store.reset(); }

}  // namespace eng
