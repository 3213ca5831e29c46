#pragma once
// Text inside the program is UTF-8. Files written on Chinese systems come in
// GB2312/GBK/GB18030; these helpers convert between GB18030 and UTF-8 and pick the right
// decoding for bytes of unknown origin.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

bool is_valid_utf8(std::string_view bytes);

// The bytes of the UTF-8 character that starts with `lead` (a stray byte counts as one).
std::size_t utf8_character_length(unsigned char lead);

// Empty optional when the bytes are not valid GB18030.
std::optional<std::string> gb18030_to_utf8(std::string_view bytes);
// Empty optional when the text is not valid UTF-8.
std::optional<std::string> utf8_to_gb18030(std::string_view text);

// Valid UTF-8 is kept as it is; anything else is decoded as GB18030 (bytes that are not
// valid there either become U+FFFD, so nothing is silently dropped).
std::string decode_legacy_text(std::string_view bytes);

// The bytes decoded from the named charset (any name iconv knows; Shift_JIS and its aliases
// read as Windows code page 932, as the files that declare it are written); empty optional
// when the charset is unknown or the bytes are not valid in it.
std::optional<std::string> charset_to_utf8(std::string_view bytes, std::string_view charset);

// Decodes by a declared charset (an SGF CA[] value) when the bytes agree with it, and
// otherwise as decode_legacy_text does.
std::string decode_declared_text(std::string_view bytes, std::string_view declared_charset);

}  // namespace orv
