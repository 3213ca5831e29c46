#include "tests/support/sgf_charset_corpus.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "common/iconv_converter.h"
#include "common/text_encoding.h"
#include "records/sgf_parser.h"
#include "records/sgf_text.h"
#include "tests/support/sgf_charset_corpus_texts.h"

namespace orv::test {

using corpus::Language;

std::size_t SeededChoices::below(std::size_t count) {
  if (count <= 1) return 0;
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
}

std::size_t ByteChoices::below(std::size_t count) {
  if (count <= 1) return 0;
  std::size_t value = 0;
  for (std::size_t span = 1; span < count && at_ < bytes_.size(); span *= 256)
    value = value * 256 + static_cast<unsigned char>(bytes_[at_++]);
  return value % count;
}

namespace {

// ---- Charsets ----

struct CharsetInfo {
  std::string_view name;
  const char* encoder;  // the iconv name the file is written with
  Language language;
  std::span<const char* const> right;  // spellings of its own CA[]
  std::span<const char* const> wrong;  // CA[] of charsets the file is not in
};

const char* const kGb2312Names[] = {"GB2312", "gb2312"};
const char* const kGbkNames[] = {"GBK", "gbk", "CP936"};
const char* const kGb18030Names[] = {"GB18030"};
const char* const kBig5Names[] = {"Big5", "BIG5"};
const char* const kShiftJisNames[] = {"Shift_JIS", "SJIS"};
const char* const kEucJpNames[] = {"EUC-JP"};
const char* const kEucKrNames[] = {"EUC-KR", "euc-kr"};
const char* const kCp949Names[] = {"CP949", "KS_C_5601-1987"};
const char* const kWindows1252Names[] = {"windows-1252", "Windows-1252"};
const char* const kLatin1Names[] = {"ISO-8859-1", "Latin1"};
const char* const kWindows1251Names[] = {"windows-1251"};
const char* const kUtf8Names[] = {"UTF-8", "utf-8"};
const char* const kLatin2Names[] = {"ISO-8859-2", "Latin2"};
const char* const kWindows1250Names[] = {"windows-1250", "Windows-1250"};
const char* const kLatin9Names[] = {"ISO-8859-15", "Latin-9"};

const char* const kWrongForChinese[] = {"Big5", "Shift_JIS", "ISO-8859-1", "windows-1252", "EUC-KR", "UTF-8"};
const char* const kWrongForBig5[] = {"EUC-KR", "GB2312", "Shift_JIS", "ISO-8859-1"};
const char* const kWrongForShiftJis[] = {"EUC-KR", "UTF-8", "Big5", "GBK", "ISO-8859-1"};
const char* const kWrongForEucJp[] = {"Shift_JIS", "GB2312", "windows-1252"};
const char* const kWrongForKorean[] = {"Big5", "Shift_JIS", "GB2312", "ISO-8859-1"};
const char* const kWrongForLatin[] = {"GB2312", "GBK", "Big5", "Shift_JIS", "EUC-KR", "UTF-8"};
const char* const kWrongForCyrillic[] = {"GBK", "Big5", "Shift_JIS", "EUC-KR", "GB2312"};
const char* const kWrongForUtf8[] = {"GB2312", "Shift_JIS", "ISO-8859-1", "Big5"};
const char* const kWrongForCentral[] = {"ISO-8859-1", "windows-1252", "GB2312", "Big5", "EUC-KR", "UTF-8"};

const CharsetInfo& info(CorpusCharset charset) {
  static const CharsetInfo kInfo[kCorpusCharsets] = {
      {"GB2312", "GB2312", Language::simplified, kGb2312Names, kWrongForChinese},
      {"GBK", "GBK", Language::simplified, kGbkNames, kWrongForChinese},
      {"GB18030", "GB18030", Language::simplified, kGb18030Names, kWrongForChinese},
      {"Big5", "CP950", Language::traditional, kBig5Names, kWrongForBig5},
      {"Shift_JIS", "CP932", Language::japanese, kShiftJisNames, kWrongForShiftJis},
      {"EUC-JP", "EUC-JP", Language::japanese, kEucJpNames, kWrongForEucJp},
      {"EUC-KR", "EUC-KR", Language::korean, kEucKrNames, kWrongForKorean},
      {"CP949", "CP949", Language::korean, kCp949Names, kWrongForKorean},
      {"Windows-1252", "CP1252", Language::latin, kWindows1252Names, kWrongForLatin},
      {"Latin-1", "LATIN1", Language::latin, kLatin1Names, kWrongForLatin},
      {"Windows-1251", "CP1251", Language::russian, kWindows1251Names, kWrongForCyrillic},
      {"UTF-8+stray", "UTF-8", Language::simplified, kUtf8Names, kWrongForUtf8},
      {"UTF-8", "UTF-8", Language::simplified, kUtf8Names, kWrongForUtf8},
      {"ISO-8859-2", "ISO-8859-2", Language::central, kLatin2Names, kWrongForCentral},
      {"Windows-1250", "CP1250", Language::central, kWindows1250Names, kWrongForCentral},
      {"ISO-8859-15", "ISO-8859-15", Language::latin, kLatin9Names, kWrongForLatin},
  };
  return kInfo[static_cast<std::size_t>(charset)];
}

IconvConverter& converter(const char* to, const char* from) {
  static std::map<std::pair<std::string, std::string>, std::unique_ptr<IconvConverter>> cache;
  std::unique_ptr<IconvConverter>& slot = cache[{to, from}];
  if (!slot) slot = std::make_unique<IconvConverter>(to, from);
  return *slot;
}

std::optional<std::string> encode(const char* charset, std::string_view utf8) {
  return converter(charset, "UTF-8").convert(utf8, false, {});
}

std::optional<std::string> decode(const char* charset, std::string_view bytes) {
  return converter("UTF-8", charset).convert(bytes, false, {});
}

// Text the encoder writes and reads back as the same characters.
bool writable(const char* encoder, std::string_view utf8) {
  const std::optional<std::string> bytes = encode(encoder, utf8);
  return bytes && decode(encoder, *bytes) == utf8;
}

// The charsets a declared CA[] names, as iconv reads them, for the question whether a wrong
// declaration still fits the bytes: the family's tables, the first then the wider (Big5 then
// its Hong Kong table, EUC-JP then its Windows rows). The GB names read as GB18030, the
// Korean ones as code page 949, Latin-1 and Windows-1252 as bytes that are all letters.
std::vector<const char*> declared_decoders(std::string_view declared) {
  std::string name;
  for (const char c : declared)
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "GB2312" || name == "GBK" || name == "CP936" || name == "GB18030") return {"GB18030"};
  if (name == "BIG5") return {"CP950", "BIG5-HKSCS"};
  if (name == "BIG5HKSCS") return {"BIG5-HKSCS"};
  if (name == "SHIFTJIS" || name == "SJIS") return {"CP932"};
  if (name == "EUCJP") return {"EUC-JP", "EUC-JP-MS"};
  if (name == "EUCKR" || name == "CP949" || name == "KSC56011987") return {"CP949"};
  if (name == "ISO88591" || name == "LATIN1" || name == "WINDOWS1252") return {"CP1252", "LATIN1"};
  if (name == "WINDOWS1251") return {"CP1251"};
  if (name == "ISO88592" || name == "LATIN2") return {"ISO-8859-2"};
  if (name == "WINDOWS1250") return {"CP1250"};
  if (name == "ISO885915" || name == "LATIN9") return {"ISO-8859-15"};
  return {"UTF-8"};
}

// Whether the decoder reads characters of two bytes and more (the double-byte charsets'
// decoders; UTF-8 aside).
bool double_byte_decoder(std::string_view decoder) {
  for (const std::string_view name : {"GB18030", "CP950", "BIG5-HKSCS", "CP932", "EUC-JP", "EUC-JP-MS", "CP949"})
    if (decoder == name) return true;
  return false;
}


// A label of a double-byte charset: the GB, Big5, Shift_JIS, EUC-JP and Korean names.
bool double_byte_label(std::string_view declared) { return double_byte_decoder(declared_decoders(declared).front()); }

// Valid UTF-8 holding characters of three bytes or more (two at least).
bool utf8_with_wide_characters(std::string_view bytes) {
  if (!is_valid_utf8(bytes)) return false;
  return std::count_if(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0xE0; }) >= 2;
}

// Whether the decoder, reading the bytes as they stand, reads a character of two bytes
// whose second byte is ASCII ("\x95v" in code page 949, "\xB1i" in GBK, "\x9Ez" in GBK).
bool ascii_second_byte(const char* decoder, std::string_view bytes) {
  if (!double_byte_decoder(decoder)) return false;
  for (std::size_t at = 0; at + 1 < bytes.size();) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = 1;
    for (const std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{4}})
      if (at + n <= bytes.size() && decode(decoder, bytes.substr(at, n))) {
        length = n;
        break;
      }
    if (length == 2 && static_cast<unsigned char>(bytes[at + 1]) < 0x80) return true;
    at += length;
  }
  return false;
}

// Whether a byte above ASCII stands right before an ASCII letter or sign other than a mark.
bool ascii_after_high(std::string_view bytes) {
  for (std::size_t at = 1; at < bytes.size(); ++at) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (static_cast<unsigned char>(bytes[at - 1]) >= 0x80 && b >= 0x40 && b < 0x7F && b != '[' && b != ']' && b != '\\')
      return true;
  }
  return false;
}

// The wider table of a charset's family, the family's standard CA[] and its own.
struct Extension {
  const char* encoder;
  const char* standard;
  const char* own;
};

std::optional<Extension> extension_of(CorpusCharset charset) {
  switch (charset) {
    case CorpusCharset::gbk: return Extension{"GBK", "GB2312", "GBK"};
    case CorpusCharset::big5: return Extension{"BIG5-HKSCS", "Big5", "Big5-HKSCS"};
    case CorpusCharset::shift_jis: return Extension{"CP932", "Shift_JIS", "Windows-31J"};
    case CorpusCharset::euc_jp: return Extension{"EUC-JP-MS", "EUC-JP", "eucJP-ms"};
    case CorpusCharset::cp949: return Extension{"CP949", "EUC-KR", "CP949"};
    case CorpusCharset::windows_1252: return Extension{"CP1252", "ISO-8859-1", "windows-1252"};
    default: return std::nullopt;
  }
}

bool multi_byte(CorpusCharset charset) {
  return charset != CorpusCharset::windows_1252 && charset != CorpusCharset::latin1 &&
         charset != CorpusCharset::windows_1251 && charset != CorpusCharset::utf8_stray &&
         charset != CorpusCharset::latin2 && charset != CorpusCharset::windows_1250 && charset != CorpusCharset::latin9;
}

// Whether "]" completes a lead byte of the charset's family as the program reads it (GBK's,
// Big5's and Shift_JIS's second bytes take 0x5D; EUC-KR's, code page 949's and EUC-JP's do
// not).
bool bracket_completes_lead(CorpusCharset charset) {
  return multi_byte(charset) && charset != CorpusCharset::euc_kr && charset != CorpusCharset::cp949 &&
         charset != CorpusCharset::euc_jp && charset != CorpusCharset::utf8;
}

// A single-byte Latin label: ISO-8859-x, Latin-n, Windows-125x, US-ASCII.
bool latin_label(std::string_view declared) {
  std::string name;
  for (const char c : declared)
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name.starts_with("ISO8859") || name.starts_with("LATIN") || name.starts_with("WINDOWS125") ||
         name.starts_with("CP125") || name == "USASCII" || name == "ASCII";
}

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What proof a Latin label gives way to: none; valid UTF-8 of characters of two bytes or
// more; or a double-byte charset that reads every byte above ASCII as its characters, which
// the rule reads as that charset where they are its common set and the label's reading
// holds no word (`possible`: the rule's to say), and surely so for GB18030 reading hanzi and
// Chinese signs alone, none of them before a "[", "]" or "\", where no run of bytes above
// ASCII touches an ASCII letter or stands short between blanks (`gb18030`).
enum class LatinProof { none, utf8, possible, gb18030 };
LatinProof latin_proof(std::string_view bytes) {
  if (is_valid_utf8(bytes) && std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; }))
    return LatinProof::utf8;
  const auto hanzi = [](char32_t c) {
    return (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
  };
  LatinProof proof = LatinProof::none;
  for (const char* decoder : {"GB18030", "CP950", "BIG5-HKSCS", "CP932", "CP949", "EUC-JP", "EUC-JP-MS"}) {
    const std::optional<std::string> text = decode(decoder, bytes);
    if (!text) continue;
    const std::u32string characters = utf8_characters(*text);
    proof = LatinProof::possible;
    if (std::string_view(decoder) != "GB18030" ||
        !std::all_of(characters.begin(), characters.end(), [&](char32_t c) { return c < 0x80 || hanzi(c); }))
      continue;
    bool surely = true;
    for (std::size_t at = 0; at < bytes.size() && surely;) {
      if (static_cast<unsigned char>(bytes[at]) < 0x80) {
        ++at;
        continue;
      }
      std::size_t end = at;
      while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x80) ++end;
      const auto edge = [&](std::size_t k) { return bytes[k] == ' ' || bytes[k] == '[' || bytes[k] == ']' || bytes[k] == '\n'; };
      surely = !(at > 0 && ascii_letter(bytes[at - 1])) && !(end < bytes.size() && ascii_letter(bytes[end])) &&
               !(end < bytes.size() && (bytes[end] == '[' || bytes[end] == ']' || bytes[end] == '\\')) &&
               !(end - at <= 2 && at > 0 && edge(at - 1) && end < bytes.size() && edge(end));
      at = end;
    }
    if (surely) return LatinProof::gb18030;
  }
  return proof;
}

// A byte that iconv reads as no character of the decoder's charset before each of the bytes.
bool no_character_before(const char* decoder, char byte, std::string_view next_bytes) {
  for (const char next : next_bytes)
    if (decode(decoder, std::string{byte, next})) return false;
  return true;
}

// The iconv decoder of the widest table of the charset's family, as a reader of the family
// may read a file that declares none: GB18030 for the GB charsets, Big5-HKSCS, code page 932,
// code page 949, EUC-JP with its Windows rows.
const char* family_decoder(CorpusCharset charset) {
  switch (charset) {
    case CorpusCharset::gb2312:
    case CorpusCharset::gbk:
    case CorpusCharset::gb18030: return "GB18030";
    case CorpusCharset::big5: return "BIG5-HKSCS";
    case CorpusCharset::shift_jis: return "CP932";
    case CorpusCharset::euc_jp: return "EUC-JP-MS";
    case CorpusCharset::euc_kr:
    case CorpusCharset::cp949: return "CP949";
    default: return info(charset).encoder;
  }
}

// The bytes that start no character of the charset nor of its family's widest table, before
// any byte: 0x80 and 0xFF in the GB and Korean charsets, 0xFF in Big5, more in Shift_JIS; as
// iconv reads them.
const std::vector<char>& lone_bytes(CorpusCharset charset, const char* encoder) {
  static std::map<std::pair<CorpusCharset, std::string>, std::vector<char>> cache;
  auto [it, added] = cache.try_emplace({charset, encoder});
  if (!added) return it->second;
  std::string next;
  for (int b = 0x20; b <= 0xFE; ++b) next += static_cast<char>(b);
  for (const char b : {'\x80', '\xA0', '\xFD', '\xFE', '\xFF'})
    if (no_character_before(encoder, b, next) && no_character_before(family_decoder(charset), b, next))
      it->second.push_back(b);
  return it->second;
}

// GB2312 words whose bytes are valid UTF-8 of two-byte characters: every character among
// GB2312's common hanzi (its first level, lead bytes up to 0xD7) with a lead byte from 0xC2
// and a second byte up to 0xBF, so the word reads as UTF-8 too (小目 as "СĿ").
const std::vector<std::string>& utf8_shaped_words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    for (const char* word : corpus::utf8_shaped_word_candidates()) {
      const std::optional<std::string> bytes = encode("GB2312", word);
      bool shaped = bytes && !bytes->empty() && bytes->size() % 2 == 0;
      for (std::size_t k = 0; shaped && k < bytes->size(); k += 2) {
        const auto lead = static_cast<unsigned char>((*bytes)[k]);
        const auto second = static_cast<unsigned char>((*bytes)[k + 1]);
        shaped = lead >= 0xC2 && lead <= 0xD7 && second >= 0xA1 && second <= 0xBF;
      }
      if (shaped) out.push_back(word);
    }
    return out;
  }();
  return words;
}

// Markers in a record's UTF-8 text that the bytes of the file replace: a stray byte (0x01 and
// the byte in two hex digits), and a "]" that no "\\" escapes.
constexpr char kStrayByteMarker = '\x01';
constexpr char kRawBracketMarker = '\x02';

std::string stray_byte_marker(char byte) {
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
  return kStrayByteMarker + std::string(hex);
}

// A record's text without its stray bytes.
std::string without_stray_bytes(std::string utf8) {
  for (std::size_t at = utf8.find(kStrayByteMarker); at != std::string::npos; at = utf8.find(kStrayByteMarker, at))
    utf8.erase(at, 3);
  return utf8;
}

// Whether `at` is inside a stray byte's marker or right after one.
bool at_marker(std::string_view text, std::size_t at) {
  for (std::size_t back = 1; back <= 3 && back <= at; ++back)
    if (text[at - back] == kStrayByteMarker) return true;
  return false;
}

// ---- The record in memory ----

struct Property {
  std::string name;
  std::vector<std::string> values;
};
struct Node {
  std::vector<Property> properties;
};
struct Branch {
  std::vector<Node> nodes;
  std::vector<Branch> children;
};

bool move_property(std::string_view name) { return name == "B" || name == "W" || name == "AB" || name == "AW"; }
bool text_property(std::string_view name) {
  return name == "C" || name == "PB" || name == "PW" || name == "EV" || name == "RE" || name == "DT" || name == "GN" ||
         name == "PC";
}

std::size_t non_ascii_characters(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) == 0xC0;
  return count;
}

std::string replaced(std::string text, std::string_view marker, std::string_view by) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
    text.replace(at, marker.size(), by);
  return text;
}

std::string escaped(std::string_view value) {
  std::string out;
  for (const char c : value) {
    if (c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// How the record's text is laid out: where the root's CA[] stands, line breaks between nodes.
struct Layout {
  bool root_semicolon = true;
  std::size_t ca_at = 2;
  std::size_t break_every = 0;  // nodes; 0 for one line
  std::string line_break = "\n";
};

// `spans`: where each value stands in the text, from after its "[" to its "]", in tree order
// (the CA[] aside).
using TextSpans = std::vector<std::pair<std::size_t, std::size_t>>;
void write_branch(const Branch& branch, const std::string& declared, const Layout& layout, bool& root,
                  std::size_t& written, std::string& out, TextSpans* spans) {
  out += '(';
  for (const Node& node : branch.nodes) {
    if (layout.break_every > 0 && written > 0 && written % layout.break_every == 0) out += layout.line_break;
    ++written;
    if (!root || layout.root_semicolon) out += ';';
    for (std::size_t k = 0; k <= node.properties.size(); ++k) {
      if (root && !declared.empty() && k == std::min(layout.ca_at, node.properties.size()))
        out += "CA[" + declared + "]";
      if (k == node.properties.size()) break;
      const Property& p = node.properties[k];
      out += p.name;
      for (const std::string& v : p.values) {
        out += "[";
        const std::size_t begin = out.size();
        out += escaped(v);
        if (spans) spans->emplace_back(begin, out.size());
        out += "]";
      }
    }
    root = false;
  }
  for (const Branch& child : branch.children) write_branch(child, declared, layout, root, written, out, spans);
  out += ')';
}

std::string record_text(const Branch& game, const std::string& declared, const Layout& layout,
                        TextSpans* spans = nullptr) {
  std::string out;
  bool root = true;
  std::size_t written = 0;
  write_branch(game, declared, layout, root, written, out, spans);
  return out + layout.line_break;
}

// Every value of the record in the order record_text writes them: its node, property and
// text as the reading must give it, and whether it is a move (B, W, AB, AW) or a text.
struct WrittenValue {
  CorpusText value;
  bool move = false;
  bool text = false;
};

std::string as_read(std::string_view written) {
  const std::string text = replaced(std::string(written), corpus::kStrayMarker, "\xEF\xBF\xBD");
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != kStrayByteMarker) {
      out += text[at];
      continue;
    }
    out += "\xEF\xBF\xBD";
    at += 2;
  }
  return out;
}

void written_values(const Branch& branch, int& node_number, std::vector<WrittenValue>& out) {
  for (const Node& node : branch.nodes) {
    ++node_number;
    for (const Property& p : node.properties)
      for (const std::string& v : p.values)
        out.push_back({{node_number, p.name, as_read(v)}, move_property(p.name), text_property(p.name)});
  }
  for (const Branch& child : branch.children) written_values(child, node_number, out);
}

// The truth of the record: the moves' tree and the text values, as the judge reads a file.
void truth_of(const Branch& branch, int& node_number, CorpusCase& c) {
  c.moves += '(';
  for (const Node& node : branch.nodes) {
    ++node_number;
    c.moves += ';';
    for (const Property& p : node.properties) {
      if (move_property(p.name)) {
        c.moves += p.name;
        for (const std::string& v : p.values) {
          c.moves += "[" + v + "]";
          c.move_values.push_back({node_number, p.name, v});
        }
      } else if (text_property(p.name)) {
        for (const std::string& v : p.values) c.texts.push_back({node_number, p.name, as_read(v)});
      }
    }
  }
  for (const Branch& child : branch.children) truth_of(child, node_number, c);
  c.moves += ')';
}

// ---- The generator ----

std::string point_name(std::size_t point) {
  return {static_cast<char>('a' + point % 19), static_cast<char>('a' + point / 19)};
}

class RecordWriter {
 public:
  RecordWriter(CorpusCharset charset, CorpusKind kind, CorpusChoices& choices, CorpusDamage damage)
      : charset_(charset),
        kind_(kind),
        damage_(damage),
        choices_(choices),
        language_(info(charset).language),
        encoder_(info(charset).encoder) {
    if (const std::optional<Extension> wider = extension_of(charset); wider && kind == CorpusKind::extension_characters)
      encoder_ = wider->encoder;
    // UTF-8 writes every language; the English records name a CJK player, so that the file
    // holds UTF-8 text beside its stray byte.
    if (charset == CorpusCharset::utf8_stray || charset == CorpusCharset::utf8) {
      static const Language kAny[] = {Language::simplified, Language::traditional, Language::japanese,
                                      Language::korean,     Language::latin,       Language::russian};
      language_ = kAny[choices.below(kind == CorpusKind::english_with_cjk_name ? 4 : std::size(kAny))];
    }
    if (kind == CorpusKind::lookalikes) {
      if (charset == CorpusCharset::utf8) language_ = Language::english;
      if (charset == CorpusCharset::big5) encoder_ = "BIG5-HKSCS";
    }
  }

  // Every text in English, every byte ASCII (the first game of a collection).
  void english_only() {
    language_ = Language::english;
    ascii_only_ = true;
  }

  CorpusCase write();

 private:
  // A text made by `make` that the charset writes (in ASCII alone, where every byte must be);
  // tried a few times, then an ASCII stand-in.
  template <class Make>
  std::string text(Make make) {
    for (int tries = 0; tries < 12; ++tries) {
      std::string t = make();
      if (ascii_only_ && std::any_of(t.begin(), t.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; }))
        continue;
      if (!t.empty() && (charset_ == CorpusCharset::utf8_stray || writable(encoder_, t))) return t;
    }
    return "Go";
  }

  Language text_language() {
    // GBK and GB18030 files also carry traditional characters (王立誠).
    const bool wide_chinese = charset_ == CorpusCharset::gbk || charset_ == CorpusCharset::gb18030;
    return wide_chinese && choices_.chance(15) ? Language::traditional : language_;
  }
  bool cjk() const {
    return language_ != Language::latin && language_ != Language::russian && language_ != Language::central;
  }

  std::string name() {
    return text([&] { return corpus::player_name(text_language(), choices_); });
  }
  std::string paragraph(std::size_t sentences, Language language);
  std::string trail_word();
  // The parts of a sentence around a character whose second byte is "]" or "\\".
  struct Clause {
    std::string start, word, end, stop;
  };
  Clause trail_clause();
  std::string trail_sentence();
  std::string own_phrase_or(std::string text);
  std::string lookalike_comment();
  void lookalikes(Branch& game);
  void lose_to_label(Branch& game);
  std::string bracket_sentence();

  struct TextSlot {
    int node = 0;
    Property* property = nullptr;
  };
  std::vector<TextSlot> text_slots(Branch& game);
  std::vector<TextSlot> slots_or_comment(Branch& game);
  char lead_byte_of(std::string_view value);
  void put_stray_bytes(Branch& game);
  void cut_to_lead_byte(Branch& game);
  void put_bracket(Branch& game);
  std::string file_bytes(std::string_view utf8) const;
  void cut_file(CorpusFile& file, const std::string& utf8, const std::vector<WrittenValue>& values,
                const TextSpans& spans);
  void byte_spans(CorpusFile& file, const std::string& utf8, const std::vector<WrittenValue>& values,
                  const TextSpans& spans) const;
  void judge_wrong_label(CorpusFile& file, const CorpusCase& c, const std::string& utf8) const;
  void append_second_game(CorpusCase& c);

  void add(Node& node, const char* property, std::string value) {
    node.properties.push_back({property, {std::move(value)}});
  }
  // The node's comment, replaced where it has one.
  void set_comment(Node& node, std::string value) {
    for (Property& p : node.properties)
      if (p.name == "C") {
        p.values = {std::move(value)};
        return;
      }
    add(node, "C", std::move(value));
  }
  std::vector<Node> line(std::size_t moves, bool black_first);
  void add_setup(Node& node, int percent_white);
  void root_properties(Node& root);
  void names_only(Node& root, bool terms);
  void comment_moves(Branch& game, int percent, const std::function<std::string()>& comment);
  void comments_among_short_ones(Branch& game, int root_percent, int percent, const std::function<std::string()>& comment);

  CorpusCharset charset_;
  CorpusKind kind_;
  CorpusDamage damage_;
  CorpusChoices& choices_;
  Language language_;
  const char* encoder_;
  std::vector<bool> used_ = std::vector<bool>(361, false);
  corpus::StrayWord stray_;  // a UTF-8 file's stray Latin-1 byte
  int damaged_node_ = 0;
  std::string damaged_property_;
  bool long_lookalikes_ = false;  // a long game of the lookalikes kind
  bool ascii_only_ = false;       // every text in ASCII
  std::string lossy_label_;       // the wrong CA[] of the lossy_label kind
  bool no_break_spaces_only_ = false;  // UTF-8 lookalikes without characters of three bytes
};

// The words of code page 949's own Hangul that EUC-KR cannot write.
const std::vector<std::string>& cp949_only_words() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    for (const char* w : corpus::cp949_only_word_candidates())
      if (writable("CP949", w) && !encode("EUC-KR", w)) out.push_back(w);
    return out;
  }();
  return words;
}

std::string RecordWriter::lookalike_comment() {
  return text([&] { return corpus::lookalike_comment(charset_, choices_, cp949_only_words(), no_break_spaces_only_); });
}

// Names and comments of the characters that look like another charset: short, the names and
// a comment or two; long, comments on a fifth to a half of the moves, each of one to four
// such comments among sentences of the language.
void RecordWriter::lookalikes(Branch& game) {
  Node& root = game.nodes.front();
  no_break_spaces_only_ = charset_ == CorpusCharset::utf8 && choices_.chance(50);
  const auto name = [&] { return text([&] { return corpus::lookalike_name(charset_, choices_, no_break_spaces_only_); }); };
  add(root, "PB", name());
  if (choices_.chance(80)) add(root, "PW", name());
  if (!long_lookalikes_) {
    add(game.nodes[1], "C", lookalike_comment());
    if (choices_.chance(50)) add(game.nodes.back(), "C", lookalike_comment());
    return;
  }
  if (choices_.chance(60)) add(root, "EV", text([&] { return corpus::event_name(language_, choices_, choices_.chance(50)); }));
  if (choices_.chance(50)) add(root, "RE", text([&] { return corpus::result_text(language_, choices_); }));
  if (choices_.chance(50)) add(root, "C", lookalike_comment());
  const bool spaced = language_ != Language::japanese && language_ != Language::traditional;
  comment_moves(game, static_cast<int>(choices_.between(20, 50)), [&] {
    std::string comment = lookalike_comment();
    for (std::size_t k = choices_.between(0, 3); k > 0; --k)
      comment += (spaced ? " " : "") + (choices_.chance(60) ? lookalike_comment()
                                                            : text([&] { return corpus::commentary_sentence(language_, choices_); }));
    return comment;
  });
  if (text_slots(game).size() < 3) set_comment(game.nodes[1], lookalike_comment());
}

// The characters of GB2312's first level and its signs that every decoder of the label reads
// as a character (`read`) and that none of them reads (`lost`: a bad byte, an unmapped or a
// private-use code); the others, read by one decoder and not by another, in neither.
// Only characters of three bytes in UTF-8, so that one replaces another in place.
struct LabelPools {
  std::vector<std::string> read;
  std::vector<std::string> lost;
  std::set<std::string> read_set;
  std::set<std::string> lost_set;
};

const LabelPools& label_pools(const std::string& label) {
  static std::map<std::string, LabelPools> cache;
  auto [it, added] = cache.try_emplace(label);
  if (!added) return it->second;
  const auto one_character = [](const std::optional<std::string>& text) {
    if (!text) return false;
    const std::u32string c = utf8_characters(*text);
    return c.size() == 1 && !(c[0] >= 0xE000 && c[0] <= 0xF8FF);
  };
  for (int lead = 0xA1; lead <= 0xD7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      if (lead > 0xA3 && lead < 0xB0) continue;  // kana, Greek, Cyrillic, box drawing: no text of the commentary
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      const std::optional<std::string> character = decode("GB2312", bytes);
      // A sign GB18030 reads as another code point than GB2312 (0xA1 0xAA: U+2014, U+2015) is
      // left out: the program reads the GB names as GB18030.
      if (!one_character(character) || character->size() != 3 || decode("GB18030", bytes) != character) continue;
      std::size_t reading = 0;
      const std::vector<const char*> decoders = declared_decoders(label);
      for (const char* decoder : decoders) reading += one_character(decode(decoder, bytes));
      if (reading == decoders.size()) it->second.read.push_back(*character);
      if (reading == 0) it->second.lost.push_back(*character);
    }
  it->second.read_set = {it->second.read.begin(), it->second.read.end()};
  it->second.lost_set = {it->second.lost.begin(), it->second.lost.end()};
  return it->second;
}

// The commentary's characters tuned to a wrong label, CA[Big5] or CA[EUC-KR] (both read two
// bytes a character, as GB2312 writes them): 3.5% to 5% of the characters above ASCII, and at
// least three, are characters the label's decoders cannot read, the others characters they
// read. A character is replaced by a character of GB2312's first level (or its signs) the
// label reads, or cannot, as the count needs.
void RecordWriter::lose_to_label(Branch& game) {
  static const char* const kLabels[] = {"Big5", "EUC-KR"};
  lossy_label_ = kLabels[choices_.below(std::size(kLabels))];
  const LabelPools& pools = label_pools(lossy_label_);
  struct Place {
    std::string* value;
    std::size_t at;
    std::size_t length;
  };
  std::vector<Place> read;
  std::vector<Place> lost;
  for (const TextSlot& slot : text_slots(game))
    for (std::string& value : slot.property->values)
      for (std::size_t at = 0; at < value.size();) {
        std::size_t length = 1;
        while (at + length < value.size() && (static_cast<unsigned char>(value[at + length]) & 0xC0) == 0x80) ++length;
        if (length > 1) {
          const std::string c = value.substr(at, length);
          const bool is_lost = pools.lost_set.count(c) > 0;
          if (!is_lost && pools.read_set.count(c) == 0) {
            value.replace(at, length, pools.read[choices_.below(pools.read.size())]);
            length = 3;
          }
          (is_lost ? lost : read).push_back({&value, at, length});
        }
        at += length;
      }
  const std::size_t characters = read.size() + lost.size();
  const std::size_t fewest = std::max<std::size_t>(3, characters * 35 / 1000 + 1);
  const std::size_t most = std::max(fewest, characters / 20);
  const std::size_t wanted = choices_.between(fewest, most);
  // Each replacement keeps a character's three bytes (every character here has three in
  // UTF-8), so the places found stay where they are.
  const auto replace = [&](std::vector<Place>& from, std::vector<Place>& to, const std::vector<std::string>& pool) {
    const std::size_t k = choices_.below(from.size());
    const Place place = from[k];
    place.value->replace(place.at, place.length, pool[choices_.below(pool.size())]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(k));
    to.push_back(place);
  };
  while (lost.size() < wanted && !read.empty()) replace(read, lost, pools.lost);
  while (lost.size() > wanted && !lost.empty()) replace(lost, read, pools.read);
}

std::string RecordWriter::paragraph(std::size_t sentences, Language language) {
  const std::string between = choices_.chance(25) ? "\n" : (language == Language::latin || language == Language::russian ||
                                                            language == Language::english || language == Language::korean ||
                                                            language == Language::central)
                                                               ? " "
                                                               : "";
  std::string out;
  for (std::size_t k = 0; k < sentences; ++k) {
    if (k > 0) out += between;
    out += text([&] { return corpus::commentary_sentence(language, choices_); });
  }
  return out;
}

std::string RecordWriter::own_phrase_or(std::string text) {
  if (!choices_.chance(15)) return text;
  const std::string own = corpus::charset_own_phrase(charset_, choices_);
  return own.empty() || !writable(encoder_, own) ? text : own;
}

// The characters whose second byte is "\\" or "]" in the file's charset: the words and names
// of the pools whose bytes say so, and every such character of the charset, found by trying
// each lead byte before the two.
struct TrailCharacters {
  std::vector<std::string> words;
  std::vector<std::string> names;
  std::vector<std::string> characters;
};

bool ends_in_trail_byte(const char* encoder, std::string_view utf8) {
  std::string head(utf8);
  while (!head.empty() && (static_cast<unsigned char>(head.back()) & 0xC0) == 0x80) head.pop_back();
  if (!head.empty()) head.pop_back();
  const std::optional<std::string> bytes = encode(encoder, utf8);
  const std::optional<std::string> head_bytes = encode(encoder, head);
  return bytes && head_bytes && bytes->size() == head_bytes->size() + 2 &&
         (bytes->back() == '\\' || bytes->back() == ']');
}

const TrailCharacters& trail_characters(CorpusCharset charset) {
  static std::map<CorpusCharset, TrailCharacters> cache;
  auto [it, added] = cache.try_emplace(charset);
  TrailCharacters& trail = it->second;
  if (!added) return trail;
  const char* encoder = info(charset).encoder;
  for (const char* w : corpus::trail_byte_words(charset))
    if (ends_in_trail_byte(encoder, w)) trail.words.push_back(w);
  for (const char* n : corpus::trail_byte_names(charset))
    if (ends_in_trail_byte(encoder, n)) trail.names.push_back(n);
  if (corpus::trail_byte_words(charset).empty()) return trail;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (const char second : {'\\', ']'}) {
      const std::string bytes{static_cast<char>(lead), second};
      if (const std::optional<std::string> c = decode(encoder, bytes))
        if (const std::u32string one = utf8_characters(*c);
            one.size() == 1 && !(one[0] >= 0xE000 && one[0] <= 0xF8FF) && encode(encoder, *c) == bytes)
          trail.characters.push_back(*c);  // a private-use code is a box, no character anyone writes
    }
  return trail;
}

std::string RecordWriter::trail_word() {
  const TrailCharacters& trail = trail_characters(charset_);
  if (trail.characters.empty()) return {};
  if (trail.words.empty() || choices_.chance(20)) return trail.characters[choices_.below(trail.characters.size())];
  return trail.words[choices_.below(trail.words.size())];
}

// "白棋也(A)可以脫先。": the word right before "(", ")", ";", a blank, a line break or the
// value's "]".
RecordWriter::Clause RecordWriter::trail_clause() {
  Clause c;
  c.start = corpus::clause_start(language_, choices_);
  c.word = trail_word();
  c.end = corpus::clause_end(language_, choices_);
  c.stop = language_ == Language::japanese || choices_.chance(50) ? "。" : "！";
  return c;
}

std::string RecordWriter::trail_sentence() {
  const auto [start, word, end, stop] = trail_clause();
  switch (choices_.below(7)) {
    case 0: return start + word;
    case 1: return start + word + "(" + (choices_.chance(50) ? "A" : "1") + ")" + end + stop;
    case 2: return "(" + start + word + ")" + end + stop;
    case 3: return start + word + ";" + end + stop;
    case 4: return start + word + " " + end + stop;
    case 5: return start + word + "\n" + end + stop;
    default: return start + word + trail_word();
  }
}

// "[", "]" and "\\" right after a character whose second byte is "]" or "\\": "白棋也[A]可以",
// "堀江[九段]の解説", "揮[" (the "]" and "\\" escaped when written).
std::string RecordWriter::bracket_sentence() {
  const auto [start, word, end, stop] = trail_clause();
  const std::string inside = choices_.chance(60) ? (choices_.chance(50) ? "A" : "1") : "九段";
  switch (choices_.below(5)) {
    case 0: return start + word + "[" + inside + "]" + end + stop;
    case 1: return start + word + "]" + end + stop;
    case 2: return start + word + "\\" + end + stop;
    case 3: return start + word + "[";
    default: {
      const std::vector<std::string>& names = trail_characters(charset_).names;
      const std::string name = names.empty() ? word : names[choices_.below(names.size())];
      return name + "[" + inside + "]" + end + stop;
    }
  }
}

std::vector<Node> RecordWriter::line(std::size_t moves, bool black_first) {
  std::vector<Node> nodes;
  for (std::size_t k = 0; k < moves; ++k) {
    std::size_t point = choices_.below(361);
    for (std::size_t tries = 0; tries < 361 && used_[point]; ++tries) point = (point + 1) % 361;
    used_[point] = true;
    const bool black = (k % 2 == 0) == black_first;
    nodes.push_back({{{black ? "B" : "W", {point_name(point)}}}});
  }
  // Now and then the line ends in a pass, written either way.
  if (!nodes.empty() && choices_.chance(4)) nodes.back().properties[0].values[0] = choices_.chance(50) ? "" : "tt";
  return nodes;
}

void RecordWriter::add_setup(Node& node, int percent_white) {
  static const char* const kHandicap[] = {"pd", "dp", "pp", "dd", "jj", "dj", "pj", "jd", "jp"};
  Property black{"AB", {}};
  const std::size_t stones = choices_.between(2, 9);
  for (std::size_t k = 0; k < stones; ++k) {
    black.values.push_back(kHandicap[k]);
    used_[static_cast<std::size_t>(kHandicap[k][0] - 'a' + 19 * (kHandicap[k][1] - 'a'))] = true;
  }
  node.properties.push_back(std::move(black));
  if (choices_.chance(percent_white)) {
    Property white{"AW", {}};
    for (const char* p : {"cc", "qc", "cq"}) {
      white.values.push_back(p);
      used_[static_cast<std::size_t>(p[0] - 'a' + 19 * (p[1] - 'a'))] = true;
    }
    node.properties.push_back(std::move(white));
  }
}

void RecordWriter::root_properties(Node& root) {
  const Language language = language_;
  const auto add_text = [&](const char* property, int percent, auto make) {
    if (choices_.chance(percent)) add(root, property, text(make));
  };
  const bool english = kind_ == CorpusKind::english_with_cjk_name;
  const bool cjk_black = choices_.chance(50);
  add_text("PB", 95, [&] {
    return english && !cjk_black ? corpus::player_name(Language::english, choices_) : corpus::player_name(text_language(), choices_);
  });
  add_text("PW", 95, [&] {
    return english && cjk_black ? corpus::player_name(Language::english, choices_) : corpus::player_name(text_language(), choices_);
  });
  const Language event_language = english ? Language::english : language;
  const bool long_kind = kind_ == CorpusKind::long_commentary;
  add_text("EV", long_kind ? 85 : 50, [&] { return corpus::event_name(event_language, choices_, !long_kind && choices_.chance(50)); });
  add_text("RE", long_kind ? 80 : 50, [&] { return corpus::result_text(event_language, choices_); });
  add_text("DT", long_kind ? 70 : 30, [&] { return corpus::date_text(event_language, choices_); });
  if (long_kind) {
    add_text("PC", 50, [&] { return corpus::place_text(language, choices_); });
    add_text("GN", 40, [&] { return corpus::game_name(language, choices_); });
  }
  if (choices_.chance(40)) add(root, "KM", choices_.chance(50) ? "7.5" : "6.5");
}

// PB, PW, EV and RE holding 2 to 10 characters of CJK text in all: names, competitions and
// results, or (terms) names and Go terms.
void RecordWriter::names_only(Node& root, bool terms) {
  if (!cjk()) {
    add(root, "PB", name());
    add(root, "PW", name());
    if (choices_.chance(40)) add(root, "EV", text([&] { return corpus::event_name(language_, choices_, true); }));
    if (choices_.chance(40)) add(root, "RE", text([&] { return corpus::result_text(language_, choices_); }));
    return;
  }
  const std::size_t limit = choices_.between(2, 10);
  std::size_t total = 0;
  const auto fitting = [&](auto make) -> std::optional<std::string> {
    for (int tries = 0; tries < 8; ++tries) {
      std::string t = text(make);
      const std::size_t n = non_ascii_characters(t);
      if (n > 0 && total + n <= limit) {
        total += n;
        return t;
      }
    }
    return std::nullopt;
  };
  const char* const order[] = {"PB", "PW", "EV", "RE"};
  const std::size_t first = choices_.below(4);
  for (std::size_t k = 0; k < 4; ++k) {
    const std::string property = order[(first + k) % 4];
    const bool name_property = property == "PB" || property == "PW";
    if (!choices_.chance(name_property ? 90 : 50)) continue;
    const std::optional<std::string> value = fitting([&] {
      if (terms) return corpus::short_term(language_, choices_);
      if (name_property) return corpus::player_name(text_language(), choices_);
      if (property == "EV") return corpus::event_name(language_, choices_, true);
      return corpus::result_text(language_, choices_);
    });
    if (value) add(root, order[(first + k) % 4], *value);
  }
  if (total < 2) {
    // The shortest names of each language have two characters.
    const std::optional<std::string> value = fitting([&] { return corpus::player_name(language_, choices_); });
    add(root, "PB", value.value_or(language_ == Language::korean ? "최정" : "古力"));
  }
  if (choices_.chance(40)) add(root, "DT", corpus::date_text(Language::english, choices_));
}

void RecordWriter::comment_moves(Branch& game, int percent, const std::function<std::string()>& comment) {
  const std::function<void(Branch&, bool)> walk = [&](Branch& branch, bool root) {
    for (std::size_t k = root ? 1 : 0; k < branch.nodes.size(); ++k)
      if (choices_.chance(percent)) add(branch.nodes[k], "C", comment());
    for (Branch& child : branch.children) walk(child, false);
  };
  walk(game, true);
}

std::vector<RecordWriter::TextSlot> RecordWriter::text_slots(Branch& game) {
  std::vector<TextSlot> slots;
  int node_number = 0;
  const std::function<void(Branch&)> walk = [&](Branch& branch) {
    for (Node& node : branch.nodes) {
      ++node_number;
      for (Property& p : node.properties)
        if (text_property(p.name)) slots.push_back({node_number, &p});
    }
    for (Branch& child : branch.children) walk(child);
  };
  walk(game);
  return slots;
}

// The text values, or a short comment on the first move where the record has none.
std::vector<RecordWriter::TextSlot> RecordWriter::slots_or_comment(Branch& game) {
  std::vector<TextSlot> slots = text_slots(game);
  if (!slots.empty()) return slots;
  const Language language = cjk() ? language_ : Language::english;
  add(game.nodes[1], "C", text([&] { return corpus::short_comment(language, choices_); }));
  return text_slots(game);
}

// A lead byte of the charset that a blank cannot complete: the first byte of a character of
// the value, else of the language's word for "black".
char RecordWriter::lead_byte_of(std::string_view value) {
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < value.size();) {
    std::size_t length = 1;
    while (at + length < value.size() && (static_cast<unsigned char>(value[at + length]) & 0xC0) == 0x80) ++length;
    if (length > 1) characters.emplace_back(value.substr(at, length));
    at += length;
  }
  characters.push_back(language_ == Language::japanese ? "黒" : language_ == Language::korean ? "흑" : "黑");
  for (std::size_t tries = 0; tries < characters.size(); ++tries) {
    const std::string& c = tries == 0 ? characters[choices_.below(characters.size())] : characters[tries];
    const std::optional<std::string> bytes = encode(encoder_, c);
    if (bytes && bytes->size() > 1 && no_character_before(encoder_, bytes->front(), " \n") &&
        no_character_before(family_decoder(charset_), bytes->front(), " \n"))
      return bytes->front();
  }
  const std::vector<char>& lone = lone_bytes(charset_, encoder_);
  return lone.empty() ? '\xFF' : lone.front();
}

// One stray byte for every hundred characters outside ASCII at most (one at least), each at
// a character's edge: a lone byte that starts no character, or a lead byte before a blank
// (written with the blank after it), or (where "]" completes no lead byte) a lead byte at the
// value's end. A byte never stands right after a lead byte's marker.
void RecordWriter::put_stray_bytes(Branch& game) {
  std::vector<TextSlot> slots = slots_or_comment(game);
  std::size_t characters = 0;
  for (const TextSlot& slot : slots) characters += non_ascii_characters(slot.property->values.front());
  const std::size_t count = choices_.between(1, std::max<std::size_t>(1, characters / 100));
  for (std::size_t k = 0; k < count; ++k) {
    std::string& value = slots[choices_.below(slots.size())].property->values.front();
    std::vector<std::size_t> edges;
    for (std::size_t at = 0; at <= value.size(); ++at)
      if ((at == value.size() || (static_cast<unsigned char>(value[at]) & 0xC0) != 0x80) && !at_marker(value, at))
        edges.push_back(at);
    if (edges.empty()) continue;
    const std::size_t at = edges[choices_.below(edges.size())];
    const std::vector<char>& lone = lone_bytes(charset_, encoder_);
    const std::size_t sort = choices_.below(bracket_completes_lead(charset_) ? 2 : 3);
    if (sort == 0 && !lone.empty()) {
      value.insert(at, stray_byte_marker(lone[choices_.below(lone.size())]));
    } else if (sort != 2 || at_marker(value, value.size())) {
      value.insert(at, stray_byte_marker(lead_byte_of(value)) + " ");
    } else {
      value += stray_byte_marker(lead_byte_of(value));
    }
  }
}

// The last character of a value cut to its lead byte, right before the value's "]".
void RecordWriter::cut_to_lead_byte(Branch& game) {
  std::vector<TextSlot> slots = slots_or_comment(game);
  std::vector<TextSlot> ending;  // values whose last character is of two bytes or more
  for (const TextSlot& slot : slots) {
    const std::string& v = slot.property->values.front();
    std::size_t at = v.size();
    while (at > 0 && (static_cast<unsigned char>(v[at - 1]) & 0xC0) == 0x80) --at;
    if (at > 0 && at < v.size()) {
      const std::optional<std::string> bytes = encode(encoder_, v.substr(at - 1));
      if (bytes && bytes->size() > 1) ending.push_back(slot);
    }
  }
  if (ending.empty()) {
    std::string& value = slots[choices_.below(slots.size())].property->values.front();
    value += stray_byte_marker(lead_byte_of(value));
    return;
  }
  std::string& value = ending[choices_.below(ending.size())].property->values.front();
  std::size_t at = value.size() - 1;
  while ((static_cast<unsigned char>(value[at]) & 0xC0) == 0x80) --at;
  const std::optional<std::string> bytes = encode(encoder_, value.substr(at));
  value.resize(at);
  value += stray_byte_marker(bytes->front());
}

// An unescaped "[" or "]" at a character's edge of a text value; a "]" only where the rest
// of the value holds no byte of "[", "]", "\\", "(", ")" or ";" in the charset, so that what
// follows it up to the value's own "]" is stray text and no property, node or variation.
void RecordWriter::put_bracket(Branch& game) {
  std::vector<TextSlot> slots = slots_or_comment(game);
  const TextSlot slot = slots[choices_.below(slots.size())];
  std::string& value = slot.property->values.front();
  std::vector<std::size_t> edges;
  for (std::size_t at = 0; at <= value.size(); ++at)
    if (at == value.size() || (static_cast<unsigned char>(value[at]) & 0xC0) != 0x80) edges.push_back(at);
  const std::size_t at = edges[choices_.below(edges.size())];
  const std::optional<std::string> rest = encode(encoder_, value.substr(at));
  const bool plain_rest = rest && rest->find_first_of("[]\\();") == std::string::npos;
  value.insert(at, 1, plain_rest && choices_.chance(60) ? kRawBracketMarker : '[');
  damaged_node_ = slot.node;
  damaged_property_ = slot.property->name;
}

// The bytes of a file whose UTF-8 text is given: encoded in the charset, the markers made
// the stray bytes and the unescaped "]" they stand for.
std::string RecordWriter::file_bytes(std::string_view utf8) const {
  std::string bytes;
  if (charset_ == CorpusCharset::utf8_stray) {
    bytes = replaced(std::string(utf8), corpus::kStrayMarker, std::string(1, stray_.byte));
  } else {
    std::optional<std::string> encoded = encode(encoder_, utf8);
    if (!encoded) throw std::logic_error("a corpus record its charset cannot write: " + std::string(utf8));
    bytes = std::move(*encoded);
  }
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == kStrayByteMarker && at + 2 < bytes.size()) {
      out += static_cast<char>(std::stoi(bytes.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else {
      out += bytes[at] == kRawBracketMarker ? ']' : bytes[at];
    }
  }
  return out;
}

// The file cut at a character's edge of its text, or inside the character after it (its
// first bytes kept); now and then right after a character whose second byte is "]" or
// "\\". The values whose "]" stands before the cut are kept.
void RecordWriter::cut_file(CorpusFile& file, const std::string& utf8, const std::vector<WrittenValue>& values,
                            const TextSpans& spans) {
  std::vector<std::size_t> edges;       // character edges inside the text
  std::vector<std::size_t> after_trail;  // edges right after a character ending in "]" or "\\"
  for (std::size_t at = 1; at < utf8.size(); ++at)
    if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) edges.push_back(at);
  if (!trail_characters(charset_).characters.empty()) {
    std::size_t from = 0;
    for (const std::size_t at : edges) {
      if (at - from > 1 && ends_in_trail_byte(encoder_, utf8.substr(from, at - from))) after_trail.push_back(at);
      from = at;
    }
  }
  const std::size_t at = !after_trail.empty() && choices_.chance(40) ? after_trail[choices_.below(after_trail.size())]
                                                                       : edges[choices_.below(edges.size())];
  file.cut = true;
  file.bytes = file_bytes(utf8.substr(0, at));
  std::size_t next = at + 1;
  while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xC0) == 0x80) ++next;
  if (next - at > 1 && choices_.chance(40)) {
    const std::string character = file_bytes(utf8.substr(at, next - at));
    if (character.size() > 1) file.bytes += character.substr(0, choices_.between(1, character.size() - 1));
  }
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (spans[k].second >= at) break;
    if (values[k].move) file.kept_moves.push_back(values[k].value);
    if (values[k].text) file.kept_texts.push_back(values[k].value);
  }
}

// A second game after the record: of another charset, with its own CA[] or none, or its
// text in UTF-8 (with CA[UTF-8] or none). The program reads the first game of a collection:
// the record's moves and texts are the truth.
void RecordWriter::append_second_game(CorpusCase& c) {
  std::size_t other = choices_.below(kCorpusCharsets - 1);
  if (other >= static_cast<std::size_t>(charset_)) ++other;
  const auto second_charset = static_cast<CorpusCharset>(other);
  const CorpusKind second_kind = choices_.chance(50) ? CorpusKind::names_only : CorpusKind::short_comments;
  const CorpusCase second = RecordWriter(second_charset, second_kind, choices_, CorpusDamage::none).write();
  std::string bytes;
  if (choices_.chance(35)) {
    bytes = second.utf8;
    if (choices_.chance(50)) bytes.insert(bytes.find(';') + 1, "CA[UTF-8]");
  } else {
    bytes = second.files[choices_.chance(50) ? 0 : 1].bytes;
  }
  int nodes = 0;
  for (const char m : c.moves) nodes += m == ';';
  c.judged_nodes = nodes;
  for (CorpusFile& file : c.files) {
    file.first_game_size = file.bytes.size();
    file.bytes += bytes;
  }
}

// The root's properties, and comments of the kind (one on the first move at least, on the
// root now and then) among short comments on a tenth to two fifths of the moves.
void RecordWriter::comments_among_short_ones(Branch& game, int root_percent, int percent,
                                             const std::function<std::string()>& comment) {
  Node& root = game.nodes.front();
  root_properties(root);
  if (choices_.chance(root_percent)) add(root, "C", comment());
  comment_moves(game, static_cast<int>(choices_.between(10, 40)), [&] {
    return choices_.chance(percent) ? comment() : text([&] { return corpus::short_comment(language_, choices_); });
  });
  set_comment(game.nodes[1], comment());
}

CorpusCase RecordWriter::write() {
  Branch game;
  Node root{{{"GM", {"1"}}, {"FF", {"4"}}, {"SZ", {"19"}}}};
  const bool setup = choices_.chance(25) || damage_ == CorpusDamage::root_without_semicolon;
  if (setup) add_setup(root, 30);

  // The main line, a variation now and then, and setup stones in a line's node.
  std::size_t moves = 0;
  switch (kind_) {
    case CorpusKind::names_only: moves = choices_.between(10, 250); break;
    case CorpusKind::short_comments: moves = choices_.between(8, 150); break;
    case CorpusKind::long_commentary: moves = choices_.between(20, 220); break;
    case CorpusKind::lookalikes:
      long_lookalikes_ = choices_.chance(60);
      moves = long_lookalikes_ ? choices_.between(120, 220) : choices_.between(8, 40);
      break;
    default: moves = choices_.between(8, 150); break;
  }
  std::vector<Node> main = line(moves, !setup);
  game.nodes.push_back(std::move(root));
  const std::size_t split = choices_.chance(35) ? choices_.between(1, main.size() - 1) : main.size();
  game.nodes.insert(game.nodes.end(), main.begin(), main.begin() + static_cast<std::ptrdiff_t>(split));
  if (split < main.size()) {
    Branch rest{{main.begin() + static_cast<std::ptrdiff_t>(split), main.end()}, {}};
    const bool black_next = rest.nodes.front().properties[0].name == "B";
    Branch variation{line(choices_.between(1, 12), black_next), {}};
    if (choices_.chance(20)) {
      Node setup_node;
      add_setup(setup_node, 50);
      variation.nodes.insert(variation.nodes.begin() + 1, std::move(setup_node));
    }
    game.children.push_back(std::move(rest));
    game.children.push_back(std::move(variation));
    if (choices_.chance(30)) game.children.push_back({line(choices_.between(1, 6), black_next), {}});
  }

  Node& first = game.nodes.front();
  const Language language = language_;
  switch (kind_) {
    case CorpusKind::names_only:
      names_only(first, false);
      break;
    case CorpusKind::short_terms:
      names_only(first, true);
      break;
    case CorpusKind::short_comments:
      root_properties(first);
      if (choices_.chance(20)) add(first, "C", text([&] { return corpus::short_comment(language, choices_); }));
      comment_moves(game, static_cast<int>(choices_.between(15, 60)), [&] {
        return own_phrase_or(text([&] { return corpus::short_comment(text_language(), choices_); }));
      });
      break;
    case CorpusKind::long_commentary: {
      root_properties(first);
      if (choices_.chance(50)) add(first, "C", paragraph(choices_.between(2, 10), language));
      const std::size_t sentences = choices_.between(3, 15);
      comment_moves(game, static_cast<int>(choices_.between(3, 12)),
                    [&] {
                      // One choice after the other: arguments are made in any order.
                      const std::size_t count = choices_.between(3, sentences);
                      return paragraph(count, text_language());
                    });
      break;
    }
    case CorpusKind::english_with_cjk_name:
      root_properties(first);
      if (choices_.chance(40)) add(first, "C", paragraph(choices_.between(1, 6), Language::english));
      comment_moves(game, static_cast<int>(choices_.between(10, 50)),
                    [&] { return paragraph(choices_.between(1, 6), Language::english); });
      break;
    case CorpusKind::delimiter_trail:
      root_properties(first);
      if (const std::vector<std::string>& names = trail_characters(charset_).names; !names.empty() && choices_.chance(60))
        first.properties.push_back({choices_.chance(50) ? "PB" : "PW", {names[choices_.below(names.size())]}});
      if (choices_.chance(30)) add(first, "C", trail_sentence());
      comment_moves(game, static_cast<int>(choices_.between(20, 60)), [&] {
        return choices_.chance(60) ? trail_sentence() : text([&] { return corpus::short_comment(language, choices_); });
      });
      break;
    case CorpusKind::bracket_trail:
      comments_among_short_ones(game, 30, 60, [&] { return bracket_sentence(); });
      break;
    case CorpusKind::extension_characters:
      comments_among_short_ones(game, 50, 50, [&] {
        return text([&] { return corpus::extension_phrase(charset_, choices_); });
      });
      break;
    case CorpusKind::utf8_shaped_words: {
      const std::vector<std::string>& words = utf8_shaped_words();
      const auto word = [&] { return words[choices_.below(words.size())]; };
      if (choices_.chance(50)) add(first, "PB", word());
      if (choices_.chance(30)) add(first, "GN", word());
      comment_moves(game, static_cast<int>(choices_.between(2, 10)), [&] {
        std::string t = word();
        if (choices_.chance(30)) t += " " + word();
        if (choices_.chance(20)) t += " A";
        return t;
      });
      if (text_slots(game).empty()) add(first, "C", word());
      break;
    }
    case CorpusKind::lookalikes:
      lookalikes(game);
      break;
    case CorpusKind::lossy_label:
      root_properties(first);
      comment_moves(game, static_cast<int>(choices_.between(20, 50)), [&] {
        const std::size_t sentences = choices_.between(1, 3);
        return paragraph(sentences, language);
      });
      set_comment(game.nodes[1], paragraph(6, language));
      lose_to_label(game);
      break;
    case CorpusKind::accented_initials:
      // Mostly the names alone, as in a club's or a server's records: a comment now and then.
      add(first, "PB", text([&] { return corpus::accented_initial_name(choices_); }));
      if (choices_.chance(70))
        add(first, "PW", choices_.chance(50) ? text([&] { return corpus::accented_initial_name(choices_); }) : name());
      if (choices_.chance(20)) add(first, "EV", text([&] { return corpus::event_name(language, choices_, true); }));
      comment_moves(game, static_cast<int>(choices_.between(0, 3)), [&] {
        return text([&] {
          return choices_.chance(50) ? corpus::accented_initial_comment(choices_) : corpus::short_comment(language, choices_);
        });
      });
      break;
  }

  switch (damage_) {
    case CorpusDamage::stray_byte: put_stray_bytes(game); break;
    case CorpusDamage::lead_before_bracket: cut_to_lead_byte(game); break;
    case CorpusDamage::bracket: put_bracket(game); break;
    case CorpusDamage::root_without_semicolon:
      // The root holds its setup stones alone.
      std::erase_if(first.properties, [](const Property& p) { return p.name != "AB" && p.name != "AW"; });
      break;
    default: break;
  }

  // The one stray Latin-1 byte of a UTF-8 file: a word added to one of its texts.
  if (charset_ == CorpusCharset::utf8_stray) {
    stray_ = corpus::stray_word(choices_);
    std::vector<TextSlot> slots = text_slots(game);
    if (slots.empty()) add(game.nodes[damage_ == CorpusDamage::root_without_semicolon ? 1 : 0], "C", stray_.text);
    else slots[choices_.below(slots.size())].property->values.front() += " " + stray_.text;
  }

  Layout layout;
  layout.root_semicolon = damage_ != CorpusDamage::root_without_semicolon;
  layout.ca_at = choices_.chance(80) ? 2 : 99;
  if (choices_.chance(50)) layout.break_every = choices_.between(1, 20);
  layout.line_break = choices_.chance(30) ? "\r\n" : "\n";

  CorpusCase c;
  c.charset = charset_;
  c.kind = kind_;
  c.damage = damage_;
  c.decoder = encoder_;
  c.damaged_node = damaged_node_;
  c.damaged_property = damaged_property_;
  int node_number = 0;
  truth_of(game, node_number, c);
  for (const CorpusText& t : c.texts) c.text_characters += non_ascii_characters(t.value);
  c.utf8 = as_read(replaced(record_text(game, {}, layout), corpus::kStrayMarker, stray_.letter));
  std::vector<WrittenValue> values;
  int numbered = 0;
  written_values(game, numbered, values);

  const CharsetInfo& about = info(charset_);
  const std::optional<Extension> wider = kind_ == CorpusKind::extension_characters ? extension_of(charset_) : std::nullopt;
  for (const CaCase ca_case : {CaCase::none, CaCase::right, CaCase::wrong}) {
    CorpusFile& file = c.files[static_cast<std::size_t>(ca_case)];
    file.ca_case = ca_case;
    if (ca_case == CaCase::right)
      file.declared = wider ? (choices_.chance(50) ? wider->standard : wider->own)
                      : kind_ == CorpusKind::lookalikes && charset_ == CorpusCharset::big5
                          ? "Big5-HKSCS"
                          : about.right[choices_.below(about.right.size())];
    if (ca_case == CaCase::wrong)
      file.declared = lossy_label_.empty() ? about.wrong[choices_.below(about.wrong.size())] : lossy_label_;
    TextSpans spans;
    const std::string utf8 = record_text(game, file.declared, layout, &spans);
    if (spans.size() != values.size()) throw std::logic_error("a corpus record's values and their places differ");
    file.bytes = file_bytes(utf8);
    if (damage_ == CorpusDamage::cut) cut_file(file, utf8, values, spans);
    if (damage_ == CorpusDamage::none) byte_spans(file, utf8, values, spans);
    if (ca_case == CaCase::wrong) judge_wrong_label(file, c, utf8);
  }
  if (damage_ == CorpusDamage::collection) append_second_game(c);
  return c;
}

// Where each value stands in the file's bytes: the text encoded piece by piece between the
// values' edges (every charset written here encodes a text piece by piece as it does whole).
void RecordWriter::byte_spans(CorpusFile& file, const std::string& utf8, const std::vector<WrittenValue>& values,
                              const TextSpans& spans) const {
  std::size_t from = 0;
  std::size_t bytes = 0;
  const auto bytes_at = [&](std::size_t at) {
    bytes += file_bytes(std::string_view(utf8).substr(from, at - from)).size();
    from = at;
    return bytes;
  };
  int text = 0;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    CorpusSpan span;
    span.begin = bytes_at(spans[k].first);
    span.end = bytes_at(spans[k].second);
    span.text = values[k].text ? text++ : -1;
    file.spans.push_back(span);
  }
}

namespace {

// The fewest characters a reading of the bytes in a double-byte charset loses, whatever its
// way of pairing them: each byte is read in a character the decoder reads (a character, not
// a private-use code or a C1 control) or dropped, and the bytes dropped within three bytes of
// one another are one character lost. iconv reads on from a code it cannot read in its own
// way; a reading that picks up again where the text reads may lose fewer.
std::size_t least_loss(const char* decoder, std::string_view bytes) {
  // Whether the code of one or two bytes reads as a character, once for each decoder.
  thread_local std::map<std::string, std::vector<bool>> kTables;
  std::vector<bool>& reads = kTables[decoder];
  if (reads.empty()) {
    reads.resize(0x10100);
    const auto one_character = [&](std::string_view code) {
      const std::optional<std::string> text = decode(decoder, code);
      if (!text) return false;
      const std::u32string characters = utf8_characters(*text);
      return characters.size() == 1 && characters[0] != 0xFFFD && !(characters[0] >= 0xE000 && characters[0] <= 0xF8FF) &&
             !(characters[0] >= 0x80 && characters[0] <= 0x9F);
    };
    for (unsigned b = 0; b < 0x100; ++b) reads[0x10000 + b] = one_character(std::string(1, static_cast<char>(b)));
    for (unsigned code = 0x8000; code < 0x10000; ++code)
      reads[code] = one_character(std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)});
  }
  const auto reads_at = [&](std::size_t at, std::size_t n) -> bool {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
    if (n == 1) return reads[0x10000 + b(0)];
    if (n == 2) return b(0) >= 0x80 && reads[b(0) << 8 | b(1)];
    const std::optional<std::string> text = decode(decoder, bytes.substr(at, n));
    return text && utf8_characters(*text).size() == 1;
  };
  // least[i][d]: the fewest lost reading the first i bytes, the last byte dropped d bytes
  // back (3: none near).
  constexpr std::size_t kNear = 3;
  constexpr std::size_t kNone = SIZE_MAX;
  std::vector<std::array<std::size_t, kNear + 1>> least(bytes.size() + 1);
  for (auto& row : least) row.fill(kNone);
  least[0][kNear] = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    for (std::size_t d = 0; d <= kNear; ++d) {
      const std::size_t here = least[i][d];
      if (here == kNone) continue;
      for (std::size_t n = 1; n <= 4 && i + n <= bytes.size(); ++n)
        if ((n == 1 || static_cast<unsigned char>(bytes[i]) >= 0x80) && reads_at(i, n)) {
          const std::size_t next = std::min(kNear, d + n);
          least[i + n][next] = std::min(least[i + n][next], here);
        }
      // Dropped: a character lost, unless one dropped just before it is the same one.
      least[i + 1][0] = std::min(least[i + 1][0], here + (d < kNear - 1 ? 0 : 1));
    }
  return *std::min_element(least.back().begin(), least.back().end());
}

}  // namespace

// Whether a wrong CA[] fits the bytes: its decoders read them with no more bad bytes than a
// damaged file has (a stray byte is no character of any charset, so the bytes are taken
// without the stray bytes put in) and that reading cuts them into the true moves. Where all
// its decoders that read every byte read them alike, and the file is undamaged, that reading
// is the text the kept label gives.
void RecordWriter::judge_wrong_label(CorpusFile& file, const CorpusCase& c, const std::string& utf8) const {
  const std::string fitting = file.cut ? file.bytes : file_bytes(without_stray_bytes(utf8));
  // The true structure: the moves, and every property of every node as written, the CA[]
  // and the other values that are no text included (a value swallowing the next property is
  // a fault of structure, whatever the moves).
  const std::string written_properties =
      read_sgf_utf8(replaced(without_stray_bytes(utf8), std::string(1, kRawBracketMarker), "]")).properties;
  const auto true_structure = [&](const std::string& read) {
    const CorpusReading reading = read_sgf_utf8(read);
    if (file.cut) return reading.move_values == file.kept_moves;
    return reading.moves == c.moves && reading.properties == written_properties;
  };
  // Characters lost: those read as U+FFFD, the user-defined codes read as private-use
  // characters, which stand for no character, and C1 controls; a stray byte and the halves
  // of a character it split, three characters, lose one.
  const auto bad_bytes = [](const std::string& read) {
    std::size_t lost = 0;
    std::size_t site_end = 0;
    const std::u32string characters = utf8_characters(read);
    for (std::size_t k = 0; k < characters.size(); ++k) {
      const char32_t ch = characters[k];
      if (ch != 0xFFFD && !(ch >= 0xE000 && ch <= 0xF8FF) && ch < 0xF0000 && !(ch >= 0x80 && ch <= 0x9F)) continue;
      if (k >= site_end) ++lost;
      if (k >= site_end) site_end = k + 3;
    }
    return lost;
  };
  std::optional<std::string> clean;
  bool alike = true;
  bool ascii_trail = false;
  for (const char* decoder : declared_decoders(file.declared)) {
    const std::optional<std::string> lossy = converter("UTF-8", decoder).convert(fitting, true, "\xEF\xBF\xBD");
    if (!lossy) continue;
    // A label whose decoders read the text losing little may be kept, the rule's split
    // cutting its values as the structure reads best (the moves are promised whatever it
    // reads).
    // iconv skips one byte of a code it does not read and may read the next one misaligned:
    // counted code by code too, a code of two bytes it cannot read is one character.
    std::size_t by_code = 0;
    for (std::size_t at = 0; at < fitting.size() && double_byte_label(file.declared);) {
      if (static_cast<unsigned char>(fitting[at]) < 0x80) {
        ++at;
        continue;
      }
      std::size_t length = 0;
      for (const std::size_t n : {std::size_t{2}, std::size_t{1}, std::size_t{4}, std::size_t{3}})
        if (!length && at + n <= fitting.size() && decode(decoder, fitting.substr(at, n))) length = n;
      by_code += length == 0;
      at += length ? length : at + 1 < fitting.size() && static_cast<unsigned char>(fitting[at + 1]) >= 0x40 ? 2 : 1;
    }
    const std::size_t lost = bad_bytes(*lossy);
    std::size_t bad = double_byte_label(file.declared) ? std::min({lost, by_code, least_loss(decoder, fitting)}) : lost;
    // A character the end of a cut file cuts short is no loss of the label's.
    if (file.cut && bad > 0 && lossy->ends_with("\xEF\xBF\xBD")) --bad;
    // The rule keeps a label whose reading loses two characters, or one in a hundred: where it
    // loses three in a hundred or more, the label gives way (a margin for the characters the
    // rule and iconv count otherwise).
    if (bad <= 2 || 100 * bad <= 3 * c.text_characters) file.wrong_ca_fits = true;
    if (!true_structure(*lossy) || lost > 0) continue;
    if (clean && *clean != *lossy) alike = false;
    if (!clean) clean = lossy;
    // The rule reads the lead byte of a character whose second byte is ASCII alone where that
    // makes its least-cost reading cheaper, and so a character before a letter or a sign:
    // such a label is neither promised kept nor dropped.
    if (ascii_second_byte(decoder, fitting) || ascii_after_high(fitting)) ascii_trail = true;
  }
  // A double-byte label over UTF-8 that an editor saved again keeping the label is weighed as
  // if absent; UTF-8 is then read as UTF-8.
  if (double_byte_label(file.declared) && utf8_with_wide_characters(file.bytes)) {
    file.utf8_under_legacy_label = true;
    file.wrong_ca_fits = false;
    return;
  }
  // A Latin label that reads the bytes gives way only to proof that another charset wrote
  // them: UTF-8 is then read as UTF-8, and Chinese that surely proves it as GB18030.
  const LatinProof proof = latin_label(file.declared) && file.wrong_ca_fits ? latin_proof(file.bytes) : LatinProof::none;
  if (proof == LatinProof::utf8) {
    file.utf8_under_legacy_label = c.charset == CorpusCharset::utf8 || c.charset == CorpusCharset::utf8_stray;
    return;
  }
  file.latin_label_over_runs = proof == LatinProof::gb18030 && damage_ == CorpusDamage::none;
  if (proof != LatinProof::none) return;  // whether it proves it is the rule's to say
  if (clean && ascii_trail) {
    file.wrong_ca_fits = true;
    return;
  }
  if (clean && alike && damage_ == CorpusDamage::none) file.label_texts = read_sgf_utf8(*clean).texts;
}

// ---- Reports ----

std::string shortened(std::string_view utf8, std::size_t bytes) {
  if (utf8.size() <= bytes) return std::string(utf8);
  while (bytes > 0 && (static_cast<unsigned char>(utf8[bytes]) & 0xC0) == 0x80) --bytes;
  return std::string(utf8.substr(0, bytes)) + "…";
}

// Two texts from a little before where they part, so that the difference in a long comment
// shows.
std::string texts_apart(const std::string& written, const std::string& read) {
  std::size_t same = 0;
  while (same < written.size() && same < read.size() && written[same] == read[same]) ++same;
  std::size_t from = same > 30 ? same - 30 : 0;
  while (from > 0 && (static_cast<unsigned char>(written[from]) & 0xC0) == 0x80) --from;
  const std::string cut = from > 0 ? "…" : "";
  return "wrote \"" + cut + shortened(written.substr(from), 160) + "\" read \"" + cut + shortened(read.substr(from), 160) +
         "\"";
}

// Where two move trees part, with a little before.
std::string moves_difference(const std::string& written, const std::string& read) {
  std::size_t same = 0;
  while (same < written.size() && same < read.size() && written[same] == read[same]) ++same;
  const std::size_t from = same > 20 ? same - 20 : 0;
  return "moves from character " + std::to_string(same) + ": wrote \"" + shortened(written.substr(from), 80) +
         "\" read \"" + shortened(read.substr(from), 80) + "\"";
}

std::string texts_difference(const std::vector<CorpusText>& written, const std::vector<CorpusText>& read) {
  std::size_t k = 0;
  while (k < written.size() && k < read.size() && written[k] == read[k]) ++k;
  if (k == written.size() || k == read.size())
    return "wrote " + std::to_string(written.size()) + " text values, read " + std::to_string(read.size());
  const CorpusText& w = written[k];
  const CorpusText& r = read[k];
  return "node " + std::to_string(w.node) + " " + w.name + ": wrote \"" + shortened(w.value, 160) + "\" read " +
         (r.node != w.node || r.name != w.name ? "node " + std::to_string(r.node) + " " + r.name + " " : "") + "\"" +
         shortened(r.value, 160) + "\"";
}

std::size_t bucket_index(std::size_t characters) {
  if (characters < 10) return 0;
  if (characters < 50) return 1;
  if (characters < 200) return 2;
  if (characters < 1000) return 3;
  return 4;
}

const char* const kBuckets[] = {"1-9", "10-49", "50-199", "200-999", "1000+"};
const char* const kCaRows[] = {"no CA", "right CA", "wrong CA, fits", "wrong CA"};

// The row of the shape table: the damage, or the kind (the extension characters under the
// family's standard CA[] or its own apart).
std::string shape_of(const CorpusCase& c, const CorpusFile& file) {
  if (c.damage != CorpusDamage::none) return std::string(corpus_damage_name(c.damage));
  std::string shape(corpus_kind_name(c.kind));
  if (c.kind == CorpusKind::extension_characters && file.ca_case == CaCase::right)
    shape += extension_of(c.charset) && file.declared == extension_of(c.charset)->own ? " (own CA)" : " (standard CA)";
  return shape;
}

std::size_t ca_row(const CorpusFile& file) {
  if (file.ca_case != CaCase::wrong) return static_cast<std::size_t>(file.ca_case);
  return file.wrong_ca_fits ? 2 : 3;
}

}  // namespace

std::string_view corpus_charset_name(CorpusCharset charset) { return info(charset).name; }

std::string_view corpus_kind_name(CorpusKind kind) {
  static const char* const kNames[] = {"names only",          "short comments",      "long commentary",
                                       "English with a CJK name", "trail byte \\ or ]",  "[ ] \\ after a trail byte",
                                       "extension characters", "words shaped like UTF-8", "accented initials",
                                       "short names and terms", "lookalike characters", "a wrong label losing 4 in 100"};
  return kNames[static_cast<std::size_t>(kind)];
}

std::string_view corpus_damage_name(CorpusDamage damage) {
  static const char* const kNames[] = {"undamaged", "stray bytes",   "lead byte before ]",       "cut",
                                       "bracket",   "collection", "root without ;"};
  return kNames[static_cast<std::size_t>(damage)];
}

std::string_view ca_case_name(CaCase ca_case) {
  static const char* const kNames[] = {"no CA", "right CA", "wrong CA"};
  return kNames[static_cast<std::size_t>(ca_case)];
}

bool chinese_charset(CorpusCharset charset) {
  return charset == CorpusCharset::gb2312 || charset == CorpusCharset::gbk || charset == CorpusCharset::gb18030;
}

bool kind_applies(CorpusCharset charset, CorpusKind kind) {
  switch (kind) {
    case CorpusKind::names_only:
    case CorpusKind::short_comments:
    case CorpusKind::long_commentary: return true;
    case CorpusKind::english_with_cjk_name:
      return info(charset).language != Language::latin && info(charset).language != Language::russian &&
             info(charset).language != Language::central;
    case CorpusKind::delimiter_trail:
    case CorpusKind::bracket_trail:
      return charset == CorpusCharset::gbk || charset == CorpusCharset::gb18030 || charset == CorpusCharset::big5 ||
             charset == CorpusCharset::shift_jis;
    case CorpusKind::extension_characters: return extension_of(charset).has_value();
    case CorpusKind::utf8_shaped_words: return chinese_charset(charset);
    case CorpusKind::accented_initials:
      return charset == CorpusCharset::windows_1252 || charset == CorpusCharset::latin1;
    case CorpusKind::short_terms: return multi_byte(charset) && charset != CorpusCharset::utf8;
    case CorpusKind::lossy_label: return charset == CorpusCharset::gb2312;
    case CorpusKind::lookalikes:
      return charset == CorpusCharset::utf8 || charset == CorpusCharset::windows_1252 ||
             charset == CorpusCharset::latin1 || charset == CorpusCharset::cp949 ||
             charset == CorpusCharset::shift_jis || charset == CorpusCharset::big5 ||
             charset == CorpusCharset::latin2 || charset == CorpusCharset::windows_1250 ||
             charset == CorpusCharset::latin9;
  }
  return false;
}

bool damage_applies(CorpusCharset charset, CorpusKind kind, CorpusDamage damage) {
  if (!kind_applies(charset, kind)) return false;
  switch (damage) {
    case CorpusDamage::stray_byte: return multi_byte(charset);
    case CorpusDamage::lead_before_bracket:
      // Where "]" completes the lead byte, only the split byte by byte keeps the record's
      // structure: its texts must not need the charset's own split.
      return multi_byte(charset) && kind != CorpusKind::delimiter_trail && kind != CorpusKind::bracket_trail;
    case CorpusDamage::root_without_semicolon:
      // The root's texts go with its ";": the kinds whose texts stand in the comments.
      return kind != CorpusKind::names_only && kind != CorpusKind::short_terms && kind != CorpusKind::utf8_shaped_words;
    default: return true;
  }
}

std::optional<CorpusCase> make_corpus_case(CorpusCharset charset, CorpusKind kind, CorpusChoices& choices,
                                           CorpusDamage damage) {
  if (!damage_applies(charset, kind, damage)) return std::nullopt;
  return RecordWriter(charset, kind, choices, damage).write();
}

CorpusCase any_corpus_case(CorpusChoices& choices, bool damaged) {
  const auto charset = static_cast<CorpusCharset>(choices.below(kCorpusCharsets));
  std::vector<CorpusKind> kinds;
  for (std::size_t k = 0; k < kCorpusKinds; ++k)
    if (kind_applies(charset, static_cast<CorpusKind>(k))) kinds.push_back(static_cast<CorpusKind>(k));
  const CorpusKind kind = kinds[choices.below(kinds.size())];
  CorpusDamage damage = CorpusDamage::none;
  if (damaged) {
    std::vector<CorpusDamage> damages;
    for (std::size_t d = 1; d < kCorpusDamages; ++d)
      if (damage_applies(charset, kind, static_cast<CorpusDamage>(d))) damages.push_back(static_cast<CorpusDamage>(d));
    damage = damages[choices.below(damages.size())];
  }
  return RecordWriter(charset, kind, choices, damage).write();
}

CorpusReading read_sgf_utf8(std::string_view utf8) {
  CorpusReading reading;
  reading.decoded = true;
  const std::optional<SgfTree> tree = sgf_open_tree(utf8);
  if (!tree) {
    reading.moves = "(no game tree)";
    return reading;
  }
  int node_number = 0;
  const std::function<void(std::int32_t)> walk = [&](std::int32_t b) {
    const SgfBranch& branch = tree->sgf_branches[static_cast<std::size_t>(b)];
    reading.moves += '(';
    reading.properties += '(';
    for (const std::int32_t n : branch.nodes) {
      ++node_number;
      reading.moves += ';';
      reading.properties += ';';
      for (const SgfProperty& p : sgf_node_properties(tree->node_texts[static_cast<std::size_t>(n)])) {
        reading.properties += p.name + std::to_string(p.values.size());
        if (move_property(p.name)) {
          reading.moves += p.name;
          for (const std::string& v : p.values) {
            reading.moves += "[" + v + "]";
            reading.move_values.push_back({node_number, p.name, v});
          }
        } else if (text_property(p.name)) {
          for (const std::string& v : p.values) reading.texts.push_back({node_number, p.name, v});
        }
      }
    }
    for (const std::int32_t child : branch.children) walk(child);
    reading.moves += ')';
    reading.properties += ')';
  };
  for (const std::int32_t top : tree->sgf_branches[0].children) walk(top);
  return reading;
}

CorpusReading read_sgf_file(std::string_view bytes) {
  SgfTextReading how;
  const std::optional<std::string> text = decode_sgf_text(bytes, &how);
  if (!text) return {};
  CorpusReading reading = read_sgf_utf8(*text);
  reading.how = std::move(how);
  return reading;
}

namespace {

// The texts the judge holds against the truth: the first game's (a collection), without the
// value a bracket went into.
std::vector<CorpusText> judged_texts(const CorpusCase& c, std::vector<CorpusText> texts) {
  std::erase_if(texts, [&](const CorpusText& t) {
    return (c.judged_nodes > 0 && t.node > c.judged_nodes) ||
           (t.node == c.damaged_node && t.name == c.damaged_property);
  });
  return texts;
}

// Whether the file holds its whole CA[] (a cut file may end before it).
bool declares(const CorpusFile& file) {
  return !file.declared.empty() && file.bytes.find("CA[" + file.declared + "]") != std::string::npos;
}

}  // namespace

CorpusVerdict judge_corpus_file(const CorpusCase& c, const CorpusFile& file) {
  const CorpusReading reading = read_sgf_file(file.bytes);
  CorpusVerdict verdict;
  // A wrong label that fits is kept, and its reading is the truth; a Latin label that another
  // charset surely proves wrong is read as though the file had none.
  const bool wrong = file.ca_case == CaCase::wrong;
  const bool weighed = wrong && (file.latin_label_over_runs || file.utf8_under_legacy_label);
  verdict.label_reading = wrong && !weighed && file.label_texts.has_value();
  const std::vector<CorpusText> written =
      judged_texts(c, verdict.label_reading ? *file.label_texts : file.cut ? file.kept_texts : c.texts);
  const std::vector<CorpusText> read = judged_texts(c, reading.texts);
  if (file.cut) {
    // The values that ended before the cut, and at most the value left open at the end.
    verdict.moves_right = reading.decoded && reading.move_values == file.kept_moves;
    verdict.texts_right = reading.decoded && read.size() >= written.size() && read.size() <= written.size() + 1 &&
                          std::equal(written.begin(), written.end(), read.begin());
  } else {
    verdict.moves_right = reading.decoded && reading.moves == c.moves;
    verdict.texts_right = reading.decoded && read == written;
  }
  const bool right_ca = file.ca_case == CaCase::right && declares(file);
  const bool broken_structure = c.damage == CorpusDamage::lead_before_bracket && bracket_completes_lead(c.charset);
  // The characters above ASCII of the texts written: letters, signs and stray bytes (U+FFFD).
  std::size_t letters = 0;
  std::size_t signs = 0;
  for (const CorpusText& t : c.texts)
    for (const char32_t k : utf8_characters(t.value))
      if (k >= 0x80 && k != 0xFFFD) ++(u_isalpha(static_cast<UChar32>(k)) ? letters : signs);
  // English whose only bytes above ASCII are stray ones holds no text of its charset:
  // without CA[] nothing tells the charset, and Latin-1 reads a stray byte as a sign or a
  // letter ("probablº y") where a double-byte charset shows it as U+FFFD.
  const bool only_stray_text =
      file.ca_case == CaCase::none && c.damage == CorpusDamage::stray_byte && letters + signs == 0;
  // A right Latin label over text whose characters above ASCII are signs alone ("»«»«")
  // holds no word of its alphabet: the rule lets it give way where another charset reads
  // every such byte as its common set (GB18030's 猾猾), so it is promised neither kept nor
  // read.
  const bool latin_signs_only = right_ca && latin_label(file.declared) && signs > 0 && letters == 0 &&
                                latin_proof(file.bytes) != LatinProof::none;
  verdict.right_ca = right_ca;
  verdict.counted = reading.how.replaced + reading.how.misread + reading.how.dropped;
  verdict.clean_with_line = c.damage == CorpusDamage::none && c.charset != CorpusCharset::utf8_stray &&
                            file.ca_case != CaCase::wrong && verdict.moves_right && verdict.texts_right &&
                            verdict.counted > 0;
  verdict.text_promised = verdict.label_reading ||
                          (!(wrong && file.wrong_ca_fits && !weighed) && !broken_structure && !only_stray_text &&
                           !latin_signs_only &&
                          (chinese_charset(c.charset) || right_ca || (wrong && file.utf8_under_legacy_label) ||
                           // Latin names with accented initials are promised without CA[]; a
                           // wrong CA[] whose decoders read them (GBK does) is taken.
                           (c.kind == CorpusKind::accented_initials && file.ca_case != CaCase::wrong)));
  // The line tells how the first game with text above ASCII was read: a record of ASCII
  // alone, with a second game after it, reads as it stands whatever its CA[] says.
  const bool ascii_record = c.damage == CorpusDamage::collection && file.first_game_size > 0 &&
                            std::all_of(file.bytes.begin(), file.bytes.begin() + static_cast<std::ptrdiff_t>(file.first_game_size),
                                        [](char b) { return static_cast<unsigned char>(b) < 0x80; });
  if (right_ca && !broken_structure && reading.decoded && !ascii_record && !latin_signs_only) {
    verdict.ca_kept = reading.how.reason == SgfCharsetReason::declared;
    verdict.said_does_not_fit = reading.how.reason == SgfCharsetReason::does_not_fit;
  }
  if (verdict.label_reading) verdict.label_kept = reading.decoded && reading.how.reason == SgfCharsetReason::declared;
  if (c.damage == CorpusDamage::collection && file.first_game_size > 0) {
    const CorpusReading alone = read_sgf_file(std::string_view(file.bytes).substr(0, file.first_game_size));
    verdict.first_game_as_alone = alone.decoded && reading.decoded && judged_texts(c, alone.texts) == read;
  }
  if (!reading.decoded) verdict.difference = "the file was not decoded";
  else if (!verdict.moves_right && file.cut) verdict.difference = "moves: " + texts_difference(file.kept_moves, reading.move_values);
  else if (!verdict.moves_right) verdict.difference = moves_difference(c.moves, reading.moves);
  else if (!verdict.texts_right) verdict.difference = texts_difference(written, read);
  else if (!verdict.ca_kept || !verdict.label_kept)
    verdict.difference = "CA[" + file.declared + "] read as " + reading.how.charset +
                         (verdict.said_does_not_fit ? ", said not to fit" : ", not by its CA");
  else if (!verdict.first_game_as_alone) verdict.difference = "the first game reads otherwise than alone";
  return verdict;
}

std::string_view length_bucket(std::size_t characters) { return kBuckets[bucket_index(characters)]; }

CorpusCase make_ascii_case(CorpusChoices& choices) {
  RecordWriter writer(CorpusCharset::utf8, CorpusKind::short_comments, choices, CorpusDamage::none);
  writer.english_only();
  return writer.write();
}

// ---- One stray byte ----

std::vector<std::size_t> stray_byte_positions(const CorpusFile& file) {
  std::vector<std::size_t> positions;
  for (const CorpusSpan& span : file.spans) {
    if (span.text >= 0)
      for (std::size_t at = span.begin; at <= span.end; ++at) positions.push_back(at);
    positions.push_back(span.end + 1);
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

char stray_byte_at(std::size_t n) {
  // 0x80..0xFF in a stride that visits every byte, so that neighbouring positions get bytes
  // of different sorts (C1 bytes, lead bytes, bytes that start nothing).
  return static_cast<char>(0x80 + (n * 37) % 128);
}

namespace {

bool c1_control(char32_t c) { return c >= 0x80 && c <= 0x9F; }

// The characters of `written` that `read` loses or shows otherwise (those between the longest
// run read as written from the start and the longest from the end), and how many stand
// instead.
struct TextDamage {
  std::size_t lost = 0;
  std::size_t instead = 0;
};
TextDamage text_damage(const std::string& written, const std::string& read) {
  const std::u32string w = utf8_characters(written);
  const std::u32string r = utf8_characters(read);
  std::size_t prefix = 0;
  while (prefix < w.size() && prefix < r.size() && w[prefix] == r[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < w.size() - prefix && suffix < r.size() - prefix && w[w.size() - 1 - suffix] == r[r.size() - 1 - suffix])
    ++suffix;
  return {w.size() - prefix - suffix, r.size() - prefix - suffix};
}

// Whether `read` is `written` but for at most two characters beside the damage, with at most
// three standing instead.
bool right_but_beside_damage(const TextDamage& damage) { return damage.lost <= 2 && damage.instead <= 3; }

bool shows_new_c1_control(const std::string& written, const std::string& read) {
  const std::u32string w = utf8_characters(written);
  for (const char32_t c : utf8_characters(read))
    if (c1_control(c) && w.find(c) == std::u32string::npos) return true;
  return false;
}

}  // namespace

StrayByteVerdict judge_stray_byte(const CorpusCase& c, const CorpusFile& file, std::size_t at, char byte) {
  std::string bytes = file.bytes;
  bytes.insert(at, 1, byte);
  int damaged = -1;
  for (const CorpusSpan& span : file.spans)
    if (span.text >= 0 && span.begin <= at && at <= span.end) damaged = span.text;
  const CorpusReading reading = read_sgf_file(bytes);
  StrayByteVerdict verdict;
  verdict.charset = reading.how.charset;
  verdict.counted = reading.how.replaced + reading.how.misread + reading.how.dropped;
  if (file.ca_case == CaCase::right && declares(file))
    verdict.label_kept = reading.decoded && reading.how.reason == SgfCharsetReason::declared;
  char where[96];
  std::snprintf(where, sizeof where, "0x%02X at byte %zu: ", static_cast<unsigned>(static_cast<unsigned char>(byte)), at);
  verdict.moves_right = reading.decoded && reading.moves == c.moves;
  if (!verdict.moves_right) {
    verdict.difference = where + (reading.decoded ? moves_difference(c.moves, reading.moves) : std::string("not decoded"));
    return verdict;
  }
  if (reading.texts.size() != c.texts.size()) {
    verdict.difference = where + texts_difference(c.texts, reading.texts);
    return verdict;
  }
  verdict.text_right = true;
  std::string damaged_text;  // the first text value that lost characters, described
  for (std::size_t k = 0; k < c.texts.size(); ++k) {
    const CorpusText& w = c.texts[k];
    const CorpusText& r = reading.texts[k];
    const bool same_place = w.node == r.node && w.name == r.name;
    const TextDamage damage = text_damage(w.value, r.value);
    verdict.lost += damage.lost;
    if (damage.lost > 0 && damaged_text.empty())
      damaged_text = std::string(where) + "node " + std::to_string(w.node) + " " + w.name + ": " +
                     texts_apart(w.value, r.value) + " (" + reading.how.charset + ")";
    verdict.c1_control = verdict.c1_control || shows_new_c1_control(w.value, r.value);
    const bool right = same_place && !verdict.c1_control &&
                       (static_cast<int>(k) == damaged ? right_but_beside_damage(damage) : w == r);
    if (!right && verdict.text_right)
      verdict.difference = std::string(where) + "node " + std::to_string(w.node) + " " + w.name + ": " +
                           texts_apart(w.value, r.value) + " (" + reading.how.charset + ")";
    verdict.text_right = verdict.text_right && right;
  }
  if (verdict.difference.empty() && !verdict.label_kept)
    verdict.difference = std::string(where) + "CA[" + file.declared + "] read as " + reading.how.charset;
  if (verdict.difference.empty()) verdict.difference = damaged_text;
  return verdict;
}

void StrayByteTally::judge(const CorpusCase& c, const CorpusFile& file, const std::vector<std::size_t>& at,
                           std::initializer_list<char> bytes) {
  const std::string undamaged = read_sgf_file(file.bytes).how.charset;
  for (const std::size_t position : at)
    for (const char byte : bytes) add(c, file, judge_stray_byte(c, file, position, byte), undamaged);
  ++files;
}

void StrayByteTally::add(const CorpusCase& c, const CorpusFile& file, const StrayByteVerdict& verdict,
                         const std::string& undamaged) {
  ++positions;
  right += verdict.moves_right && verdict.text_right;
  const std::string which = std::string(corpus_charset_name(c.charset)) +
                            (file.declared.empty() ? ", no CA" : ", CA[" + file.declared + "]") + ": ";
  const auto keep = [&](std::string& kept, const std::string& what) {
    if (std::count(kept.begin(), kept.end(), '\n') < 4) kept += "  " + which + replaced(what, "\n", "⏎") + "\n";
  };
  if (!verdict.moves_right) ++moves_lost, keep(examples.moves_lost, verdict.difference);
  c1_controls += verdict.c1_control;
  if (!verdict.text_right) keep(examples.wrong, verdict.difference);
  if (!verdict.label_kept) ++label_dropped, keep(examples.label_dropped, verdict.difference);
  if (file.declared.empty() && verdict.charset != undamaged)
    ++charset_moved, keep(examples.charset_moved, "read as " + verdict.charset + ", undamaged as " + undamaged + "; " +
                                                      verdict.difference);
  if (verdict.counted < verdict.lost) {
    ++undercounted;
    // Examples only of the files where the line counts some damage, but too little.
    if (verdict.counted == 0) ++unseen;
    else keep(examples.undercounted, std::to_string(verdict.lost) + " lost, " + std::to_string(verdict.counted) +
                                         " counted; " + verdict.difference);
  }
}

CorpusFile relabelled(const CorpusFile& file, std::string_view declared) {
  CorpusFile out = file;
  const std::string from = "CA[" + file.declared + "]";
  const std::size_t at = file.bytes.find(from);
  if (file.declared.empty() || at == std::string::npos) throw std::logic_error("a corpus file without its CA[] relabelled");
  const std::string to = "CA[" + std::string(declared) + "]";
  out.bytes.replace(at, from.size(), to);
  out.declared = declared;
  const auto moved = [&](std::size_t place) { return place > at ? place + to.size() - from.size() : place; };
  for (CorpusSpan& span : out.spans) {
    span.begin = moved(span.begin);
    span.end = moved(span.end);
  }
  out.first_game_size = file.first_game_size > 0 ? moved(file.first_game_size) : 0;
  return out;
}

std::vector<std::size_t> before_ascii_second_bytes(const CorpusCase& c, const CorpusFile& file) {
  std::vector<std::size_t> positions;
  for (const CorpusSpan& span : file.spans) {
    if (span.text < 0) continue;
    // The value's bytes read as the encoder writes them, character by character.
    const std::string value = decode(c.decoder.c_str(), file.bytes.substr(span.begin, span.end - span.begin)).value_or("");
    std::size_t at = span.begin;
    for (std::size_t k = 0; k < value.size();) {
      std::size_t length = 1;
      while (k + length < value.size() && (static_cast<unsigned char>(value[k + length]) & 0xC0) == 0x80) ++length;
      const std::size_t bytes = encode(c.decoder.c_str(), value.substr(k, length)).value_or(std::string(1, ' ')).size();
      if (bytes == 2 && at + 1 < file.bytes.size() && static_cast<unsigned char>(file.bytes[at + 1]) < 0x80)
        positions.push_back(at);
      at += bytes;
      k += length;
    }
  }
  return positions;
}

// ---- Collections ----

namespace {

// A charset for a later game, none of those the collection holds: one choice among those
// left, so that the choice ends whatever the choices give (a fuzzer's bytes run out).
CorpusCharset other_charset(const CorpusCollection& collection, CorpusChoices& choices) {
  static constexpr CorpusCharset kLater[] = {
      CorpusCharset::gb2312,    CorpusCharset::gbk,    CorpusCharset::gb18030,      CorpusCharset::big5,
      CorpusCharset::shift_jis, CorpusCharset::euc_jp, CorpusCharset::euc_kr,       CorpusCharset::cp949,
      CorpusCharset::windows_1252, CorpusCharset::latin1, CorpusCharset::utf8};
  std::vector<CorpusCharset> left;
  for (const CorpusCharset charset : kLater)
    if (std::none_of(collection.games.begin(), collection.games.end(),
                     [&](const CorpusGame& g) { return !g.ascii && g.charset == charset; }))
      left.push_back(charset);
  return left[choices.below(left.size())];
}

bool holds_cjk_utf8(std::string_view utf8) {
  for (const char b : utf8)
    if ((static_cast<unsigned char>(b) & 0xF0) == 0xE0) return true;
  return false;
}

CorpusGame game_of(const CorpusCase& c, const CorpusFile& file, bool ascii) {
  return {c.charset, ascii, file.declared, c.moves, c.texts, file.bytes};
}

}  // namespace

CorpusCollection make_corpus_collection(CorpusChoices& choices) {
  CorpusCollection collection;
  // The first game: ASCII, with no CA[], or a CA[] of any charset (the label of a game after
  // it with none of its own).
  const CorpusCase first = make_ascii_case(choices);
  const std::size_t first_file = choices.below(3);
  collection.games.push_back(game_of(first, first.files[first_file], true));
  std::string label = collection.games.front().declared;  // the CA[] a game without one takes
  const std::size_t games = choices.between(2, 4);
  while (collection.games.size() < games) {
    const CorpusCharset charset = other_charset(collection, choices);
    static constexpr CorpusKind kKinds[] = {CorpusKind::names_only,      CorpusKind::short_comments,
                                            CorpusKind::long_commentary, CorpusKind::english_with_cjk_name,
                                            CorpusKind::delimiter_trail, CorpusKind::lookalikes};
    std::vector<CorpusKind> kinds;
    for (const CorpusKind kind : kKinds)
      if (kind_applies(charset, kind)) kinds.push_back(kind);
    const std::optional<CorpusCase> c = make_corpus_case(charset, kinds[choices.below(kinds.size())], choices);
    // Without CA[] only where the text reads so whatever the charset rule weighs (the
    // program's own GB18030, or UTF-8 holding CJK characters of three bytes) and no game
    // before it declares a label it would take.
    const bool bare = (chinese_charset(charset) || (charset == CorpusCharset::utf8 && holds_cjk_utf8(c->utf8))) &&
                      choices.chance(50) && label.empty();
    collection.games.push_back(game_of(*c, c->files[static_cast<std::size_t>(bare ? CaCase::none : CaCase::right)], false));
    if (!bare) label = collection.games.back().declared;
  }
  for (const CorpusGame& game : collection.games) collection.bytes += game.bytes;
  return collection;
}

CorpusCollection make_first_label_collection(CorpusCharset charset, CorpusChoices& choices) {
  static constexpr CorpusKind kKinds[] = {CorpusKind::names_only, CorpusKind::short_comments, CorpusKind::long_commentary};
  CorpusCollection collection;
  const std::size_t games = choices.between(2, 4);
  while (collection.games.size() < games) {
    const CorpusCase c = *make_corpus_case(charset, kKinds[choices.below(std::size(kKinds))], choices);
    const CaCase ca = collection.games.empty() ? CaCase::right : CaCase::none;
    collection.games.push_back(game_of(c, c.files[static_cast<std::size_t>(ca)], false));
  }
  for (const CorpusGame& game : collection.games) collection.bytes += game.bytes;
  return collection;
}

std::vector<std::string> split_game_trees(std::string_view utf8) {
  std::vector<std::string> games;
  std::size_t depth = 0;
  std::size_t start = 0;
  bool in_value = false;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const char c = utf8[at];
    if (in_value) {
      if (c == '\\') ++at;
      else if (c == ']') in_value = false;
      continue;
    }
    if (c == '[' && depth > 0) {
      in_value = true;
    } else if (c == '(') {
      if (depth++ == 0) start = at;
    } else if (c == ')' && depth > 0 && --depth == 0) {
      games.emplace_back(utf8.substr(start, at + 1 - start));
    }
  }
  if (depth > 0) games.emplace_back(utf8.substr(start));
  return games;
}

CollectionVerdict judge_collection_text(const CorpusCollection& collection, std::string_view utf8) {
  CollectionVerdict verdict;
  verdict.games = collection.games.size();
  const std::vector<std::string> read = split_game_trees(utf8);
  for (std::size_t g = 0; g < collection.games.size(); ++g) {
    const CorpusGame& game = collection.games[g];
    const std::string label = "game " + std::to_string(g + 1) + " (" + std::string(corpus_charset_name(game.charset)) +
                              (game.ascii ? ", ASCII" : "") + (game.declared.empty() ? ", no CA" : ", CA[" + game.declared + "]") +
                              "): ";
    if (g >= read.size()) {
      ++verdict.games_moves_lost;
      if (verdict.difference.empty())
        verdict.difference = label + "not found: " + std::to_string(read.size()) + " game trees read of " +
                             std::to_string(collection.games.size());
      continue;
    }
    const CorpusReading reading = read_sgf_utf8(read[g]);
    const bool moves_right = reading.moves == game.moves;
    const bool texts_right = reading.texts == game.texts;
    verdict.games_moves_lost += !moves_right;
    verdict.games_right += moves_right && texts_right;
    if (verdict.difference.empty() && !moves_right) verdict.difference = label + moves_difference(game.moves, reading.moves);
    else if (verdict.difference.empty() && !texts_right) verdict.difference = label + texts_difference(game.texts, reading.texts);
  }
  return verdict;
}

CollectionVerdict judge_corpus_collection(const CorpusCollection& collection, SgfTextReading* how) {
  const std::optional<std::string> text = decode_sgf_text(collection.bytes, how);
  if (!text) {
    CollectionVerdict verdict;
    verdict.games = verdict.games_moves_lost = collection.games.size();
    verdict.difference = "the file was not decoded";
    return verdict;
  }
  return judge_collection_text(collection, *text);
}

std::string describe_corpus_failure(const CorpusCase& c, const CorpusFile& file, const CorpusVerdict& verdict,
                                    std::string_view label) {
  std::string out = "[" + std::string(corpus_charset_name(c.charset)) + ", " + std::string(ca_case_name(file.ca_case));
  if (!file.declared.empty()) out += " CA[" + file.declared + "]" + (file.wrong_ca_fits ? " (fits)" : "");
  out += ", " + std::string(corpus_kind_name(c.kind));
  if (!label.empty()) out += ", " + std::string(label);
  return out + "] " + verdict.difference + "\n    UTF-8: " + shortened(c.utf8, 600);
}

void CorpusTally::add(const CorpusCase& c, const CorpusFile& file, const CorpusVerdict& verdict, std::string_view label) {
  ++files_;
  const bool chinese = chinese_charset(c.charset);
  if (chinese) ++chinese_files_;
  const std::size_t charset = static_cast<std::size_t>(c.charset);
  Row& row = rows_[std::make_tuple(charset, ca_row(file), bucket_index(c.text_characters))];
  ++row.files;
  row.text_right += verdict.texts_right;
  const std::string shape = shape_of(c, file);
  ShapeRow& shape_row = shapes_[{shape, ca_row(file)}];
  ++shape_row.files;
  shape_row.text_right += verdict.texts_right;
  std::string where = std::string(info(c.charset).name) + ", " + kCaRows[ca_row(file)];
  if (c.damage != CorpusDamage::none || c.kind > CorpusKind::delimiter_trail) where += ", " + shape;
  const auto keep = [&](std::size_t sort, const std::string& title) {
    std::vector<std::string>& kept = examples_[{sort, title}];
    if (kept.size() < examples_kept_) kept.push_back(describe_corpus_failure(c, file, verdict, label));
  };
  if (!verdict.moves_right) {
    ++moves_lost_;
    ++row.moves_lost;
    ++shape_row.moves_lost;
    keep(0 * kCorpusCharsets + charset, "Moves lost, " + where);
  }
  right_ca_files_ += verdict.right_ca;
  if (verdict.label_reading) {
    ++label_files_;
    if (!verdict.texts_right || !verdict.label_kept) {
      ++label_misread_;
      keep(6 * kCorpusCharsets + charset, "A wrong CA that fits not kept or misread, " + where);
    }
  }
  if (!verdict.ca_kept || verdict.said_does_not_fit) {
    ca_not_kept_ += !verdict.ca_kept;
    said_does_not_fit_ += verdict.said_does_not_fit;
    ++shape_row.ca_not_kept;
    keep(4 * kCorpusCharsets + charset, "Right CA not kept, " + where);
  }
  const bool undamaged = c.damage == CorpusDamage::none;
  if (verdict.clean_with_line) {
    ++clean_with_line_;
    keep(7 * kCorpusCharsets + charset, "A clean file with a line, " + where);
  }
  if (c.kind == CorpusKind::short_terms && file.ca_case != CaCase::wrong && undamaged) {
    auto& [files, right] = short_terms_[std::make_tuple(charset, ca_row(file), c.text_characters)];
    ++files;
    right += verdict.texts_right;
  }
  const bool wrong_fits = file.ca_case == CaCase::wrong && file.wrong_ca_fits;
  if (c.kind == CorpusKind::accented_initials && file.ca_case != CaCase::wrong && undamaged) {
    ++latin_initials_files_;
    latin_initials_wrong_ += !verdict.texts_right;
  }
  if (c.damage == CorpusDamage::collection && !wrong_fits) {
    ++collections_;
    const bool wrong = !verdict.first_game_as_alone || (verdict.text_promised && !verdict.texts_right);
    collection_first_wrong_ += wrong;
    if (wrong) keep(5 * kCorpusCharsets + charset, "First game of a collection misread, " + where);
  }
  if (verdict.text_promised) {
    ++shape_row.promised;
    if (!verdict.texts_right) {
      ++promised_misread_;
      ++shape_row.promised_wrong;
      const bool chinese_text = chinese && !verdict.label_reading;
      if (chinese_text) ++chinese_misread_;
      keep((chinese_text ? 1 : 3) * kCorpusCharsets + charset,
           (chinese_text ? "Chinese text misread, " : "Promised text misread, ") + where);
    }
    if (chinese) return;
  }
  ++other_files_;
  other_right_ += verdict.texts_right;
  if (!verdict.texts_right && verdict.moves_right && !verdict.text_promised)
    keep(2 * kCorpusCharsets + charset, "Text misread, " + std::string(info(c.charset).name));
}

double CorpusTally::other_text_right_share() const {
  return other_files_ == 0 ? 1.0 : static_cast<double>(other_right_) / static_cast<double>(other_files_);
}

std::string CorpusTally::table() const {
  std::string out = "charset        CA case          text chars    files  moves lost  text right\n";
  const auto column = [](std::string text, std::size_t width) {
    text.resize(std::max(width, text.size()), ' ');
    return text;
  };
  for (const auto& [key, row] : rows_) {
    const auto [charset, ca, bucket] = key;
    const double right = 100.0 * static_cast<double>(row.text_right) / static_cast<double>(row.files);
    char figures[64];
    std::snprintf(figures, sizeof figures, "%8zu  %10zu  %9.1f%%", row.files, row.moves_lost, right);
    out += column(std::string(info(static_cast<CorpusCharset>(charset)).name), 15) + column(kCaRows[ca], 17) +
           column(kBuckets[bucket], 10) + figures + "\n";
  }
  return out;
}

double CorpusTally::short_terms_right_share() const {
  std::size_t files = 0;
  std::size_t right = 0;
  for (const auto& [key, figures] : short_terms_) {
    const auto charset = static_cast<CorpusCharset>(std::get<0>(key));
    // Kanji-only EUC-JP stands on the very codes of GB2312's common hanzi, and a Chinese
    // record never gives way to another reading of them: the table shows it, the share
    // counts the charsets whose short texts read as GB18030 show odd characters.
    if ((charset != CorpusCharset::big5 && charset != CorpusCharset::shift_jis) ||
        std::get<1>(key) != static_cast<std::size_t>(CaCase::none))
      continue;
    files += figures.first;
    right += figures.second;
  }
  return files == 0 ? 1.0 : static_cast<double>(right) / static_cast<double>(files);
}

namespace {
std::string padded(std::string text, std::size_t width) {
  std::size_t shown = 0;  // characters, as a terminal shows them
  for (const char c : text) shown += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  if (shown < width) text.append(width - shown, ' ');
  return text;
}
}  // namespace

std::string CorpusTally::shape_table() const {
  std::string out = "shape                               CA case             files  moves lost  promised  misread  text right  CA not kept\n";
  for (const auto& [key, row] : shapes_) {
    const double right = 100.0 * static_cast<double>(row.text_right) / static_cast<double>(row.files);
    char figures[96];
    std::snprintf(figures, sizeof figures, "%8zu  %10zu  %8zu  %7zu  %9.1f%%  %11zu", row.files, row.moves_lost,
                  row.promised, row.promised_wrong, right, row.ca_not_kept);
    out += padded(key.first, 36) + padded(kCaRows[key.second], 17) + figures + "\n";
  }
  return out;
}

std::string CorpusTally::short_terms_table() const {
  std::string out = "charset        CA case          characters    files  text right\n";
  for (const auto& [key, figures] : short_terms_) {
    const auto [charset, ca, characters] = key;
    char line[64];
    std::snprintf(line, sizeof line, "%8zu  %9.1f%%", figures.first,
                  100.0 * static_cast<double>(figures.second) / static_cast<double>(figures.first));
    out += padded(std::string(info(static_cast<CorpusCharset>(charset)).name), 15) + padded(kCaRows[ca], 17) +
           padded(std::to_string(characters), 10) + line + "\n";
  }
  return out;
}

std::string CorpusTally::promises() const {
  char out[1024];
  std::snprintf(out, sizeof out,
                "moves lost: %zu (promise 0)\n"
                "Chinese text misread, with or without CA, up to one stray byte per hundred characters: %zu (promise 0)\n"
                "promised text misread in all (Chinese, any charset under its right CA, accented initials): %zu (promise 0)\n"
                "right CA not kept: %zu of %zu, of them said not to fit: %zu (promise 0 and 0: a rule, not a weight)\n"
                "wrong CA whose decoders read every byte, not kept or misread: %zu of %zu (promise 0)\n"
                "short Big5 and kanji-only Shift_JIS names and terms without CA right: %.1f%% (promise at least 90%%)\n"
                "Latin with accented initials misread: %zu of %zu (promise 0)\n"
                "first game of a collection misread or read otherwise than alone: %zu of %zu (promise 0)\n"
                "undamaged files read right whose line counts characters lost or misread: %zu (promise 0)\n",
                moves_lost_, chinese_misread_, promised_misread_, ca_not_kept_, right_ca_files_, said_does_not_fit_,
                label_misread_, label_files_,
                100.0 * short_terms_right_share(), latin_initials_wrong_, latin_initials_files_, collection_first_wrong_,
                collections_, clean_with_line_);
  return out;
}

std::string CorpusTally::summary() const {
  char line[256];
  std::snprintf(line, sizeof line,
                "%zu files (%zu of GB2312, GBK and GB18030): %zu with moves lost, %zu with Chinese text misread; "
                "the other files' text right in %.1f%%",
                files_, chinese_files_, moves_lost_, chinese_misread_, 100.0 * other_text_right_share());
  return line;
}

std::string CorpusTally::examples(bool with_other_text) const {
  std::string out;
  for (const auto& [key, items] : examples_) {
    if (!with_other_text && key.first / kCorpusCharsets == 2) continue;
    out += key.second + ":\n";
    for (const std::string& item : items) out += "  " + item + "\n";
  }
  return out;
}

}  // namespace orv::test
