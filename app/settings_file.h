#pragma once
// The settings file setB.dll in the program folder: the six user settings
// (common/user_settings.h) as one quoted text of records "<<<sN>>>" value "<<<e>>>" CR LF,
// in the order s1..s6. Switches are written "1" (on) and "0" (off); the font size below
// 10 gets a leading "0". Written with every default the file is these 113 bytes:
//   "<<<s1>>>0<<<e>>>CRLF<<<s2>>>1<<<e>>>CRLF ... <<<s6>>>10<<<e>>>CRLF"CRLF

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/user_settings.h"

namespace orv {

inline constexpr const char* kSettingsFileName = "setB.dll";

// The bytes of the settings file for these settings.
std::string settings_file_text(const UserSettings& settings);

struct SettingsFileRead {
  UserSettings settings;               // the defaults, overwritten by every good value
  std::vector<std::string> rejected;   // one bilingual line per value that was refused
};

// Reads the file's text, starting from the defaults. Each key's first marker counts; a
// missing marker keeps the default. s1..s5 take the one character behind the marker (the
// switches s2, s3, s5 are on exactly for "1"); s6 takes the text up to "<<<e>>>" (or the
// end of its line), so a three-digit size is read whole. A value that is not a whole
// number (or, for s6, not a font size) keeps that setting's default and is listed in
// `rejected`, shown as whole characters (bytes that are no UTF-8 text as \xHH); the other
// settings are read as usual.
SettingsFileRead parse_settings_text(std::string_view text);

// The start-up reader: user_settings() := the file's settings, or the defaults when the
// file is missing or cannot be read (silently). Each refused value is shown in a message.
void load_settings_file();

// Writes settings_file_text(user_settings()) over the settings file, through a temporary
// file. Empty on success, else the reason (the old file is then unchanged).
std::string save_settings_file();

// A font size typed or read as text: a whole number 1..2048, blanks around it allowed.
std::optional<std::int16_t> parse_font_size(std::string_view text);

// The message for a font-size text that is not a size.
std::string bad_font_size_message(std::string_view text);

// The font list's text taken as comment_font_size: false, with the message shown and the
// size left as it was, when the text is not a font size.
bool take_comment_font_size(std::string_view text);

}  // namespace orv
