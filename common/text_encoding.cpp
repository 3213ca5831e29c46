#include "common/text_encoding.h"

#include "common/iconv_converter.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace orv {
namespace {

using Iconv = IconvConverter;

// A charset name as files write it, compared without regard to case, blanks, "-" and "_":
// "KS_C_5601-1987", "ks-c-5601-1987" and "KSC5601 1987" are one name.
std::string charset_key(std::string_view name) {
  std::string key;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '-' || c == '_' || std::isspace(u)) continue;
    key += static_cast<char>(std::toupper(u));
  }
  return key;
}

// The charsets the program knows by name: the names and aliases files write for them (as
// charset_key gives them), and the iconv decoders that read them, tried in order (a later
// one reads the extensions an earlier one refuses). Wide charsets write two bytes or more
// for every ASCII character: a declaration of one over 8-bit bytes is wrong.
struct KnownCharset {
  std::vector<std::string_view> keys;
  std::vector<const char*> decoders;
  bool wide = false;
};

// Shift_JIS files come from Windows, whose code page 932 keeps the byte 0x5C a backslash
// (SGF escapes its brackets with it) and 0x7E a tilde; the JIS table iconv reads under the
// name Shift_JIS makes them a yen sign and an overline. The Korean names all read as
// Windows code page 949 (UHC), a superset of EUC-KR that Windows programs write under the
// name KS_C_5601-1987. The GB names read as GB18030, a superset of GBK and GB2312. Latin-1
// reads as Windows-1252 where that defines the byte, as the files that declare it are
// written on Windows.
const std::vector<KnownCharset>& known_charsets() {
  static const std::vector<KnownCharset> table = {
      {{"UTF8"}, {"UTF-8"}},
      {{"UTF16", "UCS2", "UNICODE", "CSUNICODE"}, {"UTF-16"}, true},
      {{"UTF16LE"}, {"UTF-16LE"}, true},
      {{"UTF16BE"}, {"UTF-16BE"}, true},
      {{"GB18030", "GBK", "GB2312", "CP936", "MS936", "WINDOWS936", "EUCCN", "CSGB2312", "GB231280", "XGBK",
        "XEUCCN", "CNGB", "CHINESE", "ISOIR58", "CSISO58GB231280"},
       {"GB18030"}},
      {{"BIG5", "CNBIG5", "CSBIG5", "XXBIG5", "BIGFIVE", "BIG5ETEN"}, {"BIG5", "CP950", "BIG5-HKSCS"}},
      {{"CP950", "MS950", "WINDOWS950", "XWINDOWS950"}, {"CP950", "BIG5-HKSCS"}},
      {{"BIG5HKSCS", "BIG5HKSCS2008", "BIG5HKSCS2004", "BIG5HKSCS2001", "BIG5HKSCS1999", "HKSCSBIG5", "CP951"},
       {"BIG5-HKSCS"}},
      {{"SHIFTJIS", "SJIS", "XSJIS", "MSKANJI", "CSSHIFTJIS", "CP932", "MS932", "WINDOWS31J", "CSWINDOWS31J",
        "WINDOWS932", "XMSCP932"},
       {"CP932"}},
      {{"EUCJP", "XEUCJP", "CSEUCPKDFMTJAPANESE", "EUCJPMS", "EUCJPWIN", "CP51932"}, {"EUC-JP", "EUC-JP-MS"}},
      {{"ISO2022JP", "CSISO2022JP", "ISO2022JP2", "CSISO2022JP2", "JIS"}, {"ISO-2022-JP", "ISO-2022-JP-2"}},
      {{"EUCKR", "CSEUCKR", "XEUCKR", "KSC56011987", "KSC56011989", "KSC5601", "KSX1001", "CSKSC56011987",
        "ISOIR149", "KOREAN", "CP949", "MS949", "WINDOWS949", "XWINDOWS949", "UHC"},
       {"CP949"}},
      {{"ISO2022KR", "CSISO2022KR"}, {"ISO-2022-KR"}},
      {{"ISO2022CN", "CSISO2022CN", "ISO2022CNEXT"}, {"ISO-2022-CN", "ISO-2022-CN-EXT"}},
      {{"ISO88591", "ISO88591:1987", "LATIN1", "L1", "CP819", "IBM819", "CSISOLATIN1", "ISOIR100", "WINDOWS1252",
        "CP1252", "MS1252", "XCP1252"},
       {"CP1252", "ISO-8859-1"}},
  };
  return table;
}

const KnownCharset* known_charset(std::string_view name) {
  const std::string key = charset_key(name);
  if (key.empty()) return nullptr;
  for (const KnownCharset& charset : known_charsets())
    for (const std::string_view k : charset.keys)
      if (key == k) return &charset;
  return nullptr;
}

std::string trimmed_name(std::string_view name) {
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  return std::string(name);
}

bool iconv_knows(const std::string& name) { return !name.empty() && kept_iconv("UTF-8", name) != nullptr; }

// The bytes converted from one charset to another, or nothing where they are not valid in it
// or iconv does not know the names; `replace`: a bad byte becomes U+FFFD instead.
std::optional<std::string> convert(std::string_view bytes, std::string_view to, std::string_view from,
                                   bool replace = false) {
  const std::shared_ptr<Iconv> cd = kept_iconv(to, from);
  if (!cd) return std::nullopt;
  return cd->convert(bytes, replace, "\xEF\xBF\xBD");
}

}  // namespace

bool has_escape_sequences(std::string_view bytes) {
  bool escape = false;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    escape = escape || c == '\x1B';
  }
  return escape;
}

bool is_valid_utf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len;
    unsigned int cp;
    if (c < 0x80) {
      ++i;
      // Runs of ASCII, the bulk of most records, eight bytes at a time.
      while (i + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if ((word & 0x8080808080808080ULL) != 0) break;
        i += 8;
      }
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

std::optional<std::string> gb18030_to_utf8(std::string_view bytes) { return convert(bytes, "UTF-8", "GB18030"); }

std::optional<std::string> utf8_to_gb18030(std::string_view text) {
  if (!is_valid_utf8(text)) return std::nullopt;
  return convert(text, "GB18030", "UTF-8");
}

std::string decode_legacy_text(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  return convert(bytes, "UTF-8", "GB18030", true).value_or(std::string());
}

bool charset_known(std::string_view charset) {
  return known_charset(charset) != nullptr || iconv_knows(trimmed_name(charset));
}

std::string_view known_charset_decoder(std::string_view charset) {
  const KnownCharset* known = known_charset(charset);
  return known ? std::string_view(known->decoders.front()) : std::string_view();
}

std::optional<std::string> charset_to_utf8(std::string_view bytes, std::string_view charset) {
  if (const KnownCharset* known = known_charset(charset)) {
    for (const char* decoder : known->decoders)
      if (std::optional<std::string> text = convert(bytes, "UTF-8", decoder)) return text;
    return std::nullopt;
  }
  const std::string name = trimmed_name(charset);
  if (name.empty()) return std::nullopt;
  return convert(bytes, "UTF-8", name);
}

std::string decode_declared_text(std::string_view bytes, std::string_view declared_charset) {
  const KnownCharset* known = known_charset(declared_charset);
  // A wide charset declared over 8-bit bytes cannot be right (wide text is known by its
  // zero bytes before any declaration is read).
  const bool eight_bit = !(known && known->wide) && !trimmed_name(declared_charset).empty();
  // The ISO-2022 encodings (Japanese, Korean, Chinese mail and news text) write their
  // characters as 7-bit escape sequences, which are valid UTF-8 too: the declaration
  // decides for them.
  if (eight_bit && has_escape_sequences(bytes))
    if (auto decoded = charset_to_utf8(bytes, declared_charset)) return *decoded;
  // Valid UTF-8 with non-ASCII characters is almost never text of another charset by
  // accident, while UTF-8 bytes often decode as (wrong) GBK or Korean characters: so UTF-8
  // wins over a declared charset, and a declaration is honoured for the bytes that are not
  // UTF-8.
  if (is_valid_utf8(bytes)) return std::string(bytes);
  if (eight_bit)
    if (auto decoded = charset_to_utf8(bytes, declared_charset)) return *decoded;
  return decode_legacy_text(bytes);
}

std::size_t utf8_character_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace orv
