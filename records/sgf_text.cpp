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
#include "records/sgf_charset_choice.h"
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

// A charset the program reads only through iconv's table (one byte a character, as
// ISO-8859-5 or KOI8-R): the text, where the bytes read byte by byte cut into values as
// cleanly as in any charset they may be in.
std::optional<std::string> read_in_table_charset(std::string_view bytes, const std::string& declared) {
  std::optional<std::string> text = charset_to_utf8(bytes, declared);
  if (text && sgf_structure(SgfCharset::utf8, *text) == sgf_structure(SgfCharset::windows_1252, bytes) &&
      sgf_bytewise_split_is_clean(bytes))
    return text;
  return std::nullopt;
}

// 8-bit bytes that are not plainly UTF-8: the charset is settled first
// (sgf_charset_choice.h), then the bytes are decoded in it, so that no guess can move the
// end of a value.
std::string decode_8bit_text(std::string_view bytes, const std::string& declared, SgfTextReading& reading) {
  std::optional<SgfCharset> family;
  bool unknown = false;
  bool unfit = false;
  if (!declared.empty()) {
    SgfCharset named{};
    if (sgf_charset_of_name(declared, named)) {
      family = named;
    } else if (!charset_known(declared)) {
      unknown = true;
    } else if (std::optional<std::string> text = read_in_table_charset(bytes, declared)) {
      reading.charset = declared;
      return std::move(*text);
    } else {
      unfit = true;
    }
  }
  // A declared double-byte charset must map every character by its standard table.
  if (family && !sgf_charset_table_maps(*family, bytes)) {
    family = std::nullopt;
    unfit = true;
  }
  SgfCharsetChoice choice = choose_sgf_charset(bytes, family, unknown);
  if (unfit) choice.reason = SgfCharsetReason::does_not_fit;
  DecodedSgfBytes decoded = decode_sgf_charset(bytes, choice.charset);
  reading.charset = std::string(sgf_charset_name(choice.charset));
  reading.reason = choice.reason;
  reading.replaced = decoded.replaced;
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

std::optional<std::string> decode_sgf_text(std::string_view bytes, SgfTextReading* reading) {
  SgfTextReading own;
  SgfTextReading& read = reading ? *reading : own;
  read = SgfTextReading{};
  // UTF-16 holds a zero byte beside every ASCII character, so no CA[] can be read from it
  // before it is decoded.
  if (const std::optional<Utf16Form> utf16 = utf16_form(bytes)) {
    bytes.remove_prefix(utf16->mark);
    read.charset = "UTF-16";
    std::optional<std::string> text = charset_to_utf8(bytes, utf16->little_endian ? "UTF-16LE" : "UTF-16BE");
    if (!text || text->find('\0') != std::string::npos) return std::nullopt;
    return text;
  }
  const bool utf8_marked = bytes.starts_with("\xEF\xBB\xBF");
  if (utf8_marked) bytes.remove_prefix(3);
  if (plain_ascii(bytes)) {
    read.charset = "ASCII";
    return std::string(bytes);
  }
  const std::string charset = declared_sgf_charset(bytes);
  read.declared = charset;
  // ISO-2022 text is valid UTF-8 as it stands: only its declaration can tell how to read it.
  if (!charset.empty() && has_escape_sequences(bytes)) {
    read.charset = charset;
    return decode_declared_text(bytes, charset);
  }
  // Valid UTF-8 with a character of three bytes or with letters of words is almost never
  // text of another charset by accident, so it is read as UTF-8 whatever the file
  // declares; so is every valid UTF-8 file that says it is UTF-8 or starts with its mark.
  if (is_valid_utf8(bytes)) {
    SgfCharset named{};
    const bool says_utf8 = utf8_marked || (sgf_charset_of_name(charset, named) && named == SgfCharset::utf8);
    if (says_utf8 || plainly_utf8(bytes)) {
      read.charset = "UTF-8";
      if (!charset.empty() && !charset_known(charset)) read.reason = SgfCharsetReason::unknown_name;
      return std::string(bytes);
    }
  }
  if (utf8_marked) {
    // The mark says UTF-8; bad bytes become U+FFFD.
    DecodedSgfBytes decoded = decode_sgf_charset(bytes, SgfCharset::utf8);
    read.charset = "UTF-8";
    read.replaced = decoded.replaced;
    return std::move(decoded.text);
  }
  return decode_8bit_text(bytes, charset, read);
}

std::string sgf_charset_note(const SgfTextReading& reading, std::string_view file_name) {
  const bool chosen = reading.reason != SgfCharsetReason::declared;
  // GB18030 without CA[] is the program's own way of reading a file: nothing to say.
  const bool silent_default = reading.reason == SgfCharsetReason::not_declared && reading.charset == "GB18030";
  if (reading.replaced == 0 && (!chosen || silent_default)) return {};
  const bool chinese = interface_language() == kChinese;
  const std::string& name = reading.charset;
  const std::string& ca = reading.declared;
  std::string line;
  if (!file_name.empty()) line = std::string(file_name) + (chinese ? "：" : ": ");
  switch (reading.reason) {
    case SgfCharsetReason::declared:
      line += chinese ? "棋谱按 " + name + " 读取" : "read as " + name;
      break;
    case SgfCharsetReason::not_declared:
      line += chinese ? "棋谱未声明文字编码，按 " + name + " 读取" : "the record declares no charset; read as " + name;
      break;
    case SgfCharsetReason::unknown_name:
      line += chinese ? "棋谱声明的文字编码 CA[" + ca + "] 无法识别，按 " + name + " 读取"
                      : "the record's charset CA[" + ca + "] is not recognised; read as " + name;
      break;
    case SgfCharsetReason::does_not_fit:
      line += chinese ? "棋谱声明的文字编码 CA[" + ca + "] 与文字不符，按 " + name + " 读取"
                      : "the record's charset CA[" + ca + "] does not fit its text; read as " + name;
      break;
  }
  if (reading.replaced > 0) {
    const std::string n = std::to_string(reading.replaced);
    line += chinese ? "，" + n + " 处文字无法识别，显示为 �"
                    : "; " + n + (reading.replaced == 1 ? " character" : " characters") +
                          " could not be read and " + (reading.replaced == 1 ? "shows" : "show") + " as �";
  }
  if (file_name.empty() && !line.empty() && !chinese) line[0] = static_cast<char>(std::toupper(line[0]));
  return line;
}

void SgfCharsetTally::add(const SgfTextReading& reading, std::string_view file_name) {
  auto found = std::find_if(files_.begin(), files_.end(), [&](const auto& f) { return f.first == reading.charset; });
  if (found == files_.end()) files_.emplace_back(reading.charset, 1);
  else ++found->second;
  std::string note = sgf_charset_note(reading, file_name);
  if (!note.empty()) notes_.push_back(std::move(note));
}

std::string SgfCharsetTally::summary() const {
  if (files_.empty()) return {};
  const bool chinese = interface_language() == kChinese;
  std::string line = chinese ? "棋谱文字编码：" : "Charsets of the records read: ";
  for (std::size_t k = 0; k < files_.size(); ++k) {
    if (k > 0) line += chinese ? "，" : ", ";
    const std::string n = std::to_string(files_[k].second);
    line += chinese ? files_[k].first + " " + n + " 个"
                    : files_[k].first + " " + n + (files_[k].second == 1 ? " file" : " files");
  }
  return line;
}

void SgfCharsetTally::report() const {
  for (const std::string& note : notes_) trace_append(note);
  const std::string line = summary();
  if (!line.empty()) trace_append(line);
}

std::string decode_sgf_bytes(std::string_view bytes, SgfTextReading* reading) {
  if (std::optional<std::string> text = decode_sgf_text(bytes, reading)) return std::move(*text);
  if (reading) reading->charset = "GB18030";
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
