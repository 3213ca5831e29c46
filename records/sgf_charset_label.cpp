// The label step of the charset rule (records/README.md, step 3).
#include <unicode/uchar.h>

#include <algorithm>
#include <cctype>
#include <iterator>

#include "common/text_encoding.h"
#include "records/sgf_charset_parts.h"
#include "records/sgf_text.h"

namespace orv::charset_rule {
namespace {

// Whether the name is a one-byte Latin charset's, in which every byte reads: ISO-8859-x of
// the Latin alphabets, Windows-125x of them, US-ASCII.
bool latin_label(std::string_view name) {
  std::string key;
  for (const char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::string_view kLatin[] = {
      "ASCII",      "USASCII",    "ISO88591",   "ISO88592",   "ISO88593",   "ISO88594",   "ISO88599",
      "ISO885910",  "ISO885913",  "ISO885914",  "ISO885915",  "ISO885916",  "WINDOWS1250", "WINDOWS1252",
      "WINDOWS1254", "WINDOWS1257", "WINDOWS1258", "CP1250",    "CP1252",     "CP1254",     "CP1257",      "CP1258"};
  return key.starts_with("LATIN") || std::find(std::begin(kLatin), std::end(kLatin), key) != std::end(kLatin);
}

// The bytes above ASCII that a one-byte label reads as letters (Ż, ł and Š under
// ISO-8859-2; € and « » are signs), by its own table.
std::array<bool, 128> label_letters(const std::string& ca, bool windows_1252) {
  std::string high;
  for (unsigned b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
  const DecodedSgfBytes table =
      windows_1252 ? decode_sgf_charset(high, SgfCharset::windows_1252) : decode_table_charset(high, ca);
  const std::u32string characters = utf8_characters(table.text);
  std::array<bool, 128> letters{};
  for (std::size_t k = 0; k < letters.size() && k < characters.size(); ++k)
    letters[k] = u_isalpha(static_cast<UChar32>(characters[k])) != 0;
  return letters;
}

// Whether the charset's own split reads the tree with no fault of structure and every byte
// above ASCII of it as a character of its common set (for GB18030, GBK's hanzi: the set
// Chinese users write), reading no byte alone.
bool reads_as_common_set(CharsetWeighing& weighing, SgfCharset charset, std::string_view tree) {
  if (!weighing.structure_fits(charset) || !weighing.lone(charset).empty()) return false;
  for (std::size_t i = weighing.start(); i < tree.size();) {
    if (byte_at(tree, i) < 0x80) {
      ++i;
      continue;
    }
    const SgfCharacter c = sgf_character_at(charset, tree, i);
    if (!c.valid || c.length < 2 || !common_character(charset, tree, i, c.length)) return false;
    i += c.length;
  }
  return true;
}

// Valid UTF-8 holding characters of three bytes: a record an editor saved again in UTF-8,
// keeping the CA[] of a double-byte charset it was written with.
bool resaved_as_utf8(std::string_view tree) {
  if (!is_valid_utf8(tree)) return false;
  std::size_t wide = 0;
  for (const char c : tree) wide += static_cast<unsigned char>(c) >= 0xE0;
  return wide >= 2;
}

// Whether the decoded text loses no more characters than damage: one, or two where it shows
// more characters above ASCII than it loses, or one in kDamageShare of its characters above
// ASCII. Lost: each U+FFFD (where `splits`, in a charset of characters of several bytes, a
// stray byte and the pieces of the character it split, up to three U+FFFD in a row or an
// ASCII byte between two, as one), each private-use code and each C1 control.
bool only_damage(std::string_view utf8, bool splits, std::size_t cut) {
  const std::u32string text = utf8_characters(utf8);
  std::size_t lost = 0;
  std::size_t shown = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    const bool gone = c == 0xFFFD || (c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF);
    lost += gone;
    shown += c >= 0xA0 && !gone;
    const auto replaced = [&](std::size_t at) { return at < text.size() && text[at] == 0xFFFD; };
    if (c == 0xFFFD && splits && replaced(k + 1)) k += replaced(k + 2) ? 2 : 1;
    else if (c == 0xFFFD && splits && k + 1 < text.size() && text[k + 1] < 0x80 && replaced(k + 2)) k += 2;
  }
  const std::size_t high = std::count_if(text.begin(), text.end(), [](char32_t c) { return c >= 0x80; });
  const std::size_t damage = lost > cut ? lost - cut : 0;
  return damage <= 1 || (damage <= kDamageCharacters && damage < shown) || kDamageShare * damage <= high;
}

// Whether UTF-8's reading shows text beside its damage: a character of three bytes, or a
// letter of two in a word of its script ("Mü�ller", "Сон"; "小目" in GB2312 reads "сĿ",
// two scripts). One U+FFFD is a stray byte whatever stands beside it ("Jos�"), but U+FFFD
// in a row are one stray byte's damage only where the rest reads as UTF-8 text: "胜负手" in
// GB2312 under CA[UTF-8] shows "ʤ���", and "本手" "���".
bool shows_utf8_text(std::string_view utf8) {
  const std::u32string text = utf8_characters(utf8);
  const auto script = [&](std::size_t at) {  // an ASCII letter is Latin
    if (at >= text.size()) return 0;
    return text[at] < 0x80 ? (is_letter(static_cast<char>(text[at])) ? 1 : 0) : script_of(text[at]);
  };
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char32_t c = text[k];
    if (c >= 0x800 && c != 0xFFFD && !(c >= 0xE000 && c <= 0xF8FF)) return true;
    if (c >= 0x80 && script(k) != 0 && ((k > 0 && script(k - 1) == script(k)) || script(k + 1) == script(k)))
      return true;
  }
  return false;
}

SgfGameCharset given_way(CharsetWeighing& weighing, SgfCharset charset, const std::string& ca) {
  SgfGameCharset game = split_game(weighing, charset);
  game.declared = ca;
  game.reason = SgfCharsetReason::does_not_fit;
  return game;
}

// What proves that another charset wrote the text under a one-byte label, which reads every
// byte: valid UTF-8 ("Ã©" is UTF-8's é, "РЎРѕРЅ" UTF-8's Сон), as no text of such a charset
// pairs its bytes so throughout; under a Latin label besides, a double-byte charset reading
// every byte above ASCII as its common set where the label's reading holds no word of its
// alphabet (among several, the one the evidence weighs best).
std::optional<SgfCharset> proof_against_one_byte(std::string_view bytes, CharsetWeighing& weighing,
                                                 const std::string& ca, bool known_family) {
  const std::string_view tree = bytes.substr(0, weighing.bytewise().end);
  if (is_valid_utf8(tree)) return SgfCharset::utf8;
  if (!latin_label(ca) || holds_word(bytes, weighing.start(), tree.size(), label_letters(ca, known_family)))
    return std::nullopt;
  std::vector<SgfCharset> proving;
  for (const SgfCharset other : kOrder)
    if (double_byte(other) && reads_as_common_set(weighing, other, tree)) proving.push_back(other);
  if (proving.empty()) return std::nullopt;
  const SgfCharset chosen = CharsetWeighing(weighing).choose();
  return std::find(proving.begin(), proving.end(), chosen) != proving.end() ? chosen : proving.front();
}

// Whether the label's decoders lose no more than damage loses (`only_damage`) over the text
// weighed, cut after a byte below "0", which ends every character; a character the end of
// the file cuts short (a last byte above ASCII read as U+FFFD) is no fault of the label.
// The loss is counted as the decoders read it: the least-cost reading picks up after
// damage, but would read a wrong label's text around its misses too. A run of an odd count
// of bytes above ASCII holds a stray byte, which shifts the decoders' pairs to its end:
// where they lose more, the run is read as the split reads it, the stray byte alone.
bool loses_only_damage(std::string_view bytes, CharsetWeighing& weighing, const std::string& ca, SgfCharset reader,
                       bool known_family) {
  auto [from, to] = weighing.evidence_window(weighing.split(reader));
  if (to < weighing.split(reader).end)
    while (to > from && byte_at(bytes, to - 1) >= 0x30) --to;
  if (known_family && double_byte(reader) && decodes_whole(reader, bytes, from, to)) return true;
  const std::string_view window = bytes.substr(from, to - from);
  const DecodedSgfBytes text = known_family ? decode_sgf_charset(window, reader) : decode_table_charset(window, ca);
  if (text.text.empty() && !window.empty()) return false;
  const std::size_t cut = to == bytes.size() && byte_at(bytes, to - 1) >= 0x80 && text.text.ends_with("\xEF\xBF\xBD");
  if (only_damage(text.text, reader != SgfCharset::windows_1252, cut))
    return reader != SgfCharset::utf8 || text.replaced <= cut + 1 || shows_utf8_text(text.text);
  if (!double_byte(reader)) return false;
  SgfLoneLeads stray;
  for (const std::size_t at : weighing.lone(reader)) {
    if (at < from || at >= to) continue;
    std::size_t first = at, last = at + 1;
    while (first > from && byte_at(bytes, first - 1) >= 0x80) --first;
    while (last < to && byte_at(bytes, last) >= 0x80) ++last;
    if ((last - first) % 2 == 1) stray.push_back(static_cast<std::uint32_t>(at - from));
  }
  return !stray.empty() && only_damage(decode_sgf_charset(window, reader, stray).text, true, cut);
}

}  // namespace

// Whether the reading holds a word of its alphabet: a run of its letters above
// ASCII joined to ASCII letters ("Łukasz", "Müller"), one or two signs or letters at the
// edge of a word ("¡Hola"), or letters standing alone between blanks ("à", "Ää", "Żółć").
bool holds_word(std::string_view bytes, std::size_t from, std::size_t to, const std::array<bool, 128>& letters) {
  const auto edge = [](char c) { return is_blank(c) || c == '[' || c == ']'; };
  for (std::size_t i = from; i < to;) {
    if (byte_at(bytes, i) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    bool all_letters = true;
    for (; i < to && byte_at(bytes, i) >= 0x80; ++i) all_letters = all_letters && letters[byte_at(bytes, i) - 0x80];
    // One or two signs or letters at the edge of a word ("¡Hola", "«Oui»").
    if (i - start <= 2 && latin_word_beside(bytes, start, i)) return true;
    if (!all_letters) continue;
    if (latin_word_beside(bytes, start, i)) return true;
    if (start > 0 && edge(bytes[start - 1]) && i < bytes.size() && edge(bytes[i])) return true;
  }
  return false;
}

// Step 3: the label, kept where its split keeps the structure and its decoders lose no more
// than damage loses, a wrong label that reads so too. It gives way only to proof that
// another charset wrote the text.
std::optional<SgfGameCharset> label_reading(std::string_view bytes, CharsetWeighing weighing, const std::string& ca) {
  SgfCharset family{};
  const bool known_family = sgf_charset_of_name(ca, family);
  if (!known_family && !charset_known(ca)) return std::nullopt;
  // A one-byte charset only iconv reads cuts the values as the bytes do.
  const SgfCharset reader = known_family ? family : SgfCharset::windows_1252;
  if (reader == SgfCharset::windows_1252)
    if (const std::optional<SgfCharset> proof = proof_against_one_byte(bytes, weighing, ca, known_family))
      return given_way(weighing, *proof, ca);
  if (!weighing.structure_fits(reader) || (known_family && weighing.cut_otherwise(family))) return std::nullopt;
  if (double_byte(reader) && resaved_as_utf8(bytes.substr(0, weighing.bytewise().end)))
    return given_way(weighing, SgfCharset::utf8, ca);
  if (!loses_only_damage(bytes, weighing, ca, reader, known_family)) return std::nullopt;
  SgfGameCharset game;
  if (known_family) {
    game = split_game(weighing, family);
  } else {
    game.form = SgfGameCharset::Form::table;
    game.decoder = ca;
    game.end = weighing.bytewise().end;
  }
  game.declared = ca;
  return game;
}

}  // namespace orv::charset_rule
