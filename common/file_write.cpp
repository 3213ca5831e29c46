/*
 * Writes whole files through a temporary sibling, named after the target with ".tmp~" appended.
 * The bytes or a copy go there; move_into_place then flushes the temporary with fsync, renames it
 * over the target and flushes the parent folder. Errors come back as text, an empty string meaning
 * success, and each failure removes the temporary. An installed observer hears of each flush just
 * before it happens.
 */
#include "common/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>

#include "common/program_folder.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

FlushObserver& observer() {
  static FlushObserver installed;
  return installed;
}

void tell(FlushKind kind, const fs::path& path) {
  if (observer()) observer()(kind, path);
}

// fsync of an open descriptor of `path`; empty on success, else the reason.
std::string flush_path(const fs::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return "cannot open " + path_text(path) + ": " + std::strerror(errno);
  int result = 0;
  // fsync is retried while a signal interrupts it; errno is saved before close, which could
  // overwrite it.
  do {
    result = ::fsync(fd);
  } while (result != 0 && errno == EINTR);
  const int error = result == 0 ? 0 : errno;
  ::close(fd);
  if (error != 0) return "cannot flush " + path_text(path) + ": " + std::strerror(error);
  return {};
}

std::string flush_file(const fs::path& path) {
  tell(FlushKind::file, path);
  return flush_path(path, O_RDONLY);
}

// A folder that cannot be flushed (some file systems refuse fsync on folders) does not
// undo the rename already made: the new file is in place, only less durably.
void flush_folder(const fs::path& folder) {
  tell(FlushKind::folder, folder);
  (void)flush_path(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY);
}

fs::path temporary_beside(const fs::path& path) {
  fs::path temporary = path;
  // Appending to the name keeps the temporary in the target's folder, so the rename stays within
  // one file system: "a.orv" becomes "a.orv.tmp~".
  temporary += ".tmp~";
  return temporary;
}

void remove_quietly(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

}  // namespace

void set_flush_observer(FlushObserver installed) { observer() = std::move(installed); }

std::string move_into_place(const fs::path& temporary, const fs::path& target) {
  // The temporary is flushed before the rename, so the target's name never points at data that is
  // still only in memory.
  if (std::string error = flush_file(temporary); !error.empty()) {
    remove_quietly(temporary);
    return error;
  }
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    remove_quietly(temporary);
    return ec.message();
  }
  flush_folder(target.parent_path());
  return {};
}

std::string replace_file_contents(const fs::path& path, std::string_view bytes) {
  const fs::path temporary = temporary_beside(path);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path_text(temporary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so a failed write may show only after close.
    out.close();
    if (!out) {
      remove_quietly(temporary);
      return "cannot write " + path_text(temporary);
    }
  }
  return move_into_place(temporary, path);
}

std::string copy_file_replacing(const fs::path& source, const fs::path& target) {
  const fs::path temporary = temporary_beside(target);
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return "no file " + path_text(source);
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    remove_quietly(temporary);
    return ec.message();
  }
  return move_into_place(temporary, target);
}

}  // namespace orv
