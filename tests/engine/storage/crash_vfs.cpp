/*
 * Puts a set of SQLite callbacks in front of the system's own layer and journals what each write
 * or cut replaced, so that a power loss can be replayed on the real files. The constructor
 * registers the layer; SQLite then calls Open, which wraps a system file and hands out the method
 * table through which later calls arrive. Write and Truncate add undo records under the file's
 * path, and a completed Sync erases them. The sync chosen by CrashAtSync runs Crash instead, which
 * settles the records still held and sets the flag that the callbacks test. Connections must be
 * closed before the layer is destroyed, since their files point back to it.
 */
#include "engine/storage/crash_vfs.h"  // tests/engine/storage

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <random>

namespace test {

struct CrashVfs::Impl {
  // SQLite allocates this as raw memory of szOsFile bytes and knows only the leading sqlite3_file,
  // so base must stay the first member for the cast in F to hold.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the system layer's file, allocated just after this struct
    CrashVfs* owner;
    std::string path;
  };

  static CrashVfs* Owner(sqlite3_vfs* vfs) { return static_cast<CrashVfs*>(vfs->pAppData); }
  static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  // A size that cannot be read counts as 0, which makes Write treat the whole write as growth.
  static std::int64_t SizeOf(File* f) {
    sqlite3_int64 size = 0;
    if (f->real->pMethods->xFileSize(f->real, &size) != SQLITE_OK) return 0;
    return size;
  }

  // ---- files ----
  static int Close(sqlite3_file* file) {
    // Works after a crash too, so that the store can still be closed. The path was built by
    // placement new in Open and SQLite frees only raw memory, so its destructor is called by hand.
    File* f = F(file);
    int rc = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    f->path.~basic_string();
    return rc;
  }
  static int Read(sqlite3_file* file, void* buf, int n, sqlite3_int64 off) {
    File* f = F(file);
    if (f->owner->crashed_) return SQLITE_IOERR_READ;
    return f->real->pMethods->xRead(f->real, buf, n, off);
  }
  static int Write(sqlite3_file* file, const void* buf, int n, sqlite3_int64 off) {
    File* f = F(file);
    CrashVfs& o = *f->owner;
    if (o.crashed_) return SQLITE_IOERR_WRITE;
    const std::int64_t size = SizeOf(f);
    // Only bytes past the old end use up the budget: 4096 bytes at offset 2048 of a 4096-byte file
    // end at 6144, so grows is 2048 and the other 2048 are overwritten.
    const std::int64_t grows = off + n > size ? off + n - size : 0;
    // Refused before the system layer is called, so a write that does not fit changes nothing, not
    // even the part inside the old size.
    if (o.spaceLeft_ >= 0 && grows > o.spaceLeft_) return SQLITE_FULL;
    Unsynced u;
    u.offset = off;
    u.length = n;
    u.oldSize = size;
    const std::int64_t inside = std::max<std::int64_t>(0, std::min<std::int64_t>(off + n, size) - off);
    if (inside > 0) {
      u.before.resize(static_cast<std::size_t>(inside));
      // The old bytes must be read before xWrite replaces them.
      if (f->real->pMethods->xRead(f->real, u.before.data(), static_cast<int>(inside), off) != SQLITE_OK)
        u.before.clear();
    }
    int rc = f->real->pMethods->xWrite(f->real, buf, n, off);
    if (rc == SQLITE_OK) {
      if (o.spaceLeft_ >= 0) o.spaceLeft_ -= grows;
      // A file opened without a name is not recorded, because Crash reopens files by path.
      if (!f->path.empty()) o.unsynced_[f->path].push_back(std::move(u));
    }
    return rc;
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File* f = F(file);
    CrashVfs& o = *f->owner;
    if (o.crashed_) return SQLITE_IOERR_TRUNCATE;
    Unsynced u;
    u.offset = size;
    u.oldSize = SizeOf(f);
    // A cut saves the tail it removes: from 8192 to 4096 bytes, the record has offset 4096, 4096
    // old bytes and length 0.
    if (u.oldSize > size) {
      u.before.resize(static_cast<std::size_t>(u.oldSize - size));
      if (f->real->pMethods->xRead(f->real, u.before.data(), static_cast<int>(u.before.size()), size) != SQLITE_OK)
        u.before.clear();
    }
    int rc = f->real->pMethods->xTruncate(f->real, size);
    if (rc == SQLITE_OK && !f->path.empty()) o.unsynced_[f->path].push_back(std::move(u));
    return rc;
  }
  static int Sync(sqlite3_file* file, int flags) {
    File* f = F(file);
    CrashVfs& o = *f->owner;
    if (o.crashed_) return SQLITE_IOERR_FSYNC;
    // syncs_ counts completed syncs, so the one under way is syncs_ + 1. The crash comes before
    // xSync, and this file's writes are therefore still among the unsynced ones.
    if (o.crashAt_ > 0 && o.syncs_ + 1 == o.crashAt_) {
      o.Crash();
      return SQLITE_IOERR_FSYNC;
    }
    int rc = f->real->pMethods->xSync(f->real, flags);
    if (rc == SQLITE_OK) {
      ++o.syncs_;
      // Only this file's records go; writes to other files, such as the write-ahead log, wait for
      // their own sync.
      o.unsynced_.erase(f->path);
    }
    return rc;
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    File* f = F(file);
    if (f->owner->crashed_) return SQLITE_IOERR_FSTAT;
    return f->real->pMethods->xFileSize(f->real, size);
  }
  static int Lock(sqlite3_file* file, int level) {
    File* f = F(file);
    if (f->owner->crashed_) return SQLITE_IOERR_LOCK;
    return f->real->pMethods->xLock(f->real, level);
  }
  // Passed on even after a crash, so that a closing connection can release its locks.
  static int Unlock(sqlite3_file* file, int level) { return F(file)->real->pMethods->xUnlock(F(file)->real, level); }
  static int CheckReservedLock(sqlite3_file* file, int* out) {
    return F(file)->real->pMethods->xCheckReservedLock(F(file)->real, out);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    return F(file)->real->pMethods->xFileControl(F(file)->real, op, arg);
  }
  static int SectorSize(sqlite3_file* file) { return F(file)->real->pMethods->xSectorSize(F(file)->real); }
  static int DeviceCharacteristics(sqlite3_file* file) {
    return F(file)->real->pMethods->xDeviceCharacteristics(F(file)->real);
  }
  static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** p) {
    File* f = F(file);
    if (f->owner->crashed_) return SQLITE_IOERR_SHMMAP;
    return f->real->pMethods->xShmMap(f->real, page, size, extend, p);
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    File* f = F(file);
    // After a crash only taking a lock fails; releasing one still goes through.
    if (f->owner->crashed_ && (flags & SQLITE_SHM_LOCK)) return SQLITE_IOERR_SHMLOCK;
    return f->real->pMethods->xShmLock(f->real, offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* file) { F(file)->real->pMethods->xShmBarrier(F(file)->real); }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    // After a crash the delete request is dropped, so closing the store does not remove the
    // shared-memory file.
    return F(file)->real->pMethods->xShmUnmap(F(file)->real, F(file)->owner->crashed_ ? 0 : deleteFlag);
  }

  static const sqlite3_io_methods* Methods() {
    // Version 2 ends with the shared-memory methods that write-ahead logging needs. The two null
    // entries belong to version 3, memory-mapped reads, which would bypass Read.
    static const sqlite3_io_methods m = {2,
                                         &Close,
                                         &Read,
                                         &Write,
                                         &Truncate,
                                         &Sync,
                                         &FileSize,
                                         &Lock,
                                         &Unlock,
                                         &CheckReservedLock,
                                         &FileControl,
                                         &SectorSize,
                                         &DeviceCharacteristics,
                                         &ShmMap,
                                         &ShmLock,
                                         &ShmBarrier,
                                         &ShmUnmap,
                                         nullptr,
                                         nullptr};
    return &m;
  }

  // ---- the layer ----
  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    CrashVfs& o = *Owner(vfs);
    File* f = F(file);
    // SQLite calls xClose on any file whose pMethods is set, even when the open failed, so this
    // stays null until everything below has succeeded.
    f->base.pMethods = nullptr;
    if (o.crashed_) return SQLITE_CANTOPEN;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->real->pMethods = nullptr;
    f->owner = &o;
    new (&f->path) std::string(name ? name : "");
    int rc = o.real_->xOpen(o.real_, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
      // The system layer may set its methods and still fail; SQLite never sees that inner file, so
      // it is closed here.
      if (f->real->pMethods) f->real->pMethods->xClose(f->real);
      f->path.~basic_string();
      return rc;
    }
    f->base.pMethods = Methods();
    return SQLITE_OK;
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    CrashVfs& o = *Owner(vfs);
    if (o.crashed_) return SQLITE_IOERR_DELETE;
    // Forgets the old records, so that a crash cannot apply them to a later file of the same name.
    o.unsynced_.erase(name);
    return o.real_->xDelete(o.real_, name, syncDir);
  }
  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    CrashVfs& o = *Owner(vfs);
    if (o.crashed_) return SQLITE_IOERR_ACCESS;
    return o.real_->xAccess(o.real_, name, flags, out);
  }
  static int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return Owner(vfs)->real_->xFullPathname(Owner(vfs)->real_, name, n, out);
  }
  static int Randomness(sqlite3_vfs* vfs, int n, char* out) {
    return Owner(vfs)->real_->xRandomness(Owner(vfs)->real_, n, out);
  }
  static int Sleep(sqlite3_vfs* vfs, int us) { return Owner(vfs)->real_->xSleep(Owner(vfs)->real_, us); }
  static int CurrentTime(sqlite3_vfs* vfs, double* t) { return Owner(vfs)->real_->xCurrentTime(Owner(vfs)->real_, t); }
  static int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
    return Owner(vfs)->real_->xGetLastError(Owner(vfs)->real_, n, out);
  }
  static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* t) {
    return Owner(vfs)->real_->xCurrentTimeInt64(Owner(vfs)->real_, t);
  }
};

// The system layer is looked up before this one is registered; afterwards the default lookup would
// return this layer itself.
CrashVfs::CrashVfs() : vfs_(std::make_unique<sqlite3_vfs>()), real_(sqlite3_vfs_find(nullptr)) {
  sqlite3_vfs& v = *vfs_;
  std::memset(&v, 0, sizeof v);
  v.iVersion = 2;
  // Room for both structs in one block: Open places the system's file right after File.
  v.szOsFile = static_cast<int>(sizeof(Impl::File)) + real_->szOsFile;
  v.mxPathname = real_->mxPathname;
  v.zName = "lh-crash";
  v.pAppData = this;
  v.xOpen = &Impl::Open;
  v.xDelete = &Impl::Delete;
  v.xAccess = &Impl::Access;
  v.xFullPathname = &Impl::FullPathname;
  v.xRandomness = &Impl::Randomness;
  v.xSleep = &Impl::Sleep;
  v.xCurrentTime = &Impl::CurrentTime;
  v.xGetLastError = &Impl::GetLastError;
  v.xCurrentTimeInt64 = &Impl::CurrentTimeInt64;
  sqlite3_vfs_register(&v, 1);
}

CrashVfs::~CrashVfs() {
  sqlite3_vfs_unregister(vfs_.get());
  sqlite3_vfs_register(real_, 1);
}

void CrashVfs::CrashAtSync(int n, std::uint64_t seed) {
  // Turned into an absolute count: with 5 syncs completed, n = 1 gives 6, and Sync stops when 5 +
  // 1 equals it.
  crashAt_ = n > 0 ? syncs_ + n : 0;
  seed_ = seed;
}

void CrashVfs::SetSpaceLeft(std::int64_t bytes) { spaceLeft_ = bytes; }

void CrashVfs::Reset() {
  crashAt_ = 0;
  crashed_ = false;
  syncs_ = 0;
  spaceLeft_ = -1;
  unsynced_.clear();
  fates_ = {};
}

void CrashVfs::Crash() {
  crashed_ = true;
  // The map is walked in path order and one generator supplies both choices and noise, so the same
  // seed and the same records give the same result.
  std::mt19937_64 random(seed_);
  for (auto& [path, writes] : unsynced_) {
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    // Latest first, so that each write dropped gets back the bytes that stood before it.
    for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
      const Unsynced& u = *it;
      switch (random() % 3) {
        case 0: {  // dropped: the old bytes and the old end come back
          ++fates_.dropped;
          // For a cut this write also brings back the old length, since it puts the tail back past
          // the present end.
          if (!u.before.empty() && ::pwrite(fd, u.before.data(), u.before.size(), u.offset) < 0) break;
          struct stat st {};
          // Shortens the file only if this write still forms its end. Two dropped appends, 4096 to
          // 8192 to 12288, go back to 8192 and then 4096; if the later one was kept, the end stays
          // at 12288.
          if (::fstat(fd, &st) == 0 && u.length > 0 && st.st_size == u.offset + u.length && u.oldSize < st.st_size &&
              ::ftruncate(fd, u.oldSize) != 0)
            break;
          break;
        }
        case 1:  // kept as written
          ++fates_.kept;
          break;
        default: {  // garbled: what reached the disk is noise
          ++fates_.garbled;
          // A cut has length 0, so it gets no noise and stays as made, though it counts as
          // garbled.
          std::string noise(static_cast<std::size_t>(u.length), '\0');
          for (char& c : noise) c = static_cast<char>(random());
          if (u.length > 0 && ::pwrite(fd, noise.data(), noise.size(), u.offset) < 0) break;
          break;
        }
      }
    }
    ::close(fd);
  }
  unsynced_.clear();
}

}  // namespace test
