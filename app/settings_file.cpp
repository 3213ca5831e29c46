/*
 * Turns the six user settings into the marker-delimited file text and reads that text back. It
 * also takes the font size typed in the font list. parse_settings_text finds each key's marker
 * with a plain search, reads the three switches first and then the three numbers through
 * kNumberKeys. The member pointers in that table let one loop write any field and look up its
 * default. load_settings_file resets user_settings() before reading, so every early return leaves
 * the defaults. parse_font_size serves both the file reader and take_comment_font_size, so both
 * accept the same range.
 */
#include "app/settings_file.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>

#include "common/file_write.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/text_encoding.h"

namespace orv {
namespace {

// Every record closes with this marker, and font_size_field searches for it to find where s6 ends.
constexpr std::string_view kEndMarker = "<<<e>>>";
// The upper bound used by parse_font_size; bad_font_size_message quotes the same number in its
// text.
constexpr std::int16_t kLargestFontSize = 2048;

// Key 3 gives "<<<s3>>>".
std::string marker(int key) { return "<<<s" + std::to_string(key) + ">>>"; }

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A whole number in the 16-bit range: blanks around it, an optional sign, digits.
std::optional<std::int16_t> parse_whole_number(std::string_view text) {
  text = trim_blanks(text);
  // std::from_chars accepts a leading minus but not a plus, so one plus is stripped here. "+-5"
  // then still fails inside from_chars.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses a value outside -32768..32767 (result_out_of_range) and any text left over. "12a"
  // stops at 'a' and is refused, and " 12 " has already been trimmed to "12".
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The s6 value: up to the end marker, or to the end of its line when none follows.
std::string_view font_size_field(std::string_view rest) {
  std::size_t end = rest.find(kEndMarker);
  // Without any end marker later in the text, the value stops at a line break or at the closing
  // quote of the file text. "14\"\r\n" gives "14".
  if (end == std::string_view::npos) end = rest.find_first_of("\r\n\"");
  return rest.substr(0, end == std::string_view::npos ? rest.size() : end);
}

// The one character behind a marker of s1..s5: a whole UTF-8 character, so that a refused
// value is shown as the character it is, or a single byte where no character starts.
std::string_view first_character(std::string_view rest) {
  if (rest.empty()) return rest;
  // The length comes from the first byte alone, and substr stops at the end of the text when that
  // length runs past it.
  const std::string_view whole =
      rest.substr(0, utf8_character_length(static_cast<unsigned char>(rest.front())));
  return is_valid_utf8(whole) ? whole : rest.substr(0, 1);
}

// A refused value as its message shows it: the text itself, or, where its bytes are no
// UTF-8 text, every byte above ASCII written as \xHH, so the message stays readable.
std::string readable_value(std::string_view value) {
  if (is_valid_utf8(value)) return std::string(value);
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII bytes are kept as they are. A byte 0xB5 is written as "\xB5", from its high nibble B
    // and its low nibble 5.
    if (byte < 0x80) {
      shown += c;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown;
}

// One numeric setting: its marker key, a member pointer to the UserSettings field it fills, and
// its name in each language for the refusal message.
struct NumberKey {
  int key;
  std::int16_t UserSettings::*field;
  const char* english_name;
  const char* chinese_name;
};

// Only keys 1, 4 and 6 are numbers. Key 6 alone goes through font_size_field and parse_font_size;
// the others read one character.
constexpr std::array<NumberKey, 3> kNumberKeys = {{
    {1, &UserSettings::start_language, "start language", "启动语言"},
    {4, &UserSettings::kifu_numbers_mode, "move numbers", "棋谱数字"},
    {6, &UserSettings::comment_font_size, "font size", "字体大小"},
}};

// The switch keys with the field each one fills. A switch is stored as -1 for on and 0 for off.
constexpr std::array<std::pair<int, std::int16_t UserSettings::*>, 3> kSwitchKeys = {{
    {2, &UserSettings::bilingual_comments},
    {3, &UserSettings::show_variation_window},
    {5, &UserSettings::sound_on},
}};

std::string refused_line(const NumberKey& k, std::string_view value, std::int16_t fallback,
                         bool english) {
  const std::string key = "s" + std::to_string(k.key);
  const std::string shown = readable_value(value);
  if (english)
    return "The settings file setB.dll holds a bad " + std::string(k.english_name) + " \"" +
           shown + "\" (" + key + "); " + std::to_string(fallback) + " is used.";
  return "设置文件setB.dll中" + key + "（" + k.chinese_name + "）的值“" + shown + "”无效，使用" +
         std::to_string(fallback) + "。";
}

// Only -1 counts as on. Every other value, including 1, is written as "0".
std::string switch_text(std::int16_t flag) { return flag == -1 ? "1" : "0"; }

}  // namespace

std::string settings_file_text(const UserSettings& s) {
  // Sizes below 10 get a leading zero, so 8 is written "08", which parse_font_size reads back as
  // 8.
  const std::string font = (s.comment_font_size < 10 ? "0" : "") + std::to_string(s.comment_font_size);
  // Ordered s1..s6, so values[key - 1] in the loop below pairs each marker with its own value.
  const std::array<std::string, 6> values = {
      std::to_string(s.start_language),    switch_text(s.bilingual_comments),
      switch_text(s.show_variation_window), std::to_string(s.kifu_numbers_mode),
      switch_text(s.sound_on),             font};
  // The whole file is one quoted text. Each record ends with CR LF, and the closing quote gets a
  // CR LF of its own.
  std::string text = "\"";
  for (int key = 1; key <= 6; ++key)
    text += marker(key) + values[static_cast<std::size_t>(key - 1)] + std::string(kEndMarker) + "\r\n";
  text += "\"\r\n";
  return text;
}

SettingsFileRead parse_settings_text(std::string_view text) {
  SettingsFileRead read;
  // A default-constructed UserSettings supplies the fallback named in each refusal. read.settings
  // starts from the same defaults.
  const UserSettings defaults;
  // Returns everything after the first occurrence of the key's marker, up to the end of the whole
  // text. Each reader then takes only what it needs from the front.
  const auto behind_marker = [&](int key) -> std::optional<std::string_view> {
    const std::string m = marker(key);
    const std::size_t at = text.find(m);
    if (at == std::string_view::npos) return std::nullopt;
    return text.substr(at + m.size());
  };
  for (const auto& [key, field] : kSwitchKeys) {
    // Anything other than the exact character "1" turns the switch off, including "0", "2" or an
    // empty rest. Switches never produce a refusal.
    if (const auto rest = behind_marker(key)) read.settings.*field = first_character(*rest) == "1" ? -1 : 0;
  }
  for (const NumberKey& k : kNumberKeys) {
    const auto rest = behind_marker(k.key);
    if (!rest) continue;
    // s1 and s4 read a single character, so "<<<s4>>>7<<<e>>>" gives "7", and a stored "12" is
    // read as 1.
    const std::string_view value = k.key == 6 ? font_size_field(*rest) : first_character(*rest);
    const auto number = k.key == 6 ? parse_font_size(value) : parse_whole_number(value);
    if (number) {
      read.settings.*k.field = *number;
    } else {
      // The field already holds its default because read.settings began as defaults; fallback only
      // names that value in the message.
      const std::int16_t fallback = defaults.*k.field;
      read.rejected.push_back(bilingual(refused_line(k, value, fallback, true),
                                        refused_line(k, value, fallback, false)));
    }
  }
  return read;
}

void load_settings_file() {
  UserSettings& settings = user_settings();
  // Reset first, so that a missing or unreadable file, which returns early below, leaves every
  // setting at its default.
  settings = UserSettings{};
  // Opened in binary mode so the bytes, CR LF included, reach decode_legacy_text unchanged.
  std::ifstream in(program_path(kSettingsFileName), std::ios::binary);
  if (!in) return;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Only a hard read error (badbit) abandons the file; the defaults set above then stay.
  if (in.bad()) return;
  const SettingsFileRead read = parse_settings_text(decode_legacy_text(bytes));
  // All good values are in place before any refusal message is shown.
  settings = read.settings;
  for (const std::string& line : read.rejected) show_message(line);
}

std::string save_settings_file() {
  return replace_file_contents(program_path(kSettingsFileName), settings_file_text(user_settings()));
}

std::optional<std::int16_t> parse_font_size(std::string_view text) {
  const auto size = parse_whole_number(text);
  // "0" and "2049" are refused, and "  14 " gives 14. A value too large for int16_t has already
  // been refused by parse_whole_number.
  if (!size || *size < 1 || *size > kLargestFontSize) return std::nullopt;
  return size;
}

std::string bad_font_size_message(std::string_view text) {
  const std::string shown(text);
  return bilingual("The font size must be a whole number from 1 to 2048: \"" + shown + "\"",
                   "字体大小必须是1到2048之间的整数：“" + shown + "”");
}

bool take_comment_font_size(std::string_view text) {
  const auto size = parse_font_size(text);
  // On refusal the stored size is left untouched, so the previous size stays in force.
  if (!size) {
    show_message(bad_font_size_message(text));
    return false;
  }
  user_settings().comment_font_size = *size;
  return true;
}

}  // namespace orv
