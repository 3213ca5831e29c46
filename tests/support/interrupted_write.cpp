/*
 * Forks a child that changes a database and exits without committing, then checks from the parent
 * that the file changed and a journal remained.
 */
#include "tests/support/interrupted_write.h"

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/service_doubles.h"

namespace orv::test {

namespace fs = std::filesystem;

bool leave_interrupted_write(const fs::path& path, const std::function<void(db::Database&)>& change) {
  // Read before the fork, so the later comparison is against the file as it was before any change.
  const std::string before = read_file_bytes(path);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    try {
      db::Database database = db::Database::open(path, db::OpenMode::ReadWrite);
      database.cache_pages(1);
      database.begin();
      change(database);
      // As a kill: no rollback, no closing, no unlocking but the process's end.
      ::_exit(0);
    } catch (...) {
      ::_exit(1);
    }
  }
  int status = 0;
  // A fork, wait or exit-status failure, or a child exit code of 1 from an exception, all count as
  // no interrupted write.
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  fs::path journal = path;
  journal += "-journal";
  std::error_code ec;
  const auto journal_size = fs::file_size(journal, ec);
  // A missing journal sets ec, so an absent or empty journal gives false.
  return !ec && journal_size > 0 && read_file_bytes(path) != before;
}

}  // namespace orv::test
