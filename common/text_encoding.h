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

// ISO-2022 text: 7-bit bytes with escapes that switch character sets; valid UTF-8 as it
// stands, so only its declaration can tell how to read it.
bool has_escape_sequences(std::string_view bytes);

// The bytes of the UTF-8 character that starts with `lead` (a stray byte counts as one).
std::size_t utf8_character_length(unsigned char lead);

// Empty optional when the bytes are not valid GB18030.
std::optional<std::string> gb18030_to_utf8(std::string_view bytes);
// Empty optional when the text is not valid UTF-8.
std::optional<std::string> utf8_to_gb18030(std::string_view text);

// Valid UTF-8 is kept as it is; anything else is decoded as GB18030 (bytes that are not
// valid there either become U+FFFD, so nothing is silently dropped).
std::string decode_legacy_text(std::string_view bytes);

// True when the program reads the named charset: a name or alias in common use (compared
// without regard to case, blanks, "-" and "_": UTF-8, UTF-16 (LE, BE), GB18030, GBK,
// GB2312, CP936, Big5, Big5-HKSCS, CP950, Shift_JIS, SJIS, CP932, Windows-31J, EUC-JP,
// ISO-2022-JP, EUC-KR, KS_C_5601-1987, CP949, UHC, ISO-8859-1, Latin1, Windows-1252 and
// their usual aliases), or any other name iconv knows as it stands.
bool charset_known(std::string_view charset);

// The first decoder charset_to_utf8 tries for a name the program knows ("GB18030" for GBK,
// "CP932" for Shift_JIS, "CP949" for EUC-KR, "CP1252" for Latin-1, ...); empty for a name
// it does not know as one of its own.
std::string_view known_charset_decoder(std::string_view charset);

// The bytes decoded from the named charset: a known name by its decoders (Shift_JIS and
// its aliases as Windows code page 932, the Korean names as code page 949, the GB names as
// GB18030, Latin-1 as Windows-1252 where that defines the byte), any other name as iconv
// reads it; empty optional when the charset is unknown or the bytes are not valid in it.
std::optional<std::string> charset_to_utf8(std::string_view bytes, std::string_view charset);

// Decodes 8-bit bytes by a declared charset (an SGF CA[] value): ISO-2022 escapes by the
// declaration; else valid UTF-8 kept as it is, whatever the declaration; else the
// declaration honoured when the bytes agree with it; otherwise as decode_legacy_text does
// (so also for an unknown name, or a wide charset such as UTF-16 declared over 8-bit bytes).
std::string decode_declared_text(std::string_view bytes, std::string_view declared_charset);

}  // namespace orv
