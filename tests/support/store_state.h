#pragma once
// The key-value store's file seen from outside the game, as a restarted game finds it: its
// integrity check, and every key with its typed value, read straight from the table.
#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>

namespace test {

/// Key to typed value: "i:5" for a whole number, "s:text" for text.
using StoreState = std::map<std::string, std::string>;

/// Every key of the store's table on `db`; nothing when it cannot be read.
inline std::optional<StoreState> ReadStoreState(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs ORDER BY key", -1, &st, nullptr) != SQLITE_OK)
    return std::nullopt;
  StoreState s;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto text = [&](int column) {
      const unsigned char* t = sqlite3_column_text(st, column);
      return std::string(t ? reinterpret_cast<const char*>(t) : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
    };
    const std::string type = text(1);
    s[text(0)] = (type == "integer" ? "i:" : type == "text" ? "s:" : type + ":") + text(2);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) return std::nullopt;
  return s;
}

/// The file's `PRAGMA integrity_check` ("ok" when sound) and its contents, as a restarted game
/// finds them (a write-ahead log left by a kill is rolled in).
struct StoreFile {
  std::string integrity = "cannot open";
  std::optional<StoreState> state;
};

inline StoreFile ReadStoreFile(const std::string& path) {
  StoreFile f;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      f.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    f.state = ReadStoreState(db);
  }
  sqlite3_close_v2(db);
  return f;
}

inline std::string IntegrityCheck(const std::string& path) { return ReadStoreFile(path).integrity; }

/// "Coin=i:15 TiLi=i:3", for messages and for a child's reports (keys and values hold no line feed).
inline std::string Describe(const StoreState& s) {
  std::string out;
  for (const auto& [k, v] : s) out += (out.empty() ? "" : " ") + k + "=" + v;
  return out;
}

}  // namespace test
