#pragma once
// What SQLite asks of the disk while a log is in scope: every flush of a file (a flush of
// a newly made journal also flushes its folder) and every file it deletes, with whether it
// flushes the folder after the deletion. The log sits over the system's own file layer as
// SQLite's default, so every connection opened while it lives goes through it; one log at
// a time.

#include <filesystem>
#include <vector>

namespace orv::test {

struct SqliteDiskEvent {
  enum class Kind { flush, deletion };
  Kind kind;
  std::filesystem::path path;
  bool folder_flushed = false;  // a deletion whose folder was flushed after it
};

class SqliteDiskLog {
 public:
  SqliteDiskLog();
  ~SqliteDiskLog();
  SqliteDiskLog(const SqliteDiskLog&) = delete;
  SqliteDiskLog& operator=(const SqliteDiskLog&) = delete;

  const std::vector<SqliteDiskEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  friend struct SqliteDiskLogAccess;
  std::vector<SqliteDiskEvent> events_;
};

}  // namespace orv::test
