#include "records/sgf_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/text_encoding.h"

namespace fs = std::filesystem;

namespace orv {

bool read_whole_file(const fs::path& path, std::string& bytes, std::uintmax_t max_bytes) {
  bytes.clear();
  // Without blocking: a named pipe or a device must be refused, not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > max_bytes) return false;
  // Read at the size the file has, and on to its end should it have grown since.
  bytes.resize(static_cast<std::size_t>(size) + 1);
  std::size_t filled = 0;
  while (true) {
    if (filled == bytes.size()) {
      if (bytes.size() > max_bytes) return false;
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > max_bytes) return false;
  bytes.resize(filled);
  return true;
}

std::optional<std::string> read_whole_file(const fs::path& path, std::uintmax_t max_bytes) {
  std::string bytes;
  if (!read_whole_file(path, bytes, max_bytes)) return std::nullopt;
  return bytes;
}

std::string declared_sgf_charset(std::string_view bytes) {
  // Charset names are ASCII, so the raw bytes can be searched before decoding.
  std::size_t tag = bytes.find("CA[");
  // CA as a whole property name, not the end of another one.
  while (tag != std::string_view::npos && tag > 0 && bytes[tag - 1] >= 'A' && bytes[tag - 1] <= 'Z')
    tag = bytes.find("CA[", tag + 1);
  if (tag == std::string_view::npos) return {};
  const std::size_t end = bytes.find(']', tag + 3);
  if (end == std::string_view::npos) return {};
  std::string name(bytes.substr(tag + 3, end - tag - 3));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  return name;
}

namespace {

bool has_escape_sequences(std::string_view bytes) {
  bool escape = false;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    escape = escape || c == '\x1B';
  }
  return escape;
}

}  // namespace

std::string decode_sgf_bytes(std::string_view bytes) {
  // A byte-order mark names the encoding: UTF-16 files hold a zero byte beside every
  // ASCII character, so no CA[] can be read from them before they are decoded.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    const bool little = bytes[0] == '\xFF';
    bytes.remove_prefix(2);
    if (auto decoded = charset_to_utf8(bytes, little ? "UTF-16LE" : "UTF-16BE")) return *decoded;
    return decode_legacy_text(bytes);
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string charset = declared_sgf_charset(bytes);
  if (charset.empty()) return decode_legacy_text(bytes);
  // The ISO-2022 encodings (Japanese, Korean, Chinese mail and news text) write their
  // characters as 7-bit escape sequences, which are valid UTF-8 too: the declaration
  // decides for them.
  if (has_escape_sequences(bytes))
    if (auto decoded = charset_to_utf8(bytes, charset)) return *decoded;
  return decode_declared_text(bytes, charset);
}

std::u32string utf8_characters(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::size_t len = 1;
    char32_t cp = c;
    if (c >= 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else if (c >= 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xC0) {
      len = 2;
      cp = c & 0x1F;
    }
    for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

}  // namespace orv
