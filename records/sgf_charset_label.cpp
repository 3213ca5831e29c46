// The label step of the charset rule: the root's CA[] kept, as a rule and not a weight,
// wherever its own name's decoders read the game tree with no fault of structure and no
// more bad bytes than damage.
#include <algorithm>
#include <cctype>
#include <iterator>

#include "common/text_encoding.h"
#include "records/sgf_charset_parts.h"

namespace orv::charset_rule {
namespace {

// The decoded characters of a game's text above ASCII, those that show no character
// (replaced, or private-use codes), and of those the bytes that start no character (a
// character the decoders do not map, or map to private use, is none).
struct Reading {
  std::size_t high = 0;
  std::size_t replaced = 0;
  std::size_t bad = 0;
};

Reading reading_of(const DecodedSgfBytes& decoded, std::size_t bad) {
  Reading r;
  r.replaced = decoded.replaced;
  r.bad = bad;
  for (const char c : decoded.text) {
    r.high += static_cast<unsigned char>(c) >= 0xC0;
  }
  // A private-use code shows no character either (a code another charset's text lands on).
  r.replaced += private_use_count(decoded.text);
  return r;
}

// No private-use code, and no more bad bytes than damage: one, or one in kDamageShare
// characters of the text (those above ASCII). `bad` counts the bytes that start no
// character and the codes the decoders leave unmapped (a stray byte paired with the byte
// after it).
bool only_damage(const Reading& r) { return r.replaced <= r.bad && (r.bad <= 1 || kDamageShare * r.bad <= r.high); }

// Whether the name is a one-byte Latin charset's, in which every byte reads: ISO-8859-x of
// the Latin alphabets, Windows-125x of them, US-ASCII.
bool latin_label(std::string_view name) {
  std::string key;
  for (const char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (key == "ASCII" || key == "USASCII" || key.starts_with("LATIN")) return true;
  constexpr std::string_view kIso = "ISO8859";
  constexpr std::string_view kIsoLatin[] = {"1", "2", "3", "4", "9", "10", "13", "14", "15", "16"};
  constexpr std::string_view kWindowsLatin[] = {"0", "2", "4", "7", "8"};
  const std::string_view k = key;
  if (k.starts_with(kIso))
    return std::find(std::begin(kIsoLatin), std::end(kIsoLatin), k.substr(kIso.size())) != std::end(kIsoLatin);
  for (const std::string_view prefix : {std::string_view("WINDOWS125"), std::string_view("CP125")})
    if (k.starts_with(prefix))
      return std::find(std::begin(kWindowsLatin), std::end(kWindowsLatin), k.substr(prefix.size())) !=
             std::end(kWindowsLatin);
  return false;
}

// Step 2's one exception: bytes above ASCII standing in runs of kLatinRun or more that are
// no Latin word (accented letters beside an ASCII letter), as double-byte text and UTF-8
// write them. A one-byte Latin label reads every byte, so it says nothing over them.
bool runs_beyond_latin(std::string_view bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to;) {
    if (byte_at(bytes, i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    bool letters = true;
    for (; i < to && byte_at(bytes, i) >= 0x80; ++i) letters = letters && latin_letter(byte_at(bytes, i));
    const bool beside_letter = (start > 0 && is_letter(bytes[start - 1])) || (i < bytes.size() && is_letter(bytes[i]));
    if (i - start >= kLatinRun && !(letters && beside_letter)) return true;
  }
  return false;
}

// Valid UTF-8 holding characters of three bytes: a record an editor saved again in UTF-8,
// keeping the CA[] of a double-byte charset it was written with. That charset's decoders
// read it only by cutting every character of it in two.
bool resaved_as_utf8(std::string_view tree) {
  if (!is_valid_utf8(tree)) return false;
  std::size_t wide = 0;
  for (const char c : tree) wide += static_cast<unsigned char>(c) >= 0xE0;
  return wide >= 2;
}

}  // namespace

bool CharsetWeighing::another_reads_cleanly(SgfCharset label, long label_cost, std::size_t bad_allowed) const {
  CharsetWeighing probe = *this;
  for (const SgfCharset other : kOrder) {
    if (other == label || !double_byte(other)) continue;
    probe.read(other);
    const auto [from, to] = probe.evidence_window(probe.split(other));
    const TextWeight w = weigh_double_byte(other, bytes_, from, to, probe.lone(other));
    if (w.bad <= bad_allowed && w.half_width == 0 && w.cost < label_cost) return true;
  }
  return false;
}

// Step 2: the label. The root's CA[] is kept where its own name's decoders read the game
// tree with no fault of structure and no more bad bytes than damage (counted over the text
// weighed). A wrong label whose decoders read the text cleanly is kept, as browsers and
// SGF editors keep it.
std::optional<SgfGameCharset> label_reading(std::string_view bytes, CharsetWeighing weighing, const std::string& ca) {
  SgfCharset family{};
  const bool known_family = sgf_charset_of_name(ca, family);
  if (!known_family && !charset_known(ca)) return std::nullopt;
  const Split& own = weighing.bytewise();
  if ((family == SgfCharset::windows_1252 || !known_family) && latin_label(ca) &&
      runs_beyond_latin(bytes, weighing.start(), own.end))
    return std::nullopt;
  if (!known_family) {
    // A one-byte charset only iconv reads: its split is the bytes' own.
    if (!weighing.structure_fits(SgfCharset::windows_1252)) return std::nullopt;
    const std::string_view tree = bytes.substr(0, own.end);
    const DecodedSgfBytes text = decode_table_charset(tree, ca);
    if (text.text.empty() || !only_damage(reading_of(text, text.replaced)) ||
        sgf_structure(SgfCharset::utf8, text.text) != sgf_structure(SgfCharset::windows_1252, tree))
      return std::nullopt;
    SgfGameCharset game;
    game.form = SgfGameCharset::Form::table;
    game.decoder = ca;
    game.declared = ca;
    game.end = own.end;
    return game;
  }
  if (!weighing.structure_fits(family)) return std::nullopt;
  if (family != SgfCharset::utf8 && family != SgfCharset::windows_1252 && resaved_as_utf8(bytes.substr(0, own.end)))
    return std::nullopt;
  SgfGameCharset game = split_game(weighing, family);
  // The text weighed, cut after a byte below "0", which ends every character.
  auto [from, to] = weighing.evidence_window(weighing.split(family));
  to = std::min(to, game.end);
  if (to < game.end)
    while (to > from && byte_at(bytes, to - 1) >= 0x30) --to;
  std::vector<std::size_t> alone;
  for (const std::size_t at : game.lone_leads)
    if (at >= from && at < to) alone.push_back(at - from);
  const DecodedSgfBytes text = decode_sgf_charset(bytes.substr(from, to - from), family, alone);
  // A character the end of the file cuts short is no fault of the label.
  const bool cut = to == bytes.size() && to > from && byte_at(bytes, to - 1) >= 0x80;
  const TextWeight weight = double_byte(family) ? weigh_double_byte(family, bytes, from, to, game.lone_leads) : TextWeight{};
  const std::size_t bad = double_byte(family) ? weight.bad : text.replaced;
  // A code the decoders leave unmapped is damage as a bad byte is.
  if (!only_damage(reading_of(text, std::max(bad + (cut ? 1 : 0), text.replaced)))) return std::nullopt;
  // The label's text without its damage, half-width katakana weighed as uncommon characters.
  const long text_cost = weight.cost - kBadByte * static_cast<long>(weight.bad) -
                         (kBadByte - kUncommon) * static_cast<long>(weight.half_width);
  // Where the label reads its text as half-width katakana alone, as GBK, Big5 and EUC text
  // reads under Shift_JIS (Japanese writes kana and kanji of two bytes too), a stray byte of
  // 0xA1..0xDF hides among them: the label's bad bytes may be the misses of another charset's
  // text though that one has a bad byte of its own, as many at the most, weighed in its cost.
  const std::size_t bad_allowed = weight.half_width > 0 && weight.multibyte == 0 ? bad : 0;
  if (double_byte(family) && (text.replaced > (cut ? 1U : 0U) || bad > 0) &&
      weighing.another_reads_cleanly(family, text_cost, bad_allowed))
    return std::nullopt;
  game.declared = ca;
  return game;
}

}  // namespace orv::charset_rule
