/*
 * Keeps the program's current folder in one static path, which starts at the process's working
 * folder on first use, or "/" when that cannot be read.
 */
#include "common/current_folder.h"

#include <system_error>

namespace fs = std::filesystem;

namespace orv {
namespace {

fs::path& stored_folder() {
  static fs::path folder = [] {
    std::error_code ec;
    fs::path start = fs::current_path(ec);
    return ec ? fs::path("/") : start;
  }();
  return folder;
}

}  // namespace

const fs::path& current_folder() { return stored_folder(); }

void set_current_folder(const fs::path& folder) { stored_folder() = folder; }

}  // namespace orv
