#include "records/sgf_charset_choice.h"

#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "records/sgf_parser.h"

namespace orv {
namespace {

// --- The named constants of the rule. ---

// UTF-8 with bad bytes is UTF-8 where its evidence outweighs them this many times over (a
// character of three bytes or more counting kThreeByteWeight, a letter of a word one); a
// file that declares UTF-8 needs less.
constexpr std::size_t kUtf8Outweighs = 8;
constexpr std::size_t kUtf8OutweighsDeclared = 2;
constexpr std::size_t kThreeByteWeight = 4;

// Kana: Japanese text, whatever else it holds. At least this many kana, and at least one
// character in kKanaShare of the double-byte ones.
constexpr std::size_t kKanaAtLeast = 2;
constexpr std::size_t kKanaShare = 5;

// The detector overrules GB18030 only on a text of at least this many double-byte
// characters in its sample, and only where it rates the other charset this much above
// GB18030 and at least kSureConfidence: on a short text it rates Korean or Japanese far
// above Chinese by chance.
constexpr std::size_t kEnoughCharacters = 30;
constexpr int kWideMargin = 30;
constexpr int kSureConfidence = 50;
// Where GB18030 is out, a verdict of the detector from this confidence on decides among
// the others.
constexpr int kTellingConfidence = 30;

// Latin text: runs of bytes above ASCII no longer than this ("üß", "“É"), at least half of
// them inside words.
constexpr std::size_t kLatinRun = 3;

// The bytes the detector reads: enough text to judge by, from a little before the first
// byte above ASCII (a long record may open with thousands of moves before its first
// comment).
constexpr std::size_t kDetectorSample = 2 * 1024;
constexpr std::size_t kDetectorLeadIn = 64;

constexpr std::array<SgfCharset, 7> kCharsets = {SgfCharset::utf8,      SgfCharset::windows_1252, SgfCharset::gb18030,
                                                 SgfCharset::big5,      SgfCharset::shift_jis,    SgfCharset::euc_kr,
                                                 SgfCharset::euc_jp};

std::size_t index_of(SgfCharset charset) { return static_cast<std::size_t>(charset); }

bool in(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }
unsigned char byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_delimiter(char c) { return c == '[' || c == '\\' || c == ']'; }

// --- How the bytes read as characters of each charset. ---

struct Reading {
  std::size_t bad = 0;         // bytes that start no character
  bool broken = false;         // bytes that start no character before the end, or (UTF-8)
                               // more of them than its characters can outweigh: the scan
                               // stopped there
  std::size_t multibyte = 0;   // characters of two bytes or more
  std::size_t longer = 0;      // UTF-8: characters of three bytes or more
  std::size_t words = 0;       // UTF-8: two-byte letters inside words
  bool delimiter_pairs = false;  // a character holding the byte of "[", "\" or "]"

  // A bad byte among the last few is an unfinished character where the file was cut off.
  static bool near_end(std::size_t at, std::size_t size) { return at + 4 > size; }
  std::size_t utf8_weight() const { return kThreeByteWeight * longer + words; }
};

// A two-byte UTF-8 character a word of some script would hold: a letter of Latin, Greek,
// Cyrillic, Hebrew or Arabic, or a Latin-1 sign beside a digit ("6½", "5°").
bool utf8_letter(char32_t c) {
  return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x386 && c <= 0x3FF) ||
         (c >= 0x400 && c <= 0x4FF) || (c >= 0x5D0 && c <= 0x5EA) || (c >= 0x620 && c <= 0x64A);
}

char32_t two_byte_code(std::string_view bytes, std::size_t at) {
  return static_cast<char32_t>(((byte_at(bytes, at) & 0x1F) << 6) | (byte_at(bytes, at + 1) & 0x3F));
}

// `outweighs`: how many times the UTF-8 evidence must outweigh bad bytes; the scan stops
// once the rest of the bytes could not make up for those met.
Reading read_utf8(std::string_view bytes, std::size_t outweighs) {
  Reading r;
  std::size_t first_bad = 0;
  bool after_letter = false;  // the character before was an ASCII letter or a letter of a word
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char b = byte_at(bytes, i);
    if (b < 0x80) {
      after_letter = is_letter(static_cast<char>(b));
      ++i;
      continue;
    }
    const std::size_t length = utf8_length_at(bytes, i);
    if (length == 0) {
      if (r.bad++ == 0) first_bad = i;
      after_letter = false;
      ++i;
      // The most the rest could add: a character of three bytes in every three (times 3).
      const std::size_t most_3 = 3 * r.utf8_weight() + kThreeByteWeight * (bytes.size() - i);
      if (most_3 < 3 * outweighs * r.bad && !Reading::near_end(i - 1, bytes.size())) {
        r.broken = true;
        return r;
      }
      continue;
    }
    ++r.multibyte;
    if (length > 2) {
      ++r.longer;
      after_letter = false;
    } else {
      const bool letter = utf8_letter(two_byte_code(bytes, i));
      const std::size_t next = i + 2;
      const bool before_letter = next < bytes.size() && (is_letter(bytes[next]) || byte_at(bytes, next) >= 0xC0);
      if (letter && (after_letter || before_letter)) ++r.words;
      after_letter = letter;
    }
    i += length;
  }
  // Bad bytes the characters do not outweigh, but for a character cut off at the end.
  r.broken = r.bad > 0 && r.utf8_weight() < outweighs * r.bad && !Reading::near_end(first_bad, bytes.size());
  return r;
}

// A double-byte charset. The bulk of CJK text, two bytes of 0xA1..0xFE, is one character
// in every charset here but Shift_JIS (whose 0xA1..0xDF are characters of one byte), and
// is skipped eight bytes at a time.
Reading read_double_byte(SgfCharset charset, std::string_view bytes) {
  Reading r;
  const bool euc_pairs = charset != SgfCharset::shift_jis;
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char b = byte_at(bytes, i);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (euc_pairs && b >= 0xA1 && b <= 0xFE && i + 1 < bytes.size() && in(byte_at(bytes, i + 1), 0xA1, 0xFE)) {
      const std::size_t start = i;
      i += 2;
      constexpr std::size_t kBlock = 32;
      while (i + kBlock <= bytes.size()) {
        unsigned outside = 0;
        for (std::size_t k = 0; k < kBlock; ++k)
          outside |= static_cast<unsigned char>(bytes[i + k] - 0xA1) > 0xFE - 0xA1 ? 1U : 0U;
        if (outside != 0) break;
        i += kBlock;
      }
      r.multibyte += (i - start) / 2;
      continue;
    }
    if (!euc_pairs) {  // Shift_JIS, inline: a single katakana, or a lead and its trail
      if (b >= 0xA1 && b <= 0xDF) {
        ++i;
        continue;
      }
      if ((in(b, 0x81, 0x9F) || in(b, 0xE0, 0xFC)) && i + 1 < bytes.size()) {
        const unsigned char trail = byte_at(bytes, i + 1);
        if (in(trail, 0x40, 0x7E) || in(trail, 0x80, 0xFC)) {
          ++r.multibyte;
          r.delimiter_pairs |= is_delimiter(static_cast<char>(trail));
          i += 2;
          continue;
        }
      }
    }
    const SgfCharacter c = sgf_character_at(charset, bytes, i);
    if (!c.valid) {
      ++r.bad;
      if (!Reading::near_end(i, bytes.size())) {
        r.broken = true;  // no character of this charset
        return r;
      }
    } else if (c.length > 1) {
      ++r.multibyte;
      for (std::size_t k = 1; k < c.length; ++k) r.delimiter_pairs |= is_delimiter(bytes[i + k]);
    }
    i += c.length;
  }
  return r;
}

// Kana among the characters: hiragana and katakana as Shift_JIS or EUC-JP writes them
// (GB2312 holds them at the same codes as EUC-JP, and Chinese text does not use them).
struct KanaCount {
  std::size_t kana = 0;
  std::size_t characters = 0;
  bool japanese() const { return kana >= kKanaAtLeast && kana * kKanaShare >= characters; }
};

KanaCount count_kana(SgfCharset charset, std::string_view bytes) {
  KanaCount count;
  for (std::size_t i = 0; i < bytes.size();) {
    const SgfCharacter c = sgf_character_at(charset, bytes, i);
    if (c.valid && c.length == 2) {
      ++count.characters;
      const unsigned char lead = byte_at(bytes, i);
      const unsigned char trail = byte_at(bytes, i + 1);
      if (charset == SgfCharset::shift_jis)
        count.kana += (lead == 0x82 && in(trail, 0x9F, 0xF1)) || (lead == 0x83 && in(trail, 0x40, 0x96));
      else
        count.kana += (lead == 0xA4 && in(trail, 0xA1, 0xF3)) || (lead == 0xA5 && in(trail, 0xA1, 0xF6));
    }
    i += c.length;
  }
  return count;
}

// --- The split of the bytes into values. ---

struct Split {
  std::size_t stray = 0;          // runs of text standing between properties
  bool open_at_end = false;       // a value the text ends in
  std::vector<std::size_t> opens;   // each "[" that starts a value
  std::vector<std::size_t> inside;  // each "[" inside a value
};

// The bytes from the game tree's start on, read as characters of the charset (Windows-1252:
// one byte a character). Outside values only blanks, ";", "(", ")" closing an open
// branch, and property names followed by their "[" may stand.
Split split_of(SgfCharset charset, std::string_view bytes, std::size_t start) {
  Split split;
  bool in_value = false;
  bool in_stray = false;
  int depth = 0;
  const auto stray = [&] {
    if (!in_stray) ++split.stray;
    in_stray = true;
  };
  for (std::size_t i = start; i < bytes.size();) {
    const SgfCharacter c = sgf_character_at(charset, bytes, i);
    const char b = bytes[i];
    if (in_value) {
      if (c.length == 1) {
        if (b == '\\' && i + 1 < bytes.size()) {
          i += 1 + sgf_character_at(charset, bytes, i + 1).length;
          continue;
        }
        if (b == ']') in_value = false;
        if (b == '[') split.inside.push_back(i);
      }
      i += c.length;
      continue;
    }
    if (c.length > 1 || static_cast<unsigned char>(b) >= 0x80) {
      stray();
      i += c.length;
      continue;
    }
    if (is_letter(b)) {
      std::size_t k = i;
      while (k < bytes.size() && is_letter(bytes[k])) ++k;
      std::size_t after = k;
      while (after < bytes.size() && is_blank(bytes[after])) ++after;
      if (after >= bytes.size() || bytes[after] != '[') stray();
      i = k;
      continue;
    }
    ++i;
    if (is_blank(b)) continue;
    if (b == '[') {
      split.opens.push_back(i - 1);
      in_value = true;
      in_stray = false;
    } else if (b == ';' || b == '(') {
      depth += b == '(';
      in_stray = false;
    } else if (b == ')' && depth > 0) {
      --depth;
      in_stray = false;
    } else {
      stray();
    }
  }
  split.open_at_end = in_value;
  return split;
}

std::size_t shared_count(const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] < b[j]) ++i;
    else if (b[j] < a[i]) ++j;
    else ++n, ++i, ++j;
  }
  return n;
}

// --- The language. ---

// Accented letters inside Latin words: runs of bytes above ASCII no longer than a few
// ("üß", "“É"), more of them letters of Windows-1252 right after an ASCII letter ("Pérez",
// "Groß") than runs that mix letters with signs ("ð©", which a two-byte character with an
// ASCII trail leaves between its neighbours). Runs of signs alone ("¿", "“", "€") say
// nothing.
bool latin_words(std::string_view bytes) {
  const auto latin_letter = [](unsigned char b) {
    return (b >= 0xC0 && b != 0xD7 && b != 0xF7) || b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C ||
           b == 0x9E || b == 0x9F;
  };
  std::size_t in_words = 0;
  std::size_t mixed = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    if (byte_at(bytes, i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t letters = 0;
    while (i < bytes.size() && byte_at(bytes, i) >= 0x80) {
      if (i - start == kLatinRun) return false;  // a run longer than accented letters make
      letters += latin_letter(byte_at(bytes, i++));
    }
    const std::size_t length = i - start;
    if (letters == length && start > 0 && is_letter(bytes[start - 1])) ++in_words;
    else if (letters > 0 && letters < length) ++mixed;
  }
  return in_words > mixed;
}

struct Detected {
  SgfCharset charset;
  int confidence;
};

std::string_view detector_sample(std::string_view bytes) {
  std::size_t first = 0;
  while (first < bytes.size() && byte_at(bytes, first) < 0x80) ++first;
  const std::size_t start = first > kDetectorLeadIn ? first - kDetectorLeadIn : 0;
  return bytes.substr(start, kDetectorSample);
}

std::optional<SgfCharset> charset_of_detector_name(std::string_view name) {
  if (name == "GB18030") return SgfCharset::gb18030;
  if (name == "Big5") return SgfCharset::big5;
  if (name == "Shift_JIS") return SgfCharset::shift_jis;
  if (name == "EUC-KR") return SgfCharset::euc_kr;
  if (name == "EUC-JP") return SgfCharset::euc_jp;
  return std::nullopt;
}

// The detector's verdicts on the sample, best first, one for each double-byte charset.
std::vector<Detected> run_detector(std::string_view sample) {
  std::vector<Detected> found;
  UErrorCode status = U_ZERO_ERROR;
  UCharsetDetector* detector = ucsdet_open(&status);
  if (U_FAILURE(status)) return found;
  const std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector*)> owner(detector, ucsdet_close);
  ucsdet_setText(detector, sample.data(), static_cast<std::int32_t>(sample.size()), &status);
  std::int32_t count = 0;
  const UCharsetMatch** matches = ucsdet_detectAll(detector, &count, &status);
  if (U_FAILURE(status)) return found;
  for (std::int32_t k = 0; k < count; ++k) {
    UErrorCode match_status = U_ZERO_ERROR;
    const char* name = ucsdet_getName(matches[k], &match_status);
    const std::int32_t confidence = ucsdet_getConfidence(matches[k], &match_status);
    if (U_FAILURE(match_status) || !name) continue;
    const std::optional<SgfCharset> charset = charset_of_detector_name(name);
    if (!charset) continue;
    if (std::none_of(found.begin(), found.end(), [&](const Detected& d) { return d.charset == *charset; }))
      found.push_back({*charset, confidence});
  }
  return found;
}

int confidence_of(const std::vector<Detected>& detected, SgfCharset charset) {
  for (const Detected& d : detected)
    if (d.charset == charset) return d.confidence;
  return 0;
}

// --- The rule. ---

// Where a character of some charset may hold a delimiter's byte: a byte that may lead a
// two-byte character of GB18030 (and Big5, code page 949), or of Shift_JIS, right before a
// "[", "\" or "]". Only there can the splits differ.
struct DelimiterTrails {
  bool gb18030 = false;
  bool shift_jis = false;
};

DelimiterTrails delimiter_trails(std::string_view bytes) {
  DelimiterTrails found;
  for (const char delimiter : {'[', '\\', ']'})
    for (std::size_t i = bytes.find(delimiter, 1); i != std::string_view::npos; i = bytes.find(delimiter, i + 1)) {
      const unsigned char before = byte_at(bytes, i - 1);
      found.gb18030 |= in(before, 0x81, 0xFE);
      found.shift_jis |= in(before, 0x81, 0x9F) || in(before, 0xE0, 0xFC);
      if (found.gb18030 && found.shift_jis) return found;
    }
  return found;
}

// Big5 and code page 949 bytes are GB18030 bytes too, every character of theirs one of
// GB18030 of the same bytes, so they split as GB18030 does; EUC-JP never holds a
// delimiter's byte inside a character, so it splits byte by byte. These and Shift_JIS are
// read only when the language (or, for Shift_JIS, the structure) asks for them.
bool read_lazily(SgfCharset charset) {
  return charset == SgfCharset::big5 || charset == SgfCharset::shift_jis || charset == SgfCharset::euc_kr ||
         charset == SgfCharset::euc_jp;
}

class CharsetRule {
 public:
  CharsetRule(std::string_view bytes, std::optional<SgfCharset> declared) : bytes_(bytes), declared_(declared) {
    readings_[index_of(SgfCharset::utf8)] =
        read_utf8(bytes, declared == SgfCharset::utf8 ? kUtf8OutweighsDeclared : kUtf8Outweighs);
    readings_[index_of(SgfCharset::gb18030)] = read_double_byte(SgfCharset::gb18030, bytes);
    for (const SgfCharset charset : kCharsets) read_[index_of(charset)] = !read_lazily(charset);
    trails_ = delimiter_trails(bytes);
    if (trails_.gb18030 || trails_.shift_jis) weigh_structure();
  }

  // Valid, and as clean a split as any valid one.
  bool clean(SgfCharset charset) const { return admissible(charset) && faults_[index_of(charset)] == best_faults_; }

  bool declared_fits() const { return declared_ && clean(*declared_); }

  SgfCharset by_language() const {
    if (clean(SgfCharset::utf8) && strong_utf8()) return SgfCharset::utf8;
    if (clean(SgfCharset::windows_1252) && latin_words(bytes_)) return SgfCharset::windows_1252;
    // The language shows in the text's opening: the detector's sample.
    const std::string_view sample = detector_sample(bytes_);
    for (const SgfCharset japanese : {SgfCharset::shift_jis, SgfCharset::euc_jp})
      if (count_kana(japanese, sample).japanese() && clean(japanese)) return japanese;
    const std::vector<Detected> detected = run_detector(sample);
    if (clean(SgfCharset::gb18030)) {
      const bool enough = read_double_byte(SgfCharset::gb18030, sample).multibyte >= kEnoughCharacters;
      const int chinese = confidence_of(detected, SgfCharset::gb18030);
      for (const Detected& d : detected) {
        if (d.charset == SgfCharset::gb18030) break;
        if (enough && d.confidence >= kSureConfidence && d.confidence >= chinese + kWideMargin && clean(d.charset))
          return d.charset;
      }
      return SgfCharset::gb18030;
    }
    for (const Detected& d : detected)
      if (d.confidence >= kTellingConfidence && clean(d.charset)) return d.charset;
    for (const SgfCharset charset : {SgfCharset::big5, SgfCharset::shift_jis, SgfCharset::euc_kr, SgfCharset::euc_jp})
      if (clean(charset)) return charset;
    if (clean(SgfCharset::utf8)) return SgfCharset::utf8;
    return SgfCharset::windows_1252;
  }

  bool bytewise_clean() const { return clean(SgfCharset::windows_1252); }

 private:
  const Reading& reading(SgfCharset charset) const {
    const std::size_t k = index_of(charset);
    if (!read_[k]) {
      // Big5 and code page 949 bytes are GB18030's too: where those are not valid, neither are these.
      const bool within_gb18030 = charset == SgfCharset::big5 || charset == SgfCharset::euc_kr;
      if (within_gb18030 && reading(SgfCharset::gb18030).broken) readings_[k].broken = true;
      else readings_[k] = read_double_byte(charset, bytes_);
      read_[k] = true;
    }
    return readings_[k];
  }

  // The UTF-8 evidence: characters of three bytes or letters of words.
  bool strong_utf8() const { return reading(SgfCharset::utf8).utf8_weight() > 0; }

  // Valid in the charset: Windows-1252 always; a double-byte charset where every byte
  // but a character cut off at the end is a character of it; UTF-8 where its evidence
  // outweighs its bad bytes (the scan then went to the end).
  bool admissible(SgfCharset charset) const { return !reading(charset).broken; }

  // The splits that can differ from the bytes' own are those of GB18030 and Shift_JIS
  // (and of Big5, which splits as GB18030), where a character holds a delimiter's byte.
  bool own_split(SgfCharset charset) const {
    const bool may_pair = charset == SgfCharset::gb18030 ? trails_.gb18030 : trails_.shift_jis;
    return may_pair && admissible(charset) && reading(charset).delimiter_pairs;
  }

  void weigh_structure() {
    const bool differ = own_split(SgfCharset::gb18030) || own_split(SgfCharset::shift_jis);
    if (!differ) return;  // all alike: nothing to weigh
    const std::size_t start = sgf_game_tree_start(bytes_);
    std::vector<std::pair<SgfCharset, Split>> splits;
    splits.emplace_back(SgfCharset::windows_1252, split_of(SgfCharset::windows_1252, bytes_, start));
    for (const SgfCharset charset : {SgfCharset::gb18030, SgfCharset::shift_jis})
      if (own_split(charset)) splits.emplace_back(charset, split_of(charset, bytes_, start));
    std::vector<std::size_t> faults(splits.size());
    for (std::size_t x = 0; x < splits.size(); ++x) {
      const Split& split = splits[x].second;
      std::size_t swallowed = 0;
      for (std::size_t y = 0; y < splits.size(); ++y)
        if (y != x) swallowed = std::max(swallowed, shared_count(split.inside, splits[y].second.opens));
      faults[x] = split.stray + (split.open_at_end ? 1 : 0) + swallowed;
      if (x == 0 || admissible(splits[x].first)) best_faults_ = x == 0 ? faults[x] : std::min(best_faults_, faults[x]);
    }
    const auto faults_of = [&](SgfCharset charset) {
      for (std::size_t x = 0; x < splits.size(); ++x)
        if (splits[x].first == charset) return faults[x];
      return faults[0];  // the bytes' own split
    };
    for (const SgfCharset charset : kCharsets) faults_[index_of(charset)] = faults_of(charset);
    faults_[index_of(SgfCharset::big5)] = faults_of(SgfCharset::gb18030);
  }

  std::string_view bytes_;
  std::optional<SgfCharset> declared_;
  mutable std::array<Reading, kCharsets.size()> readings_{};
  mutable std::array<bool, kCharsets.size()> read_{};
  DelimiterTrails trails_;
  std::array<std::size_t, kCharsets.size()> faults_{};
  std::size_t best_faults_ = 0;
};

}  // namespace

bool plainly_utf8(std::string_view valid_utf8) {
  const Reading r = read_utf8(valid_utf8, kUtf8Outweighs);
  return r.longer > 0 || r.words > 0;
}

SgfCharsetChoice choose_sgf_charset(std::string_view bytes, std::optional<SgfCharset> declared, bool declared_unknown) {
  const CharsetRule rule(bytes, declared);
  if (declared) {
    if (rule.declared_fits()) return {*declared, SgfCharsetReason::declared};
    return {rule.by_language(), SgfCharsetReason::does_not_fit};
  }
  return {rule.by_language(), declared_unknown ? SgfCharsetReason::unknown_name : SgfCharsetReason::not_declared};
}

bool sgf_bytewise_split_is_clean(std::string_view bytes) { return CharsetRule(bytes, std::nullopt).bytewise_clean(); }

}  // namespace orv
