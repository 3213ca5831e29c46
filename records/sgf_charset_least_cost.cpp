// The least-cost reading of damaged text inside a value, and the weight of a double-byte
// charset's text: both rest on the classes of its characters, by the codes they stand at.
#include <algorithm>
#include <limits>

#include "records/sgf_charset_parts.h"

namespace orv::charset_rule {
namespace {

// One character of a double-byte charset: its class by the codes it stands at.
enum class Class { common, rare, uncommon, private_use };

long class_cost(Class c) {
  switch (c) {
    case Class::common: return -kCommon;
    case Class::rare: return 0;
    case Class::uncommon: return kUncommon;
    case Class::private_use: return kPrivateUse;
  }
  return 0;
}

Class gb18030_class(unsigned lead, unsigned trail, std::size_t length) {
  if (length == 4) return Class::uncommon;
  if (trail >= 0xA1) {
    if (in(lead, 0xA1, 0xA3)) return Class::common;     // punctuation, ①, full-width forms
    if (in(lead, 0xA4, 0xA9)) return Class::uncommon;   // kana, Greek, Cyrillic, pinyin, box drawing
    if (in(lead, 0xB0, 0xF7)) return lead == 0xD7 && trail >= 0xFA ? Class::private_use : Class::common;
    if (in(lead, 0x81, 0xA0)) return Class::rare;       // GBK's further hanzi
    return Class::private_use;                          // AA..AF, F8..FE: user-defined
  }
  if (in(lead, 0xA1, 0xA7)) return Class::private_use;  // user-defined
  if (in(lead, 0xA8, 0xA9)) return Class::uncommon;     // GBK's further signs
  return Class::rare;  // GBK's further hanzi: the traditional forms of Chinese names ("誠", "潔")
}

Class big5_class(unsigned lead, unsigned trail) {
  const unsigned code = lead << 8 | trail;
  if (in(code, 0xA140, 0xA3BF) || in(code, 0xA440, 0xC67E)) return Class::common;  // signs, level 1
  if (in(code, 0xC940, 0xF9D5)) return Class::rare;                                // level 2
  return Class::uncommon;  // Hong Kong and vendor extensions, user-defined codes
}

Class shift_jis_class(unsigned lead, unsigned trail) {
  const unsigned code = lead << 8 | trail;
  if (in(lead, 0x81, 0x84) || in(code, 0x889F, 0x9872)) return Class::common;  // signs, kana, level 1
  if (in(lead, 0x99, 0x9F) || in(code, 0x989F, 0x98FC) || in(lead, 0xE0, 0xEA)) return Class::rare;
  if (in(lead, 0xF0, 0xF9)) return Class::private_use;
  return Class::uncommon;  // NEC and IBM extensions
}

Class euc_kr_class(unsigned lead, unsigned trail) {
  if (trail < 0xA1) return Class::rare;  // code page 949's further Hangul ("똠", "햏")
  if (in(lead, 0xA1, 0xAC) || in(lead, 0xB0, 0xC8)) return Class::common;  // signs, jamo, Hangul
  if (in(lead, 0xCA, 0xFD)) return Class::rare;                             // Hanja
  if (lead == 0xC9 || lead == 0xFE) return Class::private_use;
  return Class::uncommon;
}

Class euc_jp_class(unsigned lead, unsigned trail, std::size_t length) {
  if (length != 2 || lead == 0x8E) return Class::uncommon;  // JIS X 0212, half-width katakana
  const unsigned code = lead << 8 | trail;
  if (in(lead, 0xA1, 0xA2) || in(code, 0xA3B0, 0xA3FA) || in(code, 0xA4A1, 0xA4F3) || in(code, 0xA5A1, 0xA5F6) ||
      in(code, 0xA6A1, 0xA6D8) || in(code, 0xA7A1, 0xA7F1) || in(code, 0xA8A1, 0xA8C0))
    return Class::common;  // signs, letters and digits, kana, Greek, Cyrillic, box drawing
  if (in(lead, 0xB0, 0xCF)) return lead == 0xCF && trail >= 0xD4 ? Class::uncommon : Class::common;
  if (in(lead, 0xD0, 0xF4)) return Class::rare;
  if (in(lead, 0xF5, 0xFE)) return Class::private_use;
  return Class::uncommon;  // NEC's signs (①), unassigned rows
}

// Hiragana and katakana as Shift_JIS or EUC-JP write them.
bool japanese_kana(SgfCharset charset, unsigned lead, unsigned trail) {
  if (charset == SgfCharset::shift_jis) return (lead == 0x82 && in(trail, 0x9F, 0xF1)) || (lead == 0x83 && in(trail, 0x40, 0x96));
  if (charset == SgfCharset::euc_jp) return (lead == 0xA4 && in(trail, 0xA1, 0xF3)) || (lead == 0xA5 && in(trail, 0xA1, 0xF6));
  return false;
}

// The class of the character of `length` bytes at `at`.
Class character_class(SgfCharset charset, std::string_view bytes, std::size_t at, std::size_t length) {
  const unsigned lead = byte_at(bytes, at);
  const unsigned trail = byte_at(bytes, at + 1);
  switch (charset) {
    case SgfCharset::gb18030: return gb18030_class(lead, trail, length);
    case SgfCharset::big5: return big5_class(lead, trail);
    case SgfCharset::shift_jis: return shift_jis_class(lead, trail);
    case SgfCharset::euc_kr: return euc_kr_class(lead, trail);
    case SgfCharset::euc_jp: return euc_jp_class(lead, trail, length);
    case SgfCharset::utf8:
    case SgfCharset::windows_1252: break;
  }
  return Class::common;
}

// What a character costs the least-cost reading of a run of text: nothing for one of the
// charset's common set, more the less often text holds it (GB2312's numbered signs, and
// in `prose`, a run long enough to be more than names, its second level; Korean signs
// beyond punctuation; the rare sets, the extensions, private use). A misaligned reading
// of common text lands on the rarer codes; between two readings of a short run that cost
// alike, the plain one is kept.
long reading_cost(SgfCharset charset, std::string_view bytes, std::size_t at, std::size_t length, bool prose) {
  const unsigned lead = byte_at(bytes, at);
  if (length == 1) return lead < 0x80 ? 0 : kUncommon + kCommon;  // Shift_JIS's half-width katakana
  long cost = class_cost(character_class(charset, bytes, at, length)) + kCommon;
  const unsigned trail = byte_at(bytes, at + 1);
  if (charset == SgfCharset::gb18030 && length == 2 && trail >= 0xA1 && (lead == 0xA2 || (prose && in(lead, 0xD8, 0xF7))))
    ++cost;
  if (charset == SgfCharset::euc_kr && trail >= 0xA1 && in(lead, 0xA2, 0xAC)) ++cost;
  return cost;
}

}  // namespace

std::size_t text_run_end(std::string_view bytes, std::size_t from, std::size_t limit) {
  std::size_t j = from + 1;
  limit = std::min(limit, bytes.size());
  while (j < limit) {
    const unsigned b = byte_at(bytes, j);
    const bool later_byte = b >= 0x30 && b != ']' && b != '\\' && byte_at(bytes, j - 1) >= 0x80;
    if (b < 0x80 && !later_byte) break;
    ++j;
  }
  return j;
}

bool cut_short(SgfCharset charset, std::string_view bytes, std::size_t at) {
  const std::size_t left = bytes.size() - at;
  const unsigned lead = byte_at(bytes, at);
  if (charset == SgfCharset::utf8) {
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length <= left) return false;
    for (std::size_t k = at + 1; k < bytes.size(); ++k)
      if (!in(byte_at(bytes, k), 0x80, 0xBF)) return false;
    return true;
  }
  if (left == 1) return lead >= 0x81;
  // GB18030's four-byte characters: the lead, a digit, and a third byte above ASCII.
  return charset == SgfCharset::gb18030 && left <= 3 && in(byte_at(bytes, at + 1), 0x30, 0x39) &&
         (left == 2 || byte_at(bytes, at + 2) >= 0x81);
}

void read_least_cost(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to, bool end_pairs,
                     std::vector<long>& cost, std::vector<unsigned char>& step, std::vector<std::size_t>& lone) {
  constexpr long kNone = std::numeric_limits<long>::max();
  constexpr unsigned char kAlone = 0x80;  // the step read a byte alone as a bad byte
  // The costs of the readings up to the next few bytes only (a character is four bytes at
  // the most): a run may be a whole long comment.
  constexpr std::size_t kAhead = 8;
  const std::size_t n = to - from;
  const bool prose = n >= kProse;
  const auto cost_at = [&](std::size_t p) -> long& { return cost[p % kAhead]; };
  // Among readings of equal cost, the one that reads a byte alone later: the plain reading
  // kept as far as it goes.
  const auto reach = [&](std::size_t p, std::size_t length, long c, unsigned char how) {
    if (c < cost_at(p + length) || (how == kAlone && c == cost_at(p + length))) {
      cost_at(p + length) = c;
      step[p + length] = static_cast<unsigned char>(length | how);
    }
  };
  // Where the run's last lead byte takes the value's "]" or an escape's "\" after it, as
  // the split decides by the structure, that byte reads as a character, and the reading
  // aligns its characters to end on it.
  const bool open_end = end_pairs && to < bytes.size() && sgf_character_at(charset, bytes, to - 1).length == 2;
  // A run whose plain reading meets no byte that starts no character is read so.
  const std::string_view run = bytes.substr(0, to);
  bool damaged = false;
  for (std::size_t j = from; j < to && !damaged;) {
    const SgfCharacter c = sgf_character_at(charset, run, j);
    damaged = !c.valid && !(open_end && j + 1 == to) && !cut_short(charset, bytes, j);
    j += c.length;
  }
  if (!damaged) return;
  cost.assign(kAhead, kNone);
  step.assign(n + 1, 0);
  cost[0] = 0;
  for (std::size_t p = 0; p < n; ++p) {
    const long here = cost_at(p);
    cost_at(p) = kNone;  // from here on it holds the cost up to p + kAhead
    if (here == kNone) continue;
    if (byte_at(bytes, from + p) < 0x80) {
      reach(p, 1, here, 0);
      continue;
    }
    if (open_end && p + 1 == n) {
      reach(p, 1, here, 0);
      continue;
    }
    const SgfCharacter c = sgf_character_at(charset, run, from + p);
    if (c.valid && c.length > 1) reach(p, c.length, here + reading_cost(charset, bytes, from + p, c.length, prose), 0);
    else if (c.valid) reach(p, 1, here + reading_cost(charset, bytes, from + p, 1, prose), 0);
    reach(p, 1, here + kDamage, kAlone);
  }
  // Back from the end: the bytes read alone where the charset reads a character.
  const std::size_t first = lone.size();
  for (std::size_t p = n; p > 0;) {
    const std::size_t length = step[p] & ~kAlone;
    p -= length;
    if ((step[p + length] & kAlone) && sgf_character_at(charset, run, from + p).length > 1) lone.push_back(from + p);
  }
  std::reverse(lone.begin() + static_cast<std::ptrdiff_t>(first), lone.end());
}

namespace {

// The lead bytes read alone in the window: the split's, and in each run of text whose
// plain reading meets a byte that starts no character, those of its least-cost reading.
std::vector<std::size_t> alone_in_window(SgfCharset charset, std::string_view bytes, std::size_t from,
                                         std::size_t to, const std::vector<std::size_t>& lone) {
  std::vector<std::size_t> alone(std::lower_bound(lone.begin(), lone.end(), from),
                                 std::lower_bound(lone.begin(), lone.end(), to));
  const std::size_t split_alone = alone.size();
  std::vector<long> cost;
  std::vector<unsigned char> step;
  for (std::size_t i = from; i < to;) {
    if (byte_at(bytes, i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t end = text_run_end(bytes, i, to);
    // The split has read the run's last lead byte alone where it would swallow the "]".
    const bool end_pairs = !std::binary_search(alone.begin(), alone.begin() + static_cast<std::ptrdiff_t>(split_alone),
                                               end - 1);
    read_least_cost(charset, bytes, i, end, end_pairs, cost, step, alone);
    i = end;
  }
  if (alone.size() > split_alone) {
    std::sort(alone.begin(), alone.end());
    alone.erase(std::unique(alone.begin(), alone.end()), alone.end());
  }
  return alone;
}

}  // namespace

TextWeight weigh_double_byte(SgfCharset charset, std::string_view bytes, std::size_t from, std::size_t to,
                             const std::vector<std::size_t>& split_lone) {
  const std::vector<std::size_t> lone = alone_in_window(charset, bytes, from, to, split_lone);
  TextWeight w;
  w.high = static_cast<std::size_t>(std::count_if(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                  bytes.begin() + static_cast<std::ptrdiff_t>(to),
                                                  [](char b) { return static_cast<unsigned char>(b) >= 0x80; }));
  auto next_lone = std::lower_bound(lone.begin(), lone.end(), from);
  std::size_t kana = 0;
  for (std::size_t i = from; i < to;) {
    const unsigned b = byte_at(bytes, i);
    if (b < 0x80) {
      ++i;
      continue;
    }

    if (next_lone != lone.end() && *next_lone == i) {
      ++next_lone;
      ++w.bad;
      w.cost += kBadByte;
      ++i;
      continue;
    }
    const SgfCharacter c = sgf_character_at(charset, bytes, i);
    if (!c.valid) {
      if (!cut_short(charset, bytes, i)) {
        ++w.bad;
        w.cost += kBadByte;
      }
      ++i;
      continue;
    }
    if (c.length == 1) {  // Shift_JIS's half-width katakana, which Go records hardly write
      w.cost += kBadByte;
      ++w.half_width;
      ++i;
      continue;
    }
    ++w.multibyte;
    w.cost += class_cost(character_class(charset, bytes, i, c.length));
    kana += japanese_kana(charset, b, byte_at(bytes, i + 1));
    i += c.length;
  }
  // Kana making a fifth of the characters are Japanese text, which Big5 and GB18030 read
  // as common hanzi of their own.
  if (kana >= kKanaAtLeast && kKanaShare * kana >= w.multibyte) w.cost -= static_cast<long>(kana) * kCommon;
  return w;
}

}  // namespace orv::charset_rule
