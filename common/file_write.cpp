#include "common/file_write.h"

#include <fstream>
#include <system_error>

#include "common/program_folder.h"

namespace orv {

namespace fs = std::filesystem;

std::string replace_file_contents(const fs::path& path, std::string_view bytes) {
  fs::path temporary = path;
  temporary += ".tmp~";
  const auto drop_temporary = [&] {
    std::error_code ignored;
    fs::remove(temporary, ignored);
  };
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path_text(temporary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      drop_temporary();
      return "cannot write " + path_text(temporary);
    }
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    drop_temporary();
    return ec.message();
  }
  return {};
}

}  // namespace orv
