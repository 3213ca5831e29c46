#include "board/file_helpers.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/program_folder.h"
#include "common/random_source.h"
#include "common/services.h"

namespace fs = std::filesystem;

namespace orv {
std::string ascii_lower(std::string s) {
  // Bytes of multibyte UTF-8 characters are all 0x80 or above, so they pass through unchanged.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

namespace {

fs::path os_path(const std::string& path) {
  std::string p = path;
  // Lets a stored Windows-style path such as "kifu\game.sgf" name folder kifu on Linux.
  std::replace(p.begin(), p.end(), '\\', '/');
  return text_path(p);
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Position of the last separator, npos when there is none.
std::size_t last_separator(std::string_view s) {
  // Counting down with i-- > 0 stops at index 0 without unsigned wrap-around; an empty text gives
  // npos.
  for (std::size_t i = s.size(); i-- > 0;)
    if (is_separator(s[i])) return i;
  return std::string_view::npos;
}

bool starts_with_ci(const std::string& s, std::string_view prefix) {
  // A text shorter than the prefix yields a shorter substring, which never matches; the prefix
  // must be given in lower case.
  return ascii_lower(s.substr(0, prefix.size())) == prefix;
}

}  // namespace

std::int16_t file_exists(const std::string& path) {
  std::error_code ec;
  // The error_code overload makes a missing or unreadable path give 0 instead of throwing.
  return fs::is_regular_file(os_path(path), ec) ? 1 : 0;
}

std::int16_t copy_file_checked(const std::string& source, const std::string& target) {
  std::error_code ec;
  const fs::path from = os_path(source);
  // A missing source returns 0 before the target is touched.
  if (!fs::is_regular_file(from, ec)) return 0;
  fs::copy_file(from, os_path(target), fs::copy_options::overwrite_existing, ec);
  return ec ? 0 : 1;
}

namespace {

// A path as the path part of a file:// address: every byte but letters, digits, "-", ".",
// "_", "~" and "/" percent-encoded, so that "#", "?", "%" or a blank in a name cannot
// make the address name another file.
std::string file_url(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : path_text(path)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      url += c;
    } else {
      url += '%';
      // Each byte becomes two hex digits: a blank (0x20) gives "%20".
      url += kHex[byte >> 4];
      url += kHex[byte & 0x0F];
    }
  }
  return url;
}

// The file:// address of a document inside the program folder, or nothing.
std::optional<std::string> local_document_url(const std::string& target) {
  static constexpr std::array<std::string_view, 8> kDocuments = {"htm", "html", "pdf", "txt",
                                                                 "sgf", "png", "jpg", "gif"};
  // Any text containing "://" is refused here, so the http/https branch is the only way to open an
  // address.
  if (target.empty() || target.find("://") != std::string::npos) return std::nullopt;
  std::error_code ec;
  // canonical resolves "..", "." and symbolic links, so "docs/../../x.txt" is tested at its real
  // location.
  const fs::path path = fs::canonical(fs::absolute(os_path(target), ec), ec);
  if (ec || !fs::is_regular_file(path, ec) || !inside_program_folder(path)) return std::nullopt;
  // The extension keeps its dot (".PDF" becomes ".pdf"); a size below 2 rejects names with no
  // extension or a bare dot.
  const std::string extension = ascii_lower(path.extension().string());
  if (extension.size() < 2 ||
      std::find(kDocuments.begin(), kDocuments.end(), std::string_view(extension).substr(1)) ==
          kDocuments.end())
    return std::nullopt;
  return file_url(path);
}

}  // namespace

void shell_open(const std::string& target) {
  if (starts_with_ci(target, "http://") || starts_with_ci(target, "https://")) {
    services().url_opener->open(target);
    return;
  }
  if (const auto url = local_document_url(target)) {
    services().url_opener->open(*url);
    return;
  }
  show_message(bilingual("This file or address cannot be opened:\n" + target,
                         "不能打开这个文件或地址：\n" + target));
}

std::string file_extension(const std::string& path) {
  const std::string s = ascii_lower(path);
  const std::size_t dot = s.rfind('.');
  // With no dot, the whole lower-cased path comes back: "README" gives "readme".
  if (dot == std::string::npos) return s;
  return s.substr(dot + 1);
}

std::string file_base_name(const std::string& path) {
  // An empty path gives an empty result instead of throwing.
  if (path.empty()) return {};
  const std::size_t dot = path.rfind('.');
  const std::size_t sep = last_separator(path);
  const std::size_t start = sep == std::string::npos ? 0 : sep + 1;
  // A dot before the last separator belongs to a folder name: "a.b\c" throws, while
  // "C:\Kifu\Game.SGF" gives "game".
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
    throw std::invalid_argument("Invalid procedure call or argument: no file extension in \"" +
                                path + "\"");
  return ascii_lower(path.substr(start, dot - start));
}

std::string dir_path(const std::string& path) {
  const std::size_t sep = last_separator(path);
  // The trailing separator is kept: "a\B\c.sgf" gives "a\b\".
  if (sep == std::string::npos) return {};
  return ascii_lower(path.substr(0, sep + 1));
}

std::string dir_name(const std::string& path) {
  if (path.empty()) return {};
  const std::size_t sep = last_separator(path);
  if (sep == std::string::npos)
    throw std::invalid_argument("Invalid procedure call or argument: no folder in \"" + path + "\"");
  const std::string folder = path.substr(0, sep);
  const std::size_t inner = last_separator(folder);
  // "b\c.sgf" gives an empty text, because folder "b" has no separator before it; "a\b\c.sgf"
  // gives "b".
  if (inner == std::string::npos) return {};
  return ascii_lower(folder.substr(inner + 1));
}

std::string parent_dir_path(const std::string& path) {
  if (path.empty()) return {};
  const std::size_t sep = last_separator(path);
  if (sep == std::string::npos)
    throw std::invalid_argument("Invalid procedure call or argument: no folder in \"" + path + "\"");
  const std::string folder = path.substr(0, sep);
  const std::size_t inner = last_separator(folder);
  // "b\c.sgf" gives "b"; "a\b\c.sgf" gives "a\".
  if (inner == std::string::npos) return ascii_lower(folder);
  return ascii_lower(folder.substr(0, inner + 1));
}

std::int16_t& sgf_name_counter() {
  static std::int16_t counter = 0;
  return counter;
}

std::string sgf_ascii_name(const std::string& name) {
  const std::string lowered = ascii_lower(name);
  const std::size_t p = lowered.find(".sgf");
  // Only the text before the first ".sgf" is examined; a name without it, or starting with it, is
  // returned unchanged.
  if (p == std::string::npos || p == 0) return name;
  // Every character outside ASCII (a Chinese character, say) is dropped; it stands for
  // the double-byte characters of the code pages these names were written in.
  std::string kept;
  bool dropped = false;
  for (std::size_t i = 0; i < p; ++i) {
    const auto c = static_cast<unsigned char>(lowered[i]);
    // Every byte of a multibyte UTF-8 character is 0x80 or above, so the whole character goes:
    // "棋谱AB.sgf" gives "GO_ab_kifu.sgf", in lower case.
    if (c < 0x80)
      kept += static_cast<char>(c);
    else
      dropped = true;
  }
  // A name that is all ASCII keeps its original spelling.
  if (!dropped) return name;
  if (!kept.empty()) return "GO_" + kept + "_kifu.sgf";
  // A name with no ASCII left is numbered by the shared counter: the first is "GO_1_kifu.sgf".
  ++sgf_name_counter();
  return "GO_" + std::to_string(sgf_name_counter()) + "_kifu.sgf";
}

std::int16_t random_int(std::int16_t n) {
  random_reseed();
  const double r = random_unit();
  // For n = 10, r × n = 2.3 rounds to 2 and gives 3, while r × n = 9.0 gives 10, which the next
  // check turns into 9.
  long k = round_half_even(r * n) + 1;
  if (k < 1) k = 1;
  if (k == n) k = n - 1;
  return static_cast<std::int16_t>(k);
}

}  // namespace orv
