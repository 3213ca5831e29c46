#include "common/program_folder.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace orv {
namespace {
fs::path& folder_storage() {
  static fs::path folder = fs::current_path();
  return folder;
}

fs::path comparable_path(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path.lexically_normal() : p;
}
}  // namespace

const fs::path& program_folder() { return folder_storage(); }

void set_program_folder(const fs::path& folder) {
  folder_storage() = fs::absolute(folder).lexically_normal();
}

fs::path program_path(const fs::path& relative) {
  if (relative.is_absolute()) throw std::invalid_argument("not a program path: " + path_text(relative));
  const fs::path joined = (program_folder() / relative).lexically_normal();
  if (!inside_program_folder(joined))
    throw std::invalid_argument("path leaves the program folder: " + path_text(relative));
  return joined;
}

bool is_program_file(const std::string& path, const fs::path& relative) {
  return comparable_path(text_path(path)) == comparable_path(program_path(relative));
}

bool inside_program_folder(const fs::path& path) {
  std::error_code ec;
  fs::path full = fs::weakly_canonical(fs::absolute(path), ec);
  if (ec) full = fs::absolute(path).lexically_normal();
  fs::path base = fs::weakly_canonical(program_folder(), ec);
  if (ec) base = program_folder();
  const fs::path rel = full.lexically_relative(base);
  if (rel.empty()) return false;
  const auto first = *rel.begin();
  return first != ".." && !rel.is_absolute();
}

std::string path_text(const fs::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path text_path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace orv
