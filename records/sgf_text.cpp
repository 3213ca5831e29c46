#include "records/sgf_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "common/interface_language.h"
#include "common/services.h"
#include "common/text_encoding.h"
#include "records/sgf_charset.h"
#include "records/sgf_charset_choice.h"
#include "records/sgf_charset_parts.h"
#include "records/sgf_grammar.h"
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

std::string declared_sgf_charset(std::string_view bytes) { return settle_sgf_charset(bytes).games.front().declared; }

namespace {

// Shift_JIS writes its half-width katakana in words of their own ("ｺｳ"): one alone after a
// full-width character, before another or before ASCII ("]", "D"), is the second byte of a
// character a stray byte split ("の" is 82 CC, and a stray byte after 82 reads "ｆﾌ"; "源" is
// 8C B9, and a stray E7 before it reads "檎ｹ" at a name's end). Each such katakana and the
// character before it may show other than written: two for each, in the decoded text. So
// is the half-width sign "｢" or "､" alone between two full-width characters, the second
// byte of "い" (82 A2) or "う" (82 A4) after a stray byte inside it ("戦て｢に" for "戦いに"),
// but for a "｢" its "｣" closes later in the value ("白の｢ツケ｣は").
std::size_t half_width_alone(std::string_view text) {
  const auto half_width_at = [&](std::size_t at, unsigned first) {  // from U+FF61 + first - 0xA1
    if (at + 3 > text.size() || text[at] != '\xEF') return false;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    return (second == 0xBD && third >= first) || (second == 0xBE && third <= 0x9F);
  };
  const auto kana_at = [&](std::size_t at) { return half_width_at(at, 0xA6); };  // U+FF66..U+FF9F
  const auto above_ascii = [&](std::size_t at) { return static_cast<unsigned char>(text[at]) >= 0x80; };
  // A full-width character ends right before `at`, or starts there.
  const auto full_width_before = [&](std::size_t at) {
    return above_ascii(at - 1) && !(at >= 3 && half_width_at(at - 3, 0xA1));
  };
  const auto full_width_at = [&](std::size_t at) {
    return at < text.size() && above_ascii(at) && !half_width_at(at, 0xA1);
  };
  std::size_t count = 0;
  for (std::size_t at = text.find('\xEF', 1); at != std::string_view::npos && at + 3 < text.size();
       at = text.find('\xEF', at + 1)) {
    if (kana_at(at) && above_ascii(at - 1) && !(at >= 3 && kana_at(at - 3)) && !kana_at(at + 3)) count += 2;
    const std::string_view sign = text.substr(at, 3);
    if ((sign == "\uFF62" || sign == "\uFF64") && full_width_before(at) && full_width_at(at + 3) &&
        !(sign == "\uFF62" && text.substr(at, text.find(']', at) - at).find("\uFF63") != std::string_view::npos))
      count += 2;
  }
  return count;
}

// The characters of the decoded text that stand outside every value inside a game tree, in
// stray text that holds characters above ASCII: a value's text the reading ended early (a
// stray byte inside a character whose second byte is "]") and read between properties,
// where the parse drops it. The letters right before a "[" name its property and are not
// counted, nor are blanks around it (a line's end between two lines of the text is); stray
// text of ASCII alone (a "]" once too often) is the writer's slip, not the reading's.
std::size_t dropped_characters(std::string_view text) {
  std::size_t dropped = 0;
  int depth = 0;
  std::size_t characters = 0;  // of the stray text since the last mark
  std::size_t name = 0;        // its last run of letters, and the blanks before that
  std::size_t name_gap = 0;
  std::size_t blanks = 0;      // since its last character
  bool high = false;
  walk_sgf_grammar(text, 0, SgfBytewise{}, [&](SgfMark mark, std::size_t i, std::size_t) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (mark == SgfMark::other) {
      // Outside a game tree, or a later byte of a character.
      if (depth <= 0 || (b & 0xC0) == 0x80) return true;
      if (charset_rule::is_blank(text[i])) {
        blanks += characters > 0 ? 1 : 0;
        return true;
      }
      high = high || b >= 0x80;
      const std::size_t gap = std::exchange(blanks, 0);
      characters += 1 + gap;
      const bool letter = charset_rule::is_letter(text[i]);
      name_gap = !letter ? 0 : name == 0 ? gap : name_gap;
      name = letter ? name + 1 : 0;
      return true;
    }
    if (high) dropped += characters - (mark == SgfMark::value_open ? name + name_gap : 0);
    characters = name = blanks = 0;
    high = false;
    if (mark == SgfMark::branch_open) ++depth;
    if (mark == SgfMark::branch_close) --depth;
    return true;
  });
  return dropped;
}

// The bytes of one game tree as its reading decides; nothing for UTF-16 that does not decode.
std::optional<std::string> decode_game(std::string_view bytes, SgfGameCharset& game, SgfTextReading& read) {
  using Form = SgfGameCharset::Form;
  switch (game.form) {
    case Form::ascii: return std::string(bytes);
    case Form::utf16: {
      std::optional<std::string> text = charset_to_utf8(bytes, game.decoder);
      // UTF-16 that does not decode, or decodes to NUL characters (UTF-32): no encoding the
      // program knows reads it.
      if (!text || text->find('\0') != std::string::npos) return std::nullopt;
      return text;
    }
    case Form::iso2022: return decode_declared_text(bytes, game.decoder);
    case Form::table: {
      DecodedSgfBytes decoded = decode_table_charset(bytes, game.decoder);
      read.replaced += decoded.replaced;
      return std::move(decoded.text);
    }
    case Form::family: break;
  }
  DecodedSgfBytes decoded = decode_sgf_charset(bytes, game.charset, game.lone_leads);
  // The lead bytes read alone are bad units of the decoding now: their list (up to one
  // position in two bytes) is freed before the count of misread characters builds its own.
  SgfLoneLeads().swap(game.lone_leads);
  read.replaced += decoded.replaced;
  read.misread += misread_beside_bad_bytes(bytes, game.charset, decoded) + game.doubtful;
  if (game.charset == SgfCharset::shift_jis) read.misread += half_width_alone(decoded.text);
  // A code of a double-byte charset's user-defined rows shows no character anyone wrote: a
  // stray byte made it ("B" after a stray F5 in Shift_JIS reads U+E0xx). All but Big5's
  // further rows are U+E000..U+EFFF, EE in UTF-8: other text without EE holds none.
  const bool big5 = game.charset == SgfCharset::big5;
  if (game.charset != SgfCharset::utf8 && game.charset != SgfCharset::windows_1252 &&
      (big5 || decoded.text.find('\xEE') != std::string::npos))
    read.misread += private_use_count(decoded.text);
  return std::move(decoded.text);
}

}  // namespace

std::optional<std::string> decode_sgf_text(std::string_view bytes, SgfTextReading* reading) {
  SgfTextReading own;
  SgfTextReading& read = reading ? *reading : own;
  read = SgfTextReading{};
  SgfCharsetDecision decision = settle_sgf_charset(bytes);
  bytes.remove_prefix(decision.skip);
  const SgfGameCharset& lead = decision.lead();
  read.charset = lead.name();
  read.reason = lead.reason;
  read.declared = lead.declared;
  std::string text;
  for (SgfGameCharset& game : decision.games) {
    const std::size_t begin = std::min(game.begin, bytes.size());
    const std::size_t end = std::min(game.end, bytes.size());
    std::optional<std::string> piece = decode_game(bytes.substr(begin, end - begin), game, read);
    if (!piece) return std::nullopt;
    if (game.stray_text && game.form != SgfGameCharset::Form::ascii) read.dropped += dropped_characters(*piece);
    if (text.empty()) text = std::move(*piece);
    else text += *piece;
    const std::string name = game.name();
    if (game.form != SgfGameCharset::Form::ascii && name != read.charset &&
        std::find(read.other_games.begin(), read.other_games.end(), name) == read.other_games.end())
      read.other_games.push_back(name);
  }
  return text;
}

std::string sgf_charset_note(const SgfTextReading& reading, std::string_view file_name) {
  const bool chosen = reading.reason != SgfCharsetReason::declared;
  // GB18030 without CA[] is the program's own way of reading a file: nothing to say.
  const bool silent_default = reading.reason == SgfCharsetReason::not_declared && reading.charset == "GB18030";
  if (reading.replaced + reading.misread + reading.dropped == 0 && (!chosen || silent_default) &&
      reading.other_games.empty())
    return {};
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
  if (!reading.other_games.empty()) {
    std::string names;
    for (const std::string& other : reading.other_games)
      names += (names.empty() ? "" : (chinese ? "、" : ", ")) + other;
    line += chinese ? "，棋谱集的其他棋局按 " + names + " 读取" : "; the collection's other games read as " + names;
  }
  const std::size_t doubtful = reading.misread + reading.dropped;  // beside the characters shown as �
  if (reading.replaced > 0 && doubtful == 0) {
    const std::string n = std::to_string(reading.replaced);
    line += chinese ? "，" + n + " 处文字无法识别，显示为 �"
                    : "; " + n + (reading.replaced == 1 ? " character" : " characters") +
                          " could not be read and " + (reading.replaced == 1 ? "shows" : "show") + " as �";
  } else if (reading.replaced > 0) {
    // Where the stray byte stood is a guess: the characters beside it may be read out of step.
    const std::string all = std::to_string(reading.replaced + doubtful);
    const std::string n = std::to_string(reading.replaced);
    line += chinese ? "，至多 " + all + " 处文字无法识别或可能显示有误（其中 " + n + " 处显示为 �）"
                    : "; up to " + all + " characters could not be read or may show other than written (" + n +
                          (reading.replaced == 1 ? " shows" : " show") + " as �)";
  } else if (reading.dropped > 0) {
    // Text read outside its value is not shown at all.
    const std::string n = std::to_string(doubtful);
    line += chinese ? "，至多 " + n + " 处文字无法识别或可能显示有误"
                    : "; up to " + n + " characters could not be read or may show other than written";
  } else if (reading.misread > 0) {
    const std::string n = std::to_string(reading.misread);
    line += chinese ? "，至多 " + n + " 处文字可能显示有误" : "; up to " + n + " characters may show other than written";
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

std::optional<std::string> decode_sgf_for_storage(std::string_view bytes, SgfTextReading* reading) {
  std::optional<std::string> text = decode_sgf_text(bytes, reading);
  if (text) *text = sgf_labelled_utf8(*text);
  return text;
}

std::optional<std::string> decode_stored_sgf(std::string_view row, SgfTextReading* reading) {
  // UTF-16 without its mark is valid UTF-8 with a zero byte beside every ASCII character:
  // stored text holds none.
  if (!is_valid_utf8(row) || row.find('\0') != std::string_view::npos) return decode_sgf_text(row, reading);
  if (reading) {
    *reading = SgfTextReading{};
    reading->charset = "UTF-8";
  }
  return std::string(row);
}

std::string sgf_labelled_utf8(std::string_view utf8) {
  std::string out;
  std::size_t copied = 0;  // the text up to here is in out
  std::size_t begin = sgf_game_tree_start(utf8);
  while (begin < utf8.size() && utf8[begin] == '(') {
    // The game tree from its "(": its root ends at its second node or its first branch
    // inside, and a property's name is the capitals before its "[" (a blank after them
    // starts another name).
    int depth = 0;
    int nodes = 0;
    bool root = true;
    std::string name;
    bool blank_after_name = false;
    std::size_t value = std::string_view::npos;  // the CA[] value open, from here
    std::size_t end = utf8.size();
    walk_sgf_grammar(utf8, begin, SgfBytewise{}, [&](SgfMark mark, std::size_t i, std::size_t) {
      switch (mark) {
        case SgfMark::value_open:
          if (root && name == "CA") value = i + 1;
          break;
        case SgfMark::value_close:
          if (value != std::string_view::npos) {
            out.append(utf8.substr(copied, value - copied)).append("UTF-8");
            copied = i;
            value = std::string_view::npos;
          }
          break;
        case SgfMark::node:
          root = root && ++nodes < 2;
          break;
        case SgfMark::branch_open:
          root = root && depth == 0;
          ++depth;
          break;
        case SgfMark::branch_close:
          root = false;
          if (--depth == 0) {
            end = i + 1;
            return false;
          }
          break;
        case SgfMark::other:
          if (utf8[i] == ' ' || utf8[i] == '\t' || utf8[i] == '\r' || utf8[i] == '\n') {
            blank_after_name = !name.empty();
          } else if (utf8[i] >= 'A' && utf8[i] <= 'Z') {
            if (blank_after_name) name.clear();
            blank_after_name = false;
            name += utf8[i];
          } else if (utf8[i] < 'a' || utf8[i] > 'z') {
            name.clear();
          }
          return true;
      }
      name.clear();
      blank_after_name = false;
      return true;
    });
    if (end >= utf8.size()) break;
    const std::size_t next = sgf_game_tree_start(utf8.substr(end));
    begin = end + next;
  }
  return out.append(utf8.substr(copied));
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
