#include "records/sgf_text.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "common/text_encoding.h"

namespace fs = std::filesystem;

namespace orv {

std::optional<std::string> read_whole_file(const fs::path& path, std::uintmax_t max_bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > max_bytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string declared_sgf_charset(std::string_view bytes) {
  // Charset names are ASCII, so the raw bytes can be searched before decoding.
  const std::size_t tag = bytes.find("CA[");
  if (tag == std::string_view::npos) return {};
  const std::size_t end = bytes.find(']', tag + 3);
  if (end == std::string_view::npos) return {};
  std::string name(bytes.substr(tag + 3, end - tag - 3));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  return name;
}

std::string decode_sgf_bytes(std::string_view bytes) {
  const std::string charset = declared_sgf_charset(bytes);
  return charset.empty() ? decode_legacy_text(bytes) : decode_declared_text(bytes, charset);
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
