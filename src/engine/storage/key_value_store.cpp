#include "engine/storage/key_value_store.h"

#include <SDL.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/app_settings.h"
#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string g_dataDirectory;

std::string Quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  out.append(s);
  out.push_back('"');
  return out;
}

/// What went wrong while opening a file.
enum class OpenResult { Ok, ReadOnly, Damaged, Unusable };

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// A write that failed because the file can no longer take writes (full disk, I/O error, made
/// read-only, moved away), not because of the write itself.
bool LosesTheFile(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return true;
    default:
      return false;
  }
}

/// The folders whose store was already reported as kept in memory: said once per folder and run.
bool FirstReportFor(const std::string& file) {
  static std::set<std::string> reported;
  std::error_code ec;
  fs::path folder = file.empty() ? fs::path() : fs::absolute(fs::path(file), ec).parent_path();
  return reported.insert(folder.lexically_normal().string()).second;
}

/// "file:" + `path` as an SQLite URI, reserved characters escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

/// Renames `from` to `to` unless `to` exists: a file moved aside is never overwritten.
bool RenameNoReplace(const std::string& from, const std::string& to, std::error_code& ec) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  // A file system without the flag: a hard link fails on an existing name, then the old name goes.
  if (::link(from.c_str(), to.c_str()) != 0 || ::unlink(from.c_str()) != 0) {
    ec.assign(errno, std::generic_category());
    return false;
  }
  return true;
}

/// "store.sqlite.corrupt-20240501-133700", with a counter if that name is taken.
std::string AsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".corrupt-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int i = 1; fs::exists(name, ec) && i < 1000; ++i) name = base + "-" + std::to_string(i);
  return name;
}

}  // namespace

struct KeyValueStore::Impl {
  sqlite3* db = nullptr;
  std::string path;
  bool persistent = false;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* clear = nullptr;
  // One entry per open transaction level: whether a write in it failed.
  std::vector<bool> failed;
  // Why the file stopped taking writes inside a transaction; the store moves to memory once that
  // transaction is taken back.
  std::string lostFile;
  std::string lastError;
  int lastCode = SQLITE_OK;

  ~Impl() { Close(); }

  void Close() {
    for (sqlite3_stmt** s : {&get, &set, &del, &clear}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    persistent = false;
    failed.clear();
    lostFile.clear();
  }

  bool Note(int rc) {
    lastCode = rc;
    lastError = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return false;
  }

  /// Runs one statement without parameters; the first column of the first row into `firstRow`.
  bool Exec(const char* sql, std::string* firstRow = nullptr) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return Note(rc);
    bool first = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      if (first && firstRow) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        *firstRow = t ? reinterpret_cast<const char*>(t) : "";
      }
      first = false;
    }
    if (rc != SQLITE_DONE) {
      Note(rc);
      sqlite3_finalize(st);
      return false;
    }
    sqlite3_finalize(st);
    return true;
  }

  OpenResult Fail() { return IsDamageCode(lastCode) ? OpenResult::Damaged : OpenResult::Unusable; }

  OpenResult OpenAt(const std::string& file, bool inMemory) {
    Close();
    lastCode = SQLITE_OK;
    lastError.clear();
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      Note(rc);
      Close();
      return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    if (!inMemory) {
      std::string check;
      if (!Exec("PRAGMA quick_check", &check)) return Fail();
      if (check != "ok") {
        lastCode = SQLITE_CORRUPT;
        lastError = "quick_check: " + check;
        return OpenResult::Damaged;
      }
      // SQLite opens a file it may not write read-only, without a word: every write would fail.
      if (sqlite3_db_readonly(db, "main") == 1) {
        lastCode = SQLITE_READONLY;
        lastError = "the file is read-only";
        return OpenResult::ReadOnly;
      }
      std::string mode;
      if (!Exec("PRAGMA journal_mode=WAL", &mode)) return Fail();
      if (mode != "wal") Log::Warning("Key-value store " + Quote(file) + " runs in journal mode " + mode + ", not WAL");
      if (!Exec("PRAGMA synchronous=FULL")) return Fail();
    }
    if (!Prepare()) return Fail();
    persistent = !inMemory;
    return OpenResult::Ok;
  }

  /// The table and the statements on the open connection.
  bool Prepare() {
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)")) return false;
    struct {
      sqlite3_stmt** st;
      const char* sql;
    } statements[] = {
        {&get, "SELECT value FROM prefs WHERE key = ?1"},
        {&set, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&del, "DELETE FROM prefs WHERE key = ?1"},
        {&clear, "DELETE FROM prefs"},
    };
    for (auto& s : statements) {
      int rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr);
      if (rc != SQLITE_OK) return Note(rc);
    }
    return true;
  }

  /// From now on the values live in memory only, starting from those of `source` (nullptr: none).
  /// Says so once per folder and run, with `why` the file cannot be used (not when asked for).
  void KeepInMemory(const std::string& why, sqlite3* source, bool asked = false) {
    sqlite3* memory = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        source) {
      if (sqlite3_backup* b = sqlite3_backup_init(memory, "main", source, "main")) {
        copied = sqlite3_backup_step(b, -1) == SQLITE_DONE;
        sqlite3_backup_finish(b);
      }
    }
    Close();  // also `source` when it is the store's own connection
    db = memory;
    if (!db || !Prepare()) {
      // Not even memory: every read gives its default, every write is dropped with an error.
      Log::Error("Key-value store cannot keep values even in memory: " + lastError);
      Close();
      return;
    }
    if (asked || !FirstReportFor(path)) return;
    std::string where = path.empty() ? "has no file" : Quote(path) + " cannot be saved to (" + why + ")";
    Log::Error("Key-value store " + where + ". Kept in memory only for this run" +
               (copied ? ": the saved values are read, changes are lost when the game closes" : ""));
  }

  /// The values of a file that cannot be written, read without writing anything beside it; the
  /// connection (to close) or nullptr.
  static sqlite3* OpenForReadingOnly(const std::string& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    sqlite3* ro = nullptr;
    for (const char* query : {"mode=ro", "immutable=1"}) {
      int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
      std::string check;
      sqlite3_stmt* st = nullptr;
      if (rc == SQLITE_OK && sqlite3_prepare_v2(ro, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        check = t ? reinterpret_cast<const char*>(t) : "";
      }
      sqlite3_finalize(st);
      if (check == "ok") return ro;
      sqlite3_close_v2(ro);
      ro = nullptr;
    }
    return nullptr;
  }

  /// Renames the damaged file (and its journal files) out of the way, never over another file; the
  /// new name, or empty with the reason in `why`.
  std::string MoveAside(const std::string& file, std::string& why) {
    std::error_code ec;
    std::string aside;
    for (int tries = 0; tries < 3; ++tries) {  // a name taken since it was chosen: choose again
      aside = AsideName(file);
      ec.clear();
      if (RenameNoReplace(file, aside, ec)) break;
      if (ec != std::errc::file_exists) break;
    }
    if (ec) {
      why = "it could not be moved to " + Quote(aside) + ": " + ec.message();
      return {};
    }
    // A write-ahead log left beside a fresh file would be read into it: keep it with its file.
    for (const char* side : {"-wal", "-shm"}) {
      std::error_code sideEc;
      if (fs::exists(file + side, sideEc) && !RenameNoReplace(file + side, aside + side, sideEc))
        fs::remove(file + side, sideEc);
    }
    return aside;
  }

  bool Open(const std::string& file) {
    Close();
    path = file;
    if (file.empty()) {
      KeepInMemory("", nullptr);
      return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(file).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    OpenResult r = OpenAt(file, false);
    if (r == OpenResult::Damaged) {
      std::string reason = lastError, why;
      Close();
      std::string aside = MoveAside(file, why);
      if (aside.empty()) {
        // Not moved, so not replaced either: the file stays as it is for whoever can mend it.
        KeepInMemory("it is damaged (" + reason + ") and " + why, nullptr);
        return false;
      }
      Log::Warning("Key-value store " + Quote(file) + " is damaged (" + reason + "); moved it to " + Quote(aside) +
                   " and started a fresh store");
      r = OpenAt(file, false);
    }
    if (r == OpenResult::Ok) return true;
    if (r == OpenResult::ReadOnly) {
      KeepInMemory(lastError, db);
      return false;
    }
    // The file cannot be written (a read-only folder, a folder in its place...): keep its values if
    // they can be read at all.
    std::string why = lastError;
    Close();
    sqlite3* source = OpenForReadingOnly(file);
    KeepInMemory(why, source);
    if (source) sqlite3_close_v2(source);
    return false;
  }

  /// Binds text (an empty view may carry no pointer: that would bind NULL).
  static void BindText(sqlite3_stmt* st, int index, std::string_view text) {
    sqlite3_bind_text(st, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_STATIC);
  }
  static void BindKey(sqlite3_stmt* st, std::string_view key) { BindText(st, 1, key); }

  /// Runs the prepared write `*which` with `bind` setting its parameters. When the file stops
  /// taking writes the store goes on in memory: outside a transaction the write is made there;
  /// inside one the whole transaction is taken back first (nothing half-kept), then the store moves.
  template <class Bind>
  void Write(sqlite3_stmt* Impl::*which, std::string_view what, std::string_view key, Bind bind) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      sqlite3_stmt* st = this->*which;
      bind(st);
      int rc = sqlite3_step(st);
      std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
      if (rc == SQLITE_DONE) return;
      if (persistent && LosesTheFile(rc)) {
        if (failed.empty()) {
          KeepInMemory(error, db);
          if (db && this->*which) continue;  // the same write, in memory
        } else {
          lostFile = error;
          for (std::size_t i = 0; i < failed.size(); ++i) failed[i] = true;
          return;
        }
      }
      Log::Error("Key-value store could not " + std::string(what) + " " + Quote(key) + ": " + error);
      if (!failed.empty()) failed.back() = true;
      return;
    }
  }

  bool Ready(std::string_view what, std::string_view key) {
    if (db && set) return true;
    Log::Error("Key-value store is not open; could not " + std::string(what) + " " + Quote(key));
    return false;
  }

  /// Runs `fn` with the stored value of `key` (not called when there is none).
  template <class Fn>
  void Read(std::string_view key, Fn&& fn) {
    if (!db || !get) return;
    BindKey(get, key);
    int rc = sqlite3_step(get);
    if (rc == SQLITE_ROW)
      fn(get);
    else if (rc != SQLITE_DONE)
      Log::Error("Key-value store could not read " + Quote(key) + ": " + sqlite3_errmsg(db));
    sqlite3_reset(get);
    sqlite3_clear_bindings(get);
  }
};

KeyValueStore::KeyValueStore() : impl_(std::make_unique<Impl>()) {}

KeyValueStore::KeyValueStore(const std::string& path) : KeyValueStore() { Open(path); }

KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::Open(const std::string& path) { return impl_->Open(path); }

void KeyValueStore::OpenInMemory() {
  Close();
  impl_->KeepInMemory("", nullptr, true);
}

void KeyValueStore::Close() {
  impl_->Close();
  impl_->path.clear();
}

bool KeyValueStore::isOpen() const { return impl_->db != nullptr; }
bool KeyValueStore::persistent() const { return impl_->persistent; }
const std::string& KeyValueStore::path() const { return impl_->path; }

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
  int out = defaultValue;
  impl_->Read(key, [&](sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_INTEGER) return;
    sqlite3_int64 v = sqlite3_column_int64(st, 0);
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) out = static_cast<int>(v);
  });
  return out;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string out(defaultValue);
  impl_->Read(key, [&](sqlite3_stmt* st) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return;
    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out.assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
  });
  return out;
}

bool KeyValueStore::HasKey(std::string_view key) const {
  bool found = false;
  impl_->Read(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  if (!impl_->Ready("save", key)) return;
  impl_->Write(&Impl::set, "save", key, [&](sqlite3_stmt* st) {
    Impl::BindKey(st, key);
    sqlite3_bind_int64(st, 2, value);
  });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (!impl_->Ready("save", key)) return;
  impl_->Write(&Impl::set, "save", key, [&](sqlite3_stmt* st) {
    Impl::BindKey(st, key);
    Impl::BindText(st, 2, value);
  });
}

void KeyValueStore::DeleteKey(std::string_view key) {
  if (!impl_->Ready("delete", key)) return;
  impl_->Write(&Impl::del, "delete", key, [&](sqlite3_stmt* st) { Impl::BindKey(st, key); });
}

void KeyValueStore::DeleteAll() {
  if (!impl_->Ready("delete", "every key")) return;
  impl_->Write(&Impl::clear, "delete", "every key", [](sqlite3_stmt*) {});
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  sqlite3* db = impl_->db;
  if (!db) return keys;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      keys.emplace_back(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
  }
  if (rc != SQLITE_DONE) Log::Error(std::string("Key-value store could not list its keys: ") + sqlite3_errmsg(db));
  sqlite3_finalize(st);
  return keys;
}

bool KeyValueStore::Transaction(const std::function<void()>& writes) {
  Impl& im = *impl_;
  if (!im.Ready("begin a transaction for", "its writes")) return false;
  const std::size_t level = im.failed.size();
  const std::string savepoint = "kv_" + std::to_string(level);
  bool begun = im.Exec(level == 0 ? "BEGIN IMMEDIATE" : ("SAVEPOINT " + savepoint).c_str());
  if (!begun && level == 0 && im.persistent && LosesTheFile(im.lastCode)) {
    im.KeepInMemory(im.lastError, im.db);  // nothing is written yet: the transaction runs in memory
    begun = im.db && im.Exec("BEGIN IMMEDIATE");
  }
  if (!begun) {
    Log::Error("Key-value store could not begin a transaction: " + im.lastError + "; nothing was written");
    return false;
  }
  im.failed.push_back(false);
  try {
    if (writes) writes();
  } catch (const std::exception& e) {
    Log::Error(std::string("Key-value transaction failed: ") + e.what() + "; its writes were taken back");
    im.failed.back() = true;
  } catch (...) {
    Log::Error("Key-value transaction failed; its writes were taken back");
    im.failed.back() = true;
  }
  if (!im.db || im.failed.size() != level + 1) return false;  // the store was closed inside
  bool ok = !im.failed.back();
  im.failed.pop_back();
  if (level == 0) {
    if (ok && !im.Exec("COMMIT")) {
      if (im.persistent && LosesTheFile(im.lastCode))
        im.lostFile = im.lastError;
      else
        Log::Error("Key-value store could not commit a transaction: " + im.lastError + "; its writes were taken back");
      ok = false;
    }
    if (!ok && sqlite3_get_autocommit(im.db) == 0) im.Exec("ROLLBACK");
    if (!im.lostFile.empty())
      im.KeepInMemory(std::exchange(im.lostFile, {}) + "; the transaction in progress was taken back", im.db);
  } else {
    if (!ok) im.Exec(("ROLLBACK TO " + savepoint).c_str());
    im.Exec(("RELEASE " + savepoint).c_str());
  }
  return ok;
}

bool KeyValueStore::Backup(const std::string& destinationPath) {
  Impl& im = *impl_;
  if (!im.db) {
    Log::Error("Key-value store is not open; no backup to " + Quote(destinationPath));
    return false;
  }
  if (!im.failed.empty()) {
    Log::Warning("Key-value store backup to " + Quote(destinationPath) + " refused inside a transaction");
    return false;
  }
  std::error_code ec;
  if (im.persistent && fs::equivalent(im.path, destinationPath, ec)) {
    Log::Warning("Key-value store backup refused: " + Quote(destinationPath) + " is the store itself");
    return false;
  }
  // Copy into a temporary file next to the destination, then put it in place in one rename.
  std::string temp = destinationPath + ".part";
  fs::remove(temp, ec);
  fs::remove(temp + "-journal", ec);
  sqlite3* out = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string error;
  if (rc == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(out, "main", im.db, "main");
    if (b) {
      rc = sqlite3_backup_step(b, -1);
      sqlite3_backup_finish(b);
      if (rc != SQLITE_DONE) error = sqlite3_errstr(rc);
    } else {
      error = sqlite3_errmsg(out);
    }
  } else {
    error = out ? sqlite3_errmsg(out) : sqlite3_errstr(rc);
  }
  sqlite3_close_v2(out);
  if (error.empty()) {
    fs::rename(temp, destinationPath, ec);
    if (ec) error = ec.message();
  }
  if (!error.empty()) {
    fs::remove(temp, ec);
    Log::Error("Key-value store backup to " + Quote(destinationPath) + " failed: " + error);
    return false;
  }
  return true;
}

void KeyValueStore::SetDataDirectory(std::string directory) { g_dataDirectory = std::move(directory); }

std::string KeyValueStore::DefaultPath() {
  std::string dir = g_dataDirectory;
  if (dir.empty())
    if (const char* env = AppSettings::Environment("DATA_DIR")) dir = env;
  if (!dir.empty()) return (fs::path(dir) / kFileName).string();
  // The user's data folder, named by the game.
  const AppIdentity& id = AppSettings::Identity();
  if (id.organisation.empty() || id.application.empty()) {
    Log::Warning("No save folder is named (AppSettings::SetIdentity): the key-value store has no file");
    return {};
  }
  char* pref = SDL_GetPrefPath(id.organisation.c_str(), id.application.c_str());
  if (!pref) {
    Log::Warning(std::string("No user data folder for the key-value store: ") + SDL_GetError());
    return {};
  }
  std::string out = (fs::path(pref) / kFileName).string();
  SDL_free(pref);
  return out;
}

}  // namespace eng
