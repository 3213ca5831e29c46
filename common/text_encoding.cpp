#include "common/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace orv {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts the whole input; on an invalid sequence either fails or, when replace is
  // set, writes `replacement` for one byte and goes on.
  std::optional<std::string> convert(std::string_view in, bool replace,
                                     std::string_view replacement) {
    if (!ok()) return std::nullopt;
    std::string out;
    char buffer[4096];
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
      char* dst = buffer;
      size_t dst_left = sizeof buffer;
      const size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.append(buffer, static_cast<size_t>(dst - buffer));
      if (rc != static_cast<size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      if (!replace) return std::nullopt;
      // EILSEQ or EINVAL (a truncated sequence at the end): skip one byte.
      out.append(replacement);
      ++src;
      --src_left;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &dst, &dst_left);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    return out;
  }

 private:
  iconv_t cd_;
};

std::string upper(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  r.erase(std::remove_if(r.begin(), r.end(), [](unsigned char c) { return std::isspace(c); }),
          r.end());
  return r;
}

// The iconv name of a declared charset. Shift_JIS files come from Windows, whose code page
// 932 keeps the byte 0x5C a backslash (SGF escapes its brackets with it) and 0x7E a tilde;
// the JIS table iconv reads under the name Shift_JIS makes them a yen sign and an overline.
std::string iconv_charset(std::string_view charset) {
  const std::string name = upper(charset);
  if (name == "SHIFT_JIS" || name == "SHIFT-JIS" || name == "SHIFTJIS" || name == "SJIS" || name == "X-SJIS" ||
      name == "MS_KANJI" || name == "CSSHIFTJIS" || name == "WINDOWS-31J")
    return "CP932";
  return std::string(charset);
}

}  // namespace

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

std::optional<std::string> gb18030_to_utf8(std::string_view bytes) {
  Iconv cd("UTF-8", "GB18030");
  return cd.convert(bytes, false, {});
}

std::optional<std::string> utf8_to_gb18030(std::string_view text) {
  if (!is_valid_utf8(text)) return std::nullopt;
  Iconv cd("GB18030", "UTF-8");
  return cd.convert(text, false, {});
}

std::string decode_legacy_text(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  Iconv cd("UTF-8", "GB18030");
  auto out = cd.convert(bytes, true, "\xEF\xBF\xBD");
  return out ? *out : std::string();
}

std::optional<std::string> charset_to_utf8(std::string_view bytes, std::string_view charset) {
  const std::string name = iconv_charset(charset);
  Iconv cd("UTF-8", name.c_str());
  return cd.convert(bytes, false, {});
}

std::string decode_declared_text(std::string_view bytes, std::string_view declared_charset) {
  // Valid UTF-8 with non-ASCII characters is almost never GBK text by accident, while
  // UTF-8 bytes often decode as (wrong) GBK characters: so UTF-8 wins over a declared GB
  // charset, and a declaration is honoured for the bytes that are not UTF-8.
  if (is_valid_utf8(bytes)) return std::string(bytes);
  const std::string cs = upper(declared_charset);
  if (cs == "GB2312" || cs == "GBK" || cs == "GB18030" || cs == "CP936" || cs == "EUC-CN") {
    if (auto decoded = gb18030_to_utf8(bytes)) return *decoded;
  } else if (!cs.empty() && cs != "UTF-8" && cs != "UTF8") {
    if (auto decoded = charset_to_utf8(bytes, cs)) return *decoded;
  }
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
