#include "records/sgf_charset.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/iconv_converter.h"
#include "common/text_encoding.h"
#include "records/sgf_grammar.h"

namespace orv {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Each charset's name, and the iconv decoders of the double-byte ones, tried in order (a
// later one reads the extensions an earlier one refuses): a declared name whose decoder is
// one of them reads in that charset. In the order of SgfCharset.
struct Family {
  std::string_view name;
  std::array<const char*, 3> decoders;
};
constexpr std::array<Family, 7> kFamilies = {{
    {"UTF-8", {"UTF-8"}},
    {"Windows-1252", {"CP1252"}},
    {"GB18030", {"GB18030"}},
    {"Big5", {"BIG5", "CP950", "BIG5-HKSCS"}},
    {"Shift_JIS", {"CP932"}},
    {"EUC-KR", {"CP949"}},
    {"EUC-JP", {"EUC-JP", "EUC-JP-MS"}},
}};
const Family& family_of(SgfCharset charset) { return kFamilies[static_cast<std::size_t>(charset)]; }

// The forms of the double-byte charsets' characters: what each lead byte starts, and which
// second bytes it pairs with.
constexpr detail::LeadByte lead_byte(SgfCharset charset, unsigned lead) {
  using enum detail::LeadByte;
  const auto in = [&](unsigned low, unsigned high) { return lead >= low && lead <= high; };
  switch (charset) {
    case SgfCharset::gb18030: return in(0x81, 0xFE) ? pair_or_four : bad;
    case SgfCharset::big5:
    case SgfCharset::euc_kr: return in(0x81, 0xFE) ? pair : bad;
    case SgfCharset::shift_jis: return in(0xA1, 0xDF) ? alone : in(0x81, 0x9F) || in(0xE0, 0xFC) ? pair : bad;
    case SgfCharset::euc_jp: return lead == 0x8F ? three : lead == 0x8E || in(0xA1, 0xFE) ? pair : bad;
    default: return bad;
  }
}
constexpr bool pairs_with(SgfCharset charset, unsigned lead, unsigned second) {
  const auto trail = [&](unsigned low, unsigned high) { return second >= low && second <= high; };
  switch (charset) {
    case SgfCharset::gb18030: return trail(0x40, 0x7E) || trail(0x80, 0xFE);
    case SgfCharset::big5: return trail(0x40, 0x7E) || trail(0xA1, 0xFE);
    case SgfCharset::shift_jis: return trail(0x40, 0x7E) || trail(0x80, 0xFC);
    case SgfCharset::euc_kr:  // as Windows code page 949, whose further Hangul stop at 0xC652
      return trail(0xA1, 0xFE) || (lead <= 0xC6 && (trail(0x41, 0x5A) || trail(0x61, 0x7A) || trail(0x81, 0xA0)) &&
                                   (lead < 0xC6 || trail(0x41, 0x52)));
    case SgfCharset::euc_jp: return lead == 0x8E ? trail(0xA1, 0xDF) : trail(0xA1, 0xFE);
    default: return false;
  }
}
// The lead bytes of one group pair with the same second bytes.
constexpr int lead_group(SgfCharset charset, unsigned lead) {
  if (charset == SgfCharset::euc_kr) return lead < 0xC6 ? 0 : lead == 0xC6 ? 1 : 2;
  return charset == SgfCharset::euc_jp && lead == 0x8E ? 1 : 0;
}
constexpr std::array<detail::DoubleByteForm, 5> double_byte_forms() {
  using enum detail::LeadByte;
  std::array<detail::DoubleByteForm, 5> forms{};
  for (std::size_t k = 0; k < forms.size(); ++k) {
    const auto charset = static_cast<SgfCharset>(k + 2);
    std::array<std::uint64_t, 4> seconds{};  // of the group last met, a bit each
    int group = -1;
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead) {
      const detail::LeadByte starts = lead_byte(charset, lead);
      forms[k].lead[lead - 0x80] = starts;
      if (starts != pair && starts != pair_or_four) continue;
      if (lead_group(charset, lead) != group) {
        group = lead_group(charset, lead);
        seconds = {};
        for (unsigned second = 0; second <= 0xFF; ++second)
          if (pairs_with(charset, lead, second)) seconds[second / 64] |= std::uint64_t{1} << (second % 64);
      }
      for (std::size_t word = 0; word < seconds.size(); ++word) forms[k].pairs[(lead - 0x80) * 4 + word] = seconds[word];
    }
  }
  return forms;
}

// Windows-1252's characters for the bytes 0x80..0x9F; 0 where it defines none (the byte
// then reads as Latin-1 does, as the control character of the same number).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A byte Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) is a bad byte, not
// the invisible control character Latin-1 gives it.
DecodedSgfBytes decode_windows_1252(std::string_view bytes) {
  DecodedSgfBytes out;
  out.text.reserve(bytes.size() + bytes.size() / 4);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.text += c;
    } else if (b >= 0xA0) {
      append_utf8(out.text, b);
    } else if (kWindows1252High[b - 0x80] != 0) {
      append_utf8(out.text, kWindows1252High[b - 0x80]);
    } else {
      out.text.append(kReplacement);
      ++out.replaced;
    }
  }
  return out;
}

// A decoder that reads a stray byte 0x80..0x9F as the C1 control of its number (code page
// 950 and EUC-JP's Windows form do): a bad byte, shown as U+FFFD and counted.
void replace_c1_controls(DecodedSgfBytes& out) {
  std::string& text = out.text;
  std::size_t at = text.find('\xC2');
  if (at == std::string::npos) return;
  std::string fixed;
  fixed.reserve(text.size() + text.size() / 8);
  std::size_t copied = 0;
  for (; at != std::string::npos && at + 1 < text.size(); at = text.find('\xC2', at + 1)) {
    const auto next = static_cast<unsigned char>(text[at + 1]);
    if (next < 0x80 || next > 0x9F) continue;
    fixed.append(text, copied, at - copied);
    fixed.append(kReplacement);
    ++out.replaced;
    copied = at + 2;
  }
  if (copied == 0) return;
  fixed.append(text, copied);
  text = std::move(fixed);
}

// The bytes of a character cut short at `at`: a lead byte and the later bytes that follow it
// as they should, one fewer than the character needs at most (the longest start of a
// character, as browsers read it); 1 for a byte that starts no character.
std::size_t cut_character_at(std::string_view bytes, std::size_t at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  const std::size_t length = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  std::size_t k = 1;
  for (; k < length && at + k < bytes.size(); ++k) {
    const auto b = static_cast<unsigned char>(bytes[at + k]);
    const unsigned char low = k > 1 ? 0x80 : lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = k > 1 ? 0xBF : lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (!detail::in_range(b, low, high)) break;
  }
  return k;
}

// A bad byte, or a character cut short, is one U+FFFD, and so is a C1 control character
// (0xC2 and a byte 0x80..0x9F): text holds none, and a stray 0xC2 before a character's later
// byte makes one. The later bytes of a character that lost its lead byte (up to three in a
// row) are one U+FFFD too, for one character lost: a stray byte inside a character of three
// bytes shows as three U+FFFD (the cut lead, the stray byte, the rest), not four.
DecodedSgfBytes decode_utf8(std::string_view bytes) {
  DecodedSgfBytes out;
  out.text.reserve(bytes.size());
  std::size_t run = 0;  // start of the well-formed bytes not yet copied
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = utf8_length_at(bytes, i);
    const bool c1_control = length == 2 && bytes[i] == '\xC2' && static_cast<unsigned char>(bytes[i + 1]) <= 0x9F;
    if (length > 0 && !c1_control) {
      i += length;
      continue;
    }
    out.text.append(bytes.substr(run, i - run));
    out.text.append(kReplacement);
    ++out.replaced;
    const auto later_byte = [&](std::size_t at) {
      return at < bytes.size() && detail::in_range(static_cast<unsigned char>(bytes[at]), 0x80, 0xBF);
    };
    if (later_byte(i) && !c1_control) {
      const std::size_t first = i;
      while (later_byte(i) && i - first < 3) ++i;
    } else {
      i += c1_control ? 2 : cut_character_at(bytes, i);
    }
    run = i;
  }
  out.text.append(bytes.substr(run));
  return out;
}

// One of GB18030's four-byte characters of the Basic Multilingual Plane (lead 81..84) with a
// stray byte after its third byte or before it ("•" is 81 36 A6 31; 81 36 A6 CB 31 or 81 36
// CB A6 31): a bad lead byte, a digit, two bytes above ASCII and a digit. Its first three
// bytes are one character lost, shown as one U+FFFD, where the plain reading shows the lead
// byte, the digit and a character made with the stray byte. Either way the byte before the
// last digit is bad, and the reading is back in step at that digit.
bool four_byte_start_at(SgfCharset charset, std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  return charset == SgfCharset::gb18030 && at + 4 < bytes.size() && detail::in_range(byte(0), 0x81, 0x84) &&
         detail::in_range(byte(1), 0x30, 0x39) && detail::in_range(byte(2), 0x81, 0xFE) &&
         detail::in_range(byte(3), 0x81, 0xFE) && detail::in_range(byte(4), 0x30, 0x39);
}

// A double-byte text whose bytes are not all characters of the charset: the runs of good
// characters are decoded whole, each bad byte becomes U+FFFD, and a character that the
// decoders do not map (a code the charset leaves unassigned) becomes U+FFFD too, never its
// bytes one by one, so that no byte of it can come out as "]" or "\". The lead bytes at
// `lone` (ascending) are bad bytes on their own.
DecodedSgfBytes decode_double_byte(std::string_view bytes, SgfCharset charset, const SgfLoneLeads& lone) {
  std::vector<std::shared_ptr<IconvConverter>> converters;
  for (const char* name : family_of(charset).decoders)
    if (std::shared_ptr<IconvConverter> converter = name ? kept_iconv("UTF-8", name) : nullptr)
      converters.push_back(std::move(converter));
  const auto first_decoding = [&](std::string_view piece, std::string& out) {
    for (const auto& converter : converters)
      if (converter->append(piece, out)) return true;
    return false;
  };
  // A code the first decoder maps to private use (Big5's user-defined rows, which code page
  // 950 leaves so) is read by the first decoder that maps it to a character (the Hong Kong
  // table): character by character, so that every other code reads as the first decoder
  // reads it.
  const auto decode = [&](std::string_view piece, std::string& out) {
    const std::size_t before = out.size();
    if (!first_decoding(piece, out)) return false;
    if (converters.size() < 2 || private_use_count(out, before) == 0) return true;
    out.resize(before);
    for (std::size_t k = 0; k < piece.size();) {
      const std::size_t length = std::min(sgf_character_at(charset, piece, k).length, piece.size() - k);
      const std::string_view character = piece.substr(k, length);
      const std::size_t at = out.size();
      bool read = false;
      for (const auto& converter : converters) {
        if (!converter->append(character, out)) continue;
        if (private_use_count(out, at) == 0) {
          read = true;
          break;
        }
        out.resize(at);
      }
      if (!read && !first_decoding(character, out)) {
        out.resize(before);
        return first_decoding(piece, out);
      }
      k += length;
    }
    return true;
  };
  DecodedSgfBytes out;
  // Each lone lead byte is one bad unit at least, and three bytes of text for one. Reserved
  // once: a second, larger reserve would double the first room, not add to it.
  out.text.reserve(bytes.size() + bytes.size() / 2 + 2 * lone.size());
  // Bytes that decode whole are characters of the charset, each as the decoders read it.
  if (lone.empty() && decode(bytes, out.text)) {
    replace_c1_controls(out);
    return out;
  }
  out.text.clear();
  out.bad_at.reserve(lone.size());
  out.bad_length.reserve(lone.size());
  const auto note_bad = [&](std::size_t at, std::size_t length) {
    out.text.append(kReplacement);
    ++out.replaced;
    if (bytes.size() < UINT32_MAX) {
      out.bad_at.push_back(static_cast<std::uint32_t>(at));
      out.bad_length.push_back(static_cast<std::uint8_t>(length));
    }
  };
  auto next_lone = lone.begin();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t run = i;
    while (next_lone != lone.end() && *next_lone < i) ++next_lone;
    const std::size_t stop = next_lone == lone.end() ? bytes.size() : std::min<std::size_t>(bytes.size(), *next_lone);
    SgfCharacter c{};
    while (i < stop && (c = sgf_character_at(charset, bytes, i)).valid && i + c.length <= stop) i += c.length;
    const std::string_view good = bytes.substr(run, i - run);
    if (std::all_of(good.begin(), good.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
      out.text.append(good);  // ASCII between bad bytes: as it stands
    else if (!decode(good, out.text)) {
      for (std::size_t k = 0; k < good.size();) {
        const std::size_t length = sgf_character_at(charset, good, k).length;
        if (!decode(good.substr(k, length), out.text)) note_bad(run + k, length);
        k += length;
      }
    }
    if (i < bytes.size()) {
      const std::size_t length = four_byte_start_at(charset, bytes, i) ? 3 : 1;
      note_bad(i, length);
      i += length;
    }
  }
  replace_c1_controls(out);
  return out;
}

}  // namespace

constinit const std::array<detail::DoubleByteForm, 5> detail::kDoubleByteForms = double_byte_forms();

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string_view sgf_charset_name(SgfCharset charset) { return family_of(charset).name; }

bool sgf_charset_of_name(std::string_view name, SgfCharset& charset) {
  const std::string_view decoder = known_charset_decoder(name);
  for (std::size_t k = 0; k < kFamilies.size(); ++k)
    for (const char* known : kFamilies[k].decoders)
      if (known && decoder == known) {
        charset = static_cast<SgfCharset>(k);
        return true;
      }
  return false;
}

std::string sgf_structure(SgfCharset charset, std::string_view bytes) {
  std::string structure;
  const auto length_at = [&](std::size_t i, bool) { return sgf_character_at(charset, bytes, i).length; };
  walk_sgf_grammar(bytes, 0, length_at, [&](SgfMark mark, std::size_t i, std::size_t) {
    if (mark != SgfMark::other) structure += bytes[i];
    return true;
  });
  return structure;
}

std::size_t private_use_count(std::string_view utf8, std::size_t from) {
  // U+E000..U+F8FF: EE, or EF and 80..A3; each first byte found by memchr, which skips the
  // rest of the text (megabytes of U+FFFD, EF BF BD, are passed at the second byte's test).
  std::size_t count = 0;
  for (std::size_t at = utf8.find('\xEE', from); at != std::string_view::npos; at = utf8.find('\xEE', at + 1)) ++count;
  for (std::size_t at = utf8.find('\xEF', from); at != std::string_view::npos; at = utf8.find('\xEF', at + 1))
    count += at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) <= 0xA3;
  return count;
}

DecodedSgfBytes decode_table_charset(std::string_view bytes, std::string_view name) {
  DecodedSgfBytes out;
  const std::shared_ptr<IconvConverter> table = kept_iconv("UTF-8", name);
  std::optional<std::string> text = table ? table->convert(bytes, true, kReplacement) : std::nullopt;
  if (!text) return out;
  out.text = std::move(*text);
  for (std::size_t at = out.text.find(kReplacement); at != std::string::npos; at = out.text.find(kReplacement, at + 3))
    ++out.replaced;
  // ISO-8859-x leave 0x80..0x9F to C1 controls, which no text writes: a stray byte.
  replace_c1_controls(out);
  return out;
}

DecodedSgfBytes decode_sgf_charset(std::string_view bytes, SgfCharset charset, const SgfLoneLeads& lone) {
  if (charset == SgfCharset::utf8) return decode_utf8(bytes);
  if (charset == SgfCharset::windows_1252) return decode_windows_1252(bytes);
  return decode_double_byte(bytes, charset, lone);
}

std::size_t misread_beside_bad_bytes(std::string_view bytes, SgfCharset charset, const DecodedSgfBytes& decoded) {
  const std::size_t n = bytes.size();
  if (decoded.bad_at.empty() || charset == SgfCharset::utf8 || charset == SgfCharset::windows_1252 ||
      n >= UINT32_MAX - 1)
    return 0;
  // The decoding's units, one byte a position: the length of the one that starts there (0
  // where none starts), with kBadUnit set where it is a bad one.
  constexpr std::uint8_t kBadUnit = 0x80;
  std::vector<std::uint8_t> units(n + 1, 0);
  for (std::size_t p = 0, k = 0; p < n;) {
    std::size_t length;
    bool is_bad = false;
    if (k < decoded.bad_at.size() && decoded.bad_at[k] == p) {
      length = decoded.bad_length[k++];
      is_bad = true;
    } else {
      length = sgf_character_at(charset, bytes, p).length;
    }
    length = std::max<std::size_t>(1, std::min(length, n - p));
    units[p] = static_cast<std::uint8_t>(length | (is_bad ? kBadUnit : 0));
    p += length;
  }
  const auto unit = [&](std::size_t p) -> std::size_t { return units[p] & ~kBadUnit; };
  const auto bad = [&](std::size_t p) { return (units[p] & kBadUnit) != 0; };
  const auto good_unit_at = [&](std::size_t p) { return p == n || (unit(p) != 0 && !bad(p)); };
  // A byte below "0" (a blank, a line's end, a bracket) is a character of its own in every
  // reading, and so is a "[", "]" or "\" the decoding reads alone: the decoding's cut into
  // values and nodes stands. Neither is ever the stray byte or inside a character.
  const auto hard = [&](std::size_t p) {
    const auto b = static_cast<unsigned char>(bytes[p]);
    return b < 0x30 || (unit(p) == 1 && !bad(p) && (b == '[' || b == ']' || b == '\\'));
  };
  // A written text reads character by character. `character(p)` is the length of the
  // character at p, 0 for a byte that starts none; `meets(p)` is where a reading from p first
  // stands where a good character of the decoding starts (from there on the two agree, up to
  // the next bad unit), or kFail where it reaches a byte that starts no character first.
  constexpr std::uint32_t kFail = UINT32_MAX;
  const auto character = [&](std::size_t p) -> std::size_t {
    const SgfCharacter c = sgf_character_at(charset, bytes, p);
    if (!c.valid || p + c.length > n) return 0;
    for (std::size_t k = 1; k < c.length; ++k)
      if (hard(p + k)) return 0;
    return c.length;
  };
  // Read only where asked, near the bad units; a reading that walks on (text out of step)
  // leaves what it found at every byte it passed, so that no stretch is walked twice. What
  // it found is kept in blocks made where a reading first walks: text out of step is short
  // beside the file.
  constexpr std::size_t kBlock = 4096;
  constexpr std::uint32_t kUnwalked = UINT32_MAX - 1;
  std::vector<std::unique_ptr<std::uint32_t[]>> walked(n / kBlock + 1);
  const auto walked_at = [&](std::size_t p) {
    const std::unique_ptr<std::uint32_t[]>& block = walked[p / kBlock];
    return block ? block[p % kBlock] : kUnwalked;
  };
  std::vector<std::size_t> path;
  const auto meets = [&](std::size_t p) -> std::uint32_t {
    path.clear();
    std::uint32_t found;
    for (;;) {
      if (good_unit_at(p)) {
        found = static_cast<std::uint32_t>(p);
        break;
      }
      if (const std::uint32_t before = walked_at(p); before != kUnwalked) {
        found = before;
        break;
      }
      const std::size_t length = character(p);
      if (length == 0) {
        found = kFail;
        break;
      }
      path.push_back(p);
      p += length;
    }
    for (const std::size_t q : path) {
      std::unique_ptr<std::uint32_t[]>& block = walked[q / kBlock];
      if (!block) {
        block.reset(new std::uint32_t[kBlock]);
        std::fill_n(block.get(), kBlock, kUnwalked);
      }
      block[q % kBlock] = found;
    }
    return found;
  };
  // The character a writer wrote at `a` with the stray byte at `s` inside it: its end in the
  // bytes (the stray byte counted), or 0 where the bytes around `s` make no character.
  const auto character_around = [&](std::size_t a, std::size_t s) -> std::size_t {
    if (hard(s)) return 0;
    char joined[4] = {};
    std::size_t size = 0;
    for (std::size_t p = a; p < n && size < 4; ++p)
      if (p != s) {
        if (p != a && hard(p)) break;
        joined[size++] = bytes[p];
      }
    if (size < 2) return 0;
    const SgfCharacter c = sgf_character_at(charset, std::string_view(joined, size), 0);
    return c.valid && c.length > s - a && c.length <= size ? a + c.length + 1 : 0;
  };
  // The spans of bytes a shifted reading may show other than written.
  std::vector<std::pair<std::size_t, std::size_t>> covered;
  // A single stray byte shifts the reading from where it stood to where the decoding, past
  // every bad unit it made, reads in step again: the bad units of one stray byte lie between
  // two bytes below "0", which every reading reads as characters of their own.
  std::size_t previous_end = 0;
  for (std::size_t k0 = 0; k0 < decoded.bad_at.size();) {
    std::size_t k1 = k0;
    while (k1 + 1 < decoded.bad_at.size()) {
      const std::size_t from = decoded.bad_at[k1] + decoded.bad_length[k1];
      const std::size_t to = decoded.bad_at[k1 + 1];
      if (std::any_of(bytes.begin() + from, bytes.begin() + to, [](char b) { return static_cast<unsigned char>(b) < 0x30; }))
        break;
      ++k1;
    }
    const std::size_t first = decoded.bad_at[k0];
    const std::size_t last = decoded.bad_at[k1];
    std::size_t low = first;
    while (low > previous_end && static_cast<unsigned char>(bytes[low - 1]) >= 0x30) --low;
    previous_end = last + decoded.bad_length[k1];
    k0 = k1 + 1;
    const auto explains = [&](std::size_t resumed) {
      if (resumed > n) return false;
      const std::uint32_t m = meets(resumed);
      return m != kFail && m > last;
    };
    // No stray byte: the bad units are characters the decoding did not read as such.
    if (explains(first)) covered.emplace_back(first, meets(first));
    // The stray byte at or before the first bad unit: the text before it read as decoded.
    for (std::size_t a = low; a <= first && a < n; a += std::max<std::size_t>(1, unit(a))) {
      if (!hard(a) && explains(a + 1)) covered.emplace_back(a, meets(a + 1));
      for (std::size_t s = a + 1; s <= a + 3 && s < n; ++s)
        if (const std::size_t end = character_around(a, s); end != 0 && explains(end)) covered.emplace_back(a, meets(end));
    }
    // The stray byte after it: the first bad unit starts a character the writer wrote, and the
    // reading from there stays out of step with the decoding up to the stray byte.
    for (std::size_t c = first; c < n && character(c) != 0;) {
      c += character(c);
      if (c < n && !hard(c) && explains(c + 1)) covered.emplace_back(first, meets(c + 1));
      for (std::size_t s = c + 1; s <= c + 3 && s < n; ++s)
        if (const std::size_t end = character_around(c, s); end != 0 && explains(end)) covered.emplace_back(first, meets(end));
      if (good_unit_at(c)) break;
    }
  }
  // A character of four bytes (three in EUC-JP) read out of step may stand for as many
  // characters of one byte and the halves of two: it counts as one less than its bytes.
  // Each unit counts once however many spans cover its bytes.
  std::sort(covered.begin(), covered.end());
  std::size_t misread = 0;
  std::size_t span = 0;
  std::size_t reach = 0;  // the end of the spans begun so far
  for (std::size_t p = 0; p < n; p += unit(p)) {
    const std::size_t end = p + unit(p);
    while (span < covered.size() && covered[span].first < end) reach = std::max(reach, covered[span++].second);
    if (reach > p && !bad(p)) misread += std::max<std::size_t>(1, unit(p) - 1);
  }
  return misread;
}

}  // namespace orv
