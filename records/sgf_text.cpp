#include "records/sgf_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

#include "common/interface_language.h"
#include "common/services.h"
#include "common/text_encoding.h"
#include "records/sgf_charset.h"
#include "records/sgf_parser.h"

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

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string node_charset(std::string_view node) {
  const std::vector<SgfProperty> properties = sgf_node_properties(node);
  const std::string* charset = sgf_property_value(properties, "CA");
  return charset ? trimmed(*charset) : std::string();
}

bool same_charset(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (std::toupper(static_cast<unsigned char>(a[k])) != std::toupper(static_cast<unsigned char>(b[k]))) return false;
  return true;
}

// Bytes that every charset of SGF files reads as the same ASCII text: no byte of a
// character outside ASCII, and no escape that switches an ISO-2022 text to another set.
bool plain_ascii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\x1B') return false;
  return true;
}

// The values of the first few "CA[" of the bytes, wherever they stand: the charsets the
// file may declare. Charset names are short ASCII words.
std::vector<std::string> charset_candidates(std::string_view bytes, const std::string& first) {
  constexpr std::size_t kMaxCandidates = 4;
  constexpr std::size_t kMaxNameLength = 40;
  std::vector<std::string> names;
  if (!first.empty()) names.push_back(first);
  for (std::size_t tag = bytes.find("CA["); tag != std::string_view::npos && names.size() < kMaxCandidates;
       tag = bytes.find("CA[", tag + 1)) {
    const std::size_t end = bytes.find(']', tag + 3);
    if (end == std::string_view::npos) break;
    if (end - tag - 3 > kMaxNameLength) continue;
    std::string name = trimmed(bytes.substr(tag + 3, end - tag - 3));
    bool known = name.empty();
    for (const std::string& n : names) known = known || same_charset(n, name);
    if (!known) names.push_back(std::move(name));
  }
  return names;
}

bool declares_itself(std::string_view bytes, const std::string& charset) {
  const std::optional<std::string> text = charset_to_utf8(bytes, charset);
  return text && same_charset(node_charset(sgf_root_node_text(*text)), charset);
}

struct Utf16Form {
  bool little_endian = true;
  std::size_t mark = 0;  // bytes of the byte-order mark
};

// UTF-16 by its byte-order mark or, without one, by its opening characters: an SGF file
// opens with ASCII ("(;", blanks, property names), which UTF-16 writes with a zero byte
// beside every character, and 8-bit text holds no zero bytes.
std::optional<Utf16Form> utf16_form(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16Form{true, 2};
  if (bytes.starts_with("\xFE\xFF")) return Utf16Form{false, 2};
  constexpr std::size_t kOpeningCharacters = 4;
  const std::size_t units = std::min(bytes.size() / 2, kOpeningCharacters);
  if (units < 2) return std::nullopt;
  bool first_zero = true;
  bool second_zero = true;
  for (std::size_t k = 0; k < units; ++k) {
    first_zero = first_zero && bytes[2 * k] == '\0';
    second_zero = second_zero && bytes[2 * k + 1] == '\0';
  }
  if (first_zero == second_zero) return std::nullopt;
  return Utf16Form{second_zero, 0};
}

bool chinese_interface() { return interface_language() == kChinese; }

// Why the charset read was chosen, for the trace pane.
enum class CharsetReason { declared, not_declared, unknown_name, does_not_fit };

void report_charset(CharsetReason reason, const std::string& declared, std::string_view read_as,
                    std::size_t replaced) {
  const std::string name(read_as);
  std::string line;
  switch (reason) {
    case CharsetReason::declared:
      if (replaced == 0) return;
      line = chinese_interface() ? "棋谱按 " + name + " 读取" : "The record is read as " + name;
      break;
    case CharsetReason::not_declared:
      line = chinese_interface() ? "棋谱未声明文字编码，按 " + name + " 读取"
                                 : "The record declares no charset; read as " + name;
      break;
    case CharsetReason::unknown_name:
      line = chinese_interface() ? "棋谱声明的文字编码 CA[" + declared + "] 无法识别，按 " + name + " 读取"
                                 : "The record's charset CA[" + declared + "] is not recognised; read as " + name;
      break;
    case CharsetReason::does_not_fit:
      line = chinese_interface() ? "棋谱声明的文字编码 CA[" + declared + "] 与文字不符，按 " + name + " 读取"
                                 : "The record's charset CA[" + declared + "] does not fit its text; read as " + name;
      break;
  }
  if (replaced > 0)
    line += chinese_interface() ? "，" + std::to_string(replaced) + " 个字节无法读取，以 U+FFFD 代替"
                                : "; " + std::to_string(replaced) + (replaced == 1 ? " byte" : " bytes") +
                                      " could not be read and became U+FFFD";
  trace_append(line);
}

// A declared charset of the program's own that the bytes agree with: every byte part of a
// character of it, or a few bad ones among many good characters (a file cut inside a
// character, a stray byte of another charset).
bool declared_charset_fits(SgfCharset charset, std::string_view bytes) {
  if (charset == SgfCharset::utf8) return mostly_utf8(bytes, true);
  if (charset == SgfCharset::windows_1252) return true;
  const SgfCharsetFit fit = sgf_charset_fit(charset, bytes);
  return fit.bad == 0 || 10 * fit.bad < fit.multibyte;
}

// 8-bit bytes that are not UTF-8: the charset is settled first (the declared one where the
// bytes fit it, else chosen from the bytes), then the bytes are decoded in it, so that no
// guess can move the end of a value.
std::string decode_8bit_text(std::string_view bytes, const std::string& declared, bool utf8_marked) {
  SgfCharset charset = SgfCharset::utf8;
  CharsetReason reason = CharsetReason::declared;
  if (!utf8_marked) {
    if (declared.empty()) {
      reason = CharsetReason::not_declared;
    } else if (sgf_charset_of_name(declared, charset)) {
      if (!declared_charset_fits(charset, bytes)) reason = CharsetReason::does_not_fit;
    } else if (charset_known(declared)) {
      // A charset the program reads only through iconv's table: taken where it reads the
      // bytes and cuts them into the values a byte-by-byte reading gives.
      if (std::optional<std::string> text = charset_to_utf8(bytes, declared))
        if (sgf_structure(SgfCharset::utf8, *text) == sgf_structure(SgfCharset::windows_1252, bytes))
          return std::move(*text);
      reason = CharsetReason::does_not_fit;
    } else {
      reason = CharsetReason::unknown_name;
    }
    if (reason != CharsetReason::declared) charset = detect_sgf_charset(bytes);
  }
  DecodedSgfBytes decoded = decode_sgf_charset(bytes, charset);
  report_charset(reason, declared, sgf_charset_name(charset), decoded.replaced);
  return std::move(decoded.text);
}

}  // namespace

std::string declared_sgf_charset(std::string_view bytes) {
  const std::string_view root = sgf_root_node_text(bytes);
  const std::string read = node_charset(root);
  // Up to the root's end the bytes were read as ASCII: right for every charset when they are.
  const std::size_t read_to = root.empty() ? bytes.size() : static_cast<std::size_t>(root.data() + root.size() - bytes.data());
  if (plain_ascii(bytes.substr(0, read_to))) return read;
  for (const std::string& charset : charset_candidates(bytes, read))
    if (declares_itself(bytes, charset)) return charset;
  return read;
}

std::optional<std::string> decode_sgf_text(std::string_view bytes) {
  // UTF-16 holds a zero byte beside every ASCII character, so no CA[] can be read from it
  // before it is decoded.
  if (const std::optional<Utf16Form> utf16 = utf16_form(bytes)) {
    bytes.remove_prefix(utf16->mark);
    std::optional<std::string> text = charset_to_utf8(bytes, utf16->little_endian ? "UTF-16LE" : "UTF-16BE");
    if (!text || text->find('\0') != std::string::npos) return std::nullopt;
    return text;
  }
  const bool utf8_marked = bytes.starts_with("\xEF\xBB\xBF");
  if (utf8_marked) bytes.remove_prefix(3);
  if (plain_ascii(bytes)) return std::string(bytes);
  const std::string charset = declared_sgf_charset(bytes);
  // ISO-2022 text is valid UTF-8 as it stands: only its declaration can tell how to read it.
  if (!charset.empty() && has_escape_sequences(bytes)) return decode_declared_text(bytes, charset);
  // Valid UTF-8 with characters outside ASCII is almost never text of another charset by
  // accident, so it is read as UTF-8 whatever the file declares.
  if (is_valid_utf8(bytes)) {
    if (!charset.empty() && !charset_known(charset)) report_charset(CharsetReason::unknown_name, charset, "UTF-8", 0);
    return std::string(bytes);
  }
  return decode_8bit_text(bytes, charset, utf8_marked);
}

std::string decode_sgf_bytes(std::string_view bytes) {
  if (std::optional<std::string> text = decode_sgf_text(bytes)) return std::move(*text);
  return decode_legacy_text(bytes);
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
