/*
 * Keeps the program folder, which starts at the process's working folder on first use, and turns
 * names into paths that must stay inside it. program_path joins fixed names lexically and checks
 * the result with inside_program_folder. resolve_in_folder walks names read from data one
 * component at a time, falling back to matches that ignore ASCII case, and accepts the result only
 * when, links followed, it lies strictly below the folder. Paths become text and back as UTF-8
 * bytes.
 */
#include "common/program_folder.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace orv {
namespace {
fs::path& folder_storage() {
  static fs::path folder = fs::current_path();
  return folder;
}

fs::path comparable_path(const fs::path& path) {
  std::error_code ec;
  // Errors fall back to a purely lexical form, so the comparison still gives an answer for paths
  // that cannot be resolved.
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path.lexically_normal() : p;
}

std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The entry of `folder` whose name equals `name` without regard to ASCII case, the first in
// name order; nothing when none does or the folder cannot be read.
std::optional<fs::path> entry_ignoring_case(const fs::path& folder, const fs::path& name) {
  const std::string wanted = lower_ascii(path_text(name));
  std::vector<fs::path> matches;
  std::error_code ec;
  // A read error ends the scan but keeps the matches found before it.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (lower_ascii(path_text(it->path().filename())) == wanted) matches.push_back(it->path().filename());
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

bool lies_within(const fs::path& base, const fs::path& full) {
  const auto [base_end, unused] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
  (void)unused;
  // Comparing whole components, not characters, keeps "/p/data2" from counting as inside
  // "/p/data"; the folder itself is excluded.
  return base_end == base.end() && full != base;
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
  // An empty result means the paths share no root. The folder itself gives "." and counts as
  // inside.
  if (rel.empty()) return false;
  const auto first = *rel.begin();
  return first != ".." && !rel.is_absolute();
}

std::optional<fs::path> resolve_in_folder(const fs::path& folder, const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  std::string relative = name;
  // Backslashes become slashes, so "Data\\Go.orv" walks "Data" and then "Go.orv".
  std::replace(relative.begin(), relative.end(), '\\', '/');
  const fs::path rel = text_path(relative);
  if (rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) return std::nullopt;
  fs::path current = base;
  bool found = true;  // every component so far names an existing entry
  for (const fs::path& part : rel) {
    if (part.empty() || part == ".") continue;
    // ".." climbs without bounds here; the final check rejects a result outside the base.
    if (part == "..") {
      current = current.parent_path();
      continue;
    }
    // Once a component is missing, nothing below it can exist, so later components keep their
    // spelling without a folder scan.
    if (found && !fs::exists(current / part, ec)) {
      if (const std::optional<fs::path> other = entry_ignoring_case(current, part)) {
        current /= *other;
        continue;
      }
      found = false;
    }
    current /= part;
  }
  const fs::path full = fs::weakly_canonical(current, ec);
  // Canonicalising again follows any link met on the way, so a link that points out of the folder
  // is refused.
  if (ec || !lies_within(base, full)) return std::nullopt;
  return full;
}

fs::path resolve_program_path(const std::string& relative) {
  if (std::optional<fs::path> path = resolve_in_folder(program_folder(), relative)) return *path;
  throw std::invalid_argument("path leaves the program folder: " + relative);
}

std::string path_text(const fs::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path text_path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace orv
