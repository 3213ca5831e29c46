/*
 * Puts a logging layer over SQLite's system file layer and registers it as the default, so every
 * connection opened afterwards goes through it. Each open file gets one block: a LoggedFile
 * header, then the system layer's own handle. Every file method forwards to that inner handle.
 * Syncs and deletions are also recorded into the one live SqliteDiskLog.
 */
#include "tests/support/sqlite_disk_log.h"

#include <sqlite3.h>

#include <stdexcept>

namespace orv::test {

// This friend struct lets the file-layer callbacks append to the log's private events.
struct SqliteDiskLogAccess {
  static void add(SqliteDiskLog& log, SqliteDiskEvent event) { log.events_.push_back(std::move(event)); }
};

namespace {

// This is null when no log lives; the shim is then still registered nowhere, and record drops
// anything it is given.
SqliteDiskLog* active_log = nullptr;
sqlite3_vfs* system_vfs = nullptr;
sqlite3_vfs logging_vfs;

// SQLite may pass a null name, for example for temporary files; such events are stored with an
// empty path.
void record(SqliteDiskEvent::Kind kind, const char* path, bool folder_flushed) {
  if (active_log)
    SqliteDiskLogAccess::add(*active_log, {kind, path ? path : "", folder_flushed});
}

// SQLite's file handle, followed in the same block by the system layer's own handle.
struct LoggedFile {
  // The base handle must stay first, because SQLite hands the callbacks a sqlite3_file* that is
  // cast back to LoggedFile.
  sqlite3_file base;
  const char* path;  // SQLite keeps the name valid until the file is closed
  // This points just past the header, into the room that szOsFile reserves for the system handle.
  sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

LoggedFile* logged(sqlite3_file* f) { return reinterpret_cast<LoggedFile*>(f); }
sqlite3_file* inner(sqlite3_file* f) { return logged(f)->inner(); }
const sqlite3_io_methods& methods(sqlite3_file* f) { return *inner(f)->pMethods; }

int file_close(sqlite3_file* f) { return methods(f).xClose(inner(f)); }
int file_read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
  return methods(f).xRead(inner(f), out, n, at);
}
int file_write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  return methods(f).xWrite(inner(f), in, n, at);
}
int file_truncate(sqlite3_file* f, sqlite3_int64 size) { return methods(f).xTruncate(inner(f), size); }
int file_sync(sqlite3_file* f, int flags) {
  // The flush is recorded before forwarding, so it is logged even when the system sync fails.
  record(SqliteDiskEvent::Kind::flush, logged(f)->path, false);
  return methods(f).xSync(inner(f), flags);
}
int file_size(sqlite3_file* f, sqlite3_int64* size) { return methods(f).xFileSize(inner(f), size); }
int file_lock(sqlite3_file* f, int lock) { return methods(f).xLock(inner(f), lock); }
int file_unlock(sqlite3_file* f, int lock) { return methods(f).xUnlock(inner(f), lock); }
int file_check_reserved(sqlite3_file* f, int* out) {
  return methods(f).xCheckReservedLock(inner(f), out);
}
int file_control(sqlite3_file* f, int op, void* arg) { return methods(f).xFileControl(inner(f), op, arg); }
int file_sector_size(sqlite3_file* f) { return methods(f).xSectorSize(inner(f)); }
int file_device(sqlite3_file* f) { return methods(f).xDeviceCharacteristics(inner(f)); }
int file_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return methods(f).xShmMap(inner(f), region, size, extend, out);
}
int file_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
  return methods(f).xShmLock(inner(f), offset, n, flags);
}
void file_shm_barrier(sqlite3_file* f) { methods(f).xShmBarrier(inner(f)); }
int file_shm_unmap(sqlite3_file* f, int remove) { return methods(f).xShmUnmap(inner(f), remove); }
int file_fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  return methods(f).xFetch(inner(f), at, n, out);
}
int file_unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return methods(f).xUnfetch(inner(f), at, p);
}

// Version 3, with the entries in the field order of sqlite3_io_methods. Every slot forwards, so
// the wrapped file keeps shared memory and memory mapping.
const sqlite3_io_methods logged_methods = {
    3,           file_close,          file_read,        file_write,      file_truncate,
    file_sync,   file_size,           file_lock,        file_unlock,     file_check_reserved,
    file_control, file_sector_size,   file_device,      file_shm_map,    file_shm_lock,
    file_shm_barrier, file_shm_unmap, file_fetch,       file_unfetch,
};

int vfs_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  LoggedFile* file = logged(f);
  // While pMethods is null, SQLite does not call xClose on a failed open, so the inner handle is
  // never closed twice.
  file->base.pMethods = nullptr;
  file->path = name;
  const int rc = system_vfs->xOpen(system_vfs, name, file->inner(), flags, out_flags);
  // The system layer's methods are version 3 (memory mapping and shared memory), like ours.
  if (rc == SQLITE_OK && file->inner()->pMethods) file->base.pMethods = &logged_methods;
  return rc;
}

int vfs_delete(sqlite3_vfs*, const char* name, int flush_folder) {
  record(SqliteDiskEvent::Kind::deletion, name, flush_folder != 0);
  return system_vfs->xDelete(system_vfs, name, flush_folder);
}

}  // namespace

SqliteDiskLog::SqliteDiskLog() {
  if (active_log) throw std::logic_error("one SQLite disk log at a time");
  // The shim is built once, copied from the default file layer found at the first construction,
  // and reused by later logs.
  if (!system_vfs) {
    system_vfs = sqlite3_vfs_find(nullptr);
    // Everything else (names, access, time, randomness) is the system layer's own.
    logging_vfs = *system_vfs;
    logging_vfs.zName = "orv_disk_log";
    // The block holds both handles: SQLite allocates this many bytes per file, and inner() relies
    // on that room.
    logging_vfs.szOsFile = static_cast<int>(sizeof(LoggedFile)) + system_vfs->szOsFile;
    logging_vfs.xOpen = vfs_open;
    logging_vfs.xDelete = vfs_delete;
  }
  active_log = this;
  // Passing 1 makes the shim the default file layer for connections opened from here on.
  sqlite3_vfs_register(&logging_vfs, 1);
}

SqliteDiskLog::~SqliteDiskLog() {
  sqlite3_vfs_unregister(&logging_vfs);
  // Registering the system layer again makes it the default once more.
  sqlite3_vfs_register(system_vfs, 1);
  active_log = nullptr;
}

}  // namespace orv::test
