#include "tests/support/sgf_charset_corpus.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "common/iconv_converter.h"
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

const char* const kWrongForChinese[] = {"Big5", "Shift_JIS", "ISO-8859-1", "windows-1252", "EUC-KR", "UTF-8"};
const char* const kWrongForBig5[] = {"EUC-KR", "GB2312", "Shift_JIS", "ISO-8859-1"};
const char* const kWrongForShiftJis[] = {"EUC-KR", "UTF-8", "Big5", "GBK", "ISO-8859-1"};
const char* const kWrongForEucJp[] = {"Shift_JIS", "GB2312", "windows-1252"};
const char* const kWrongForKorean[] = {"Big5", "Shift_JIS", "GB2312", "ISO-8859-1"};
const char* const kWrongForLatin[] = {"GB2312", "GBK", "Big5", "Shift_JIS", "EUC-KR", "UTF-8"};
const char* const kWrongForCyrillic[] = {"GBK", "Big5", "Shift_JIS", "EUC-KR", "GB2312"};
const char* const kWrongForUtf8[] = {"GB2312", "Shift_JIS", "ISO-8859-1", "Big5"};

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

// Text the charset writes and reads back as the same characters.
bool writable(CorpusCharset charset, std::string_view utf8) {
  if (charset == CorpusCharset::utf8_stray) return true;
  const char* encoder = info(charset).encoder;
  const std::optional<std::string> bytes = encode(encoder, utf8);
  return bytes && decode(encoder, *bytes) == utf8;
}

// The charset a declared CA[] names, as iconv reads it, for the question whether a wrong
// declaration still fits the bytes. The GB names read as GB18030, the Korean ones as code
// page 949, Latin-1 and Windows-1252 as bytes that are all letters.
const char* declared_decoder(std::string_view declared) {
  std::string name;
  for (const char c : declared)
    if (c != '-' && c != '_') name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name == "GB2312" || name == "GBK" || name == "CP936" || name == "GB18030") return "GB18030";
  if (name == "BIG5") return "CP950";
  if (name == "SHIFTJIS" || name == "SJIS") return "CP932";
  if (name == "EUCJP") return "EUC-JP";
  if (name == "EUCKR" || name == "CP949" || name == "KSC56011987") return "CP949";
  if (name == "ISO88591" || name == "LATIN1" || name == "WINDOWS1252") return "LATIN1";
  if (name == "WINDOWS1251") return "CP1251";
  return "UTF-8";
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
  std::size_t ca_at = 2;
  std::size_t break_every = 0;  // nodes; 0 for one line
  std::string line_break = "\n";
};

void write_branch(const Branch& branch, const std::string& declared, const Layout& layout, bool& root,
                  std::size_t& written, std::string& out) {
  out += '(';
  for (const Node& node : branch.nodes) {
    if (layout.break_every > 0 && written > 0 && written % layout.break_every == 0) out += layout.line_break;
    ++written;
    out += ';';
    for (std::size_t k = 0; k <= node.properties.size(); ++k) {
      if (root && !declared.empty() && k == std::min(layout.ca_at, node.properties.size()))
        out += "CA[" + declared + "]";
      if (k == node.properties.size()) break;
      const Property& p = node.properties[k];
      out += p.name;
      for (const std::string& v : p.values) out += "[" + escaped(v) + "]";
    }
    root = false;
  }
  for (const Branch& child : branch.children) write_branch(child, declared, layout, root, written, out);
  out += ')';
}

std::string record_text(const Branch& game, const std::string& declared, const Layout& layout) {
  std::string out;
  bool root = true;
  std::size_t written = 0;
  write_branch(game, declared, layout, root, written, out);
  return out + layout.line_break;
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
        for (const std::string& v : p.values) c.moves += "[" + v + "]";
      } else if (text_property(p.name)) {
        for (const std::string& v : p.values)
          c.texts.push_back({node_number, p.name, replaced(v, corpus::kStrayMarker, "\xEF\xBF\xBD")});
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
  RecordWriter(CorpusCharset charset, CorpusKind kind, CorpusChoices& choices)
      : charset_(charset), kind_(kind), choices_(choices), language_(info(charset).language) {
    // UTF-8 writes every language; the English records name a CJK player, so that the file
    // holds UTF-8 text beside its stray byte.
    if (charset == CorpusCharset::utf8_stray) {
      static const Language kAny[] = {Language::simplified, Language::traditional, Language::japanese,
                                      Language::korean,     Language::latin,       Language::russian};
      language_ = kAny[choices.below(kind == CorpusKind::english_with_cjk_name ? 4 : std::size(kAny))];
    }
  }

  CorpusCase write();

 private:
  // A text made by `make` that the charset writes; tried a few times, then an ASCII stand-in.
  template <class Make>
  std::string text(Make make) {
    for (int tries = 0; tries < 12; ++tries) {
      std::string t = make();
      if (!t.empty() && writable(charset_, t)) return t;
    }
    return "Go";
  }

  Language text_language() {
    // GBK and GB18030 files also carry traditional characters (王立誠).
    const bool wide_chinese = charset_ == CorpusCharset::gbk || charset_ == CorpusCharset::gb18030;
    return wide_chinese && choices_.chance(15) ? Language::traditional : language_;
  }
  bool cjk() const { return language_ != Language::latin && language_ != Language::russian; }

  std::string name() {
    return text([&] { return corpus::player_name(text_language(), choices_); });
  }
  std::string paragraph(std::size_t sentences, Language language);
  std::string trail_word();
  std::string trail_sentence();
  std::string own_phrase_or(std::string text);

  void add(Node& node, const char* property, std::string value) {
    node.properties.push_back({property, {std::move(value)}});
  }
  std::vector<Node> line(std::size_t moves, bool black_first);
  void add_setup(Node& node, int percent_white);
  void root_properties(Node& root);
  void names_only(Node& root);
  void comment_moves(Branch& game, int percent, const std::function<std::string()>& comment);

  CorpusCharset charset_;
  CorpusKind kind_;
  CorpusChoices& choices_;
  Language language_;
  std::vector<bool> used_ = std::vector<bool>(361, false);
};

std::string RecordWriter::paragraph(std::size_t sentences, Language language) {
  const std::string between = choices_.chance(25) ? "\n" : (language == Language::latin || language == Language::russian ||
                                                            language == Language::english || language == Language::korean)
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
  return own.empty() || !writable(charset_, own) ? text : own;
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
        if (utf8_characters(*c).size() == 1 && encode(encoder, *c) == bytes) trail.characters.push_back(*c);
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
std::string RecordWriter::trail_sentence() {
  const Language language = language_;
  const std::string start = corpus::clause_start(language, choices_);
  const std::string word = trail_word();
  const std::string end = corpus::clause_end(language, choices_);
  const std::string stop = language == Language::japanese || choices_.chance(50) ? "。" : "！";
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

// PB, PW, EV and RE holding 2 to 10 characters of CJK text in all.
void RecordWriter::names_only(Node& root) {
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

CorpusCase RecordWriter::write() {
  Branch game;
  Node root{{{"GM", {"1"}}, {"FF", {"4"}}, {"SZ", {"19"}}}};
  const bool setup = choices_.chance(25);
  if (setup) add_setup(root, 30);

  // The main line, a variation now and then, and setup stones in a line's node.
  std::size_t moves = 0;
  switch (kind_) {
    case CorpusKind::names_only: moves = choices_.between(10, 250); break;
    case CorpusKind::short_comments: moves = choices_.between(8, 150); break;
    case CorpusKind::long_commentary: moves = choices_.between(20, 220); break;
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
      names_only(first);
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
                    [&] { return paragraph(choices_.between(3, sentences), text_language()); });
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
  }

  // The one stray Latin-1 byte of a UTF-8 file: a word added to one of its texts.
  corpus::StrayWord stray;
  if (charset_ == CorpusCharset::utf8_stray) {
    stray = corpus::stray_word(choices_);
    std::vector<std::string*> values;
    const std::function<void(Branch&)> collect = [&](Branch& branch) {
      for (Node& node : branch.nodes)
        for (Property& p : node.properties)
          if (text_property(p.name)) values.push_back(&p.values.front());
      for (Branch& child : branch.children) collect(child);
    };
    collect(game);
    if (values.empty()) add(game.nodes.front(), "C", stray.text);
    else *values[choices_.below(values.size())] += " " + stray.text;
  }

  Layout layout;
  layout.ca_at = choices_.chance(80) ? 2 : 99;
  if (choices_.chance(50)) layout.break_every = choices_.between(1, 20);
  layout.line_break = choices_.chance(30) ? "\r\n" : "\n";

  CorpusCase c;
  c.charset = charset_;
  c.kind = kind_;
  int node_number = 0;
  truth_of(game, node_number, c);
  for (const CorpusText& t : c.texts) c.text_characters += non_ascii_characters(t.value);
  c.utf8 = replaced(record_text(game, {}, layout), corpus::kStrayMarker, stray.letter);

  const CharsetInfo& about = info(charset_);
  for (const CaCase ca_case : {CaCase::none, CaCase::right, CaCase::wrong}) {
    CorpusFile& file = c.files[static_cast<std::size_t>(ca_case)];
    file.ca_case = ca_case;
    if (ca_case == CaCase::right) file.declared = about.right[choices_.below(about.right.size())];
    if (ca_case == CaCase::wrong) file.declared = about.wrong[choices_.below(about.wrong.size())];
    const std::string utf8 = record_text(game, file.declared, layout);
    if (charset_ == CorpusCharset::utf8_stray) {
      file.bytes = replaced(utf8, corpus::kStrayMarker, std::string(1, stray.byte));
    } else {
      std::optional<std::string> bytes = encode(about.encoder, utf8);
      if (!bytes) throw std::logic_error("a corpus record its charset cannot write: " + utf8);
      file.bytes = std::move(*bytes);
    }
    if (ca_case == CaCase::wrong) {
      const std::optional<std::string> read = decode(declared_decoder(file.declared), file.bytes);
      file.wrong_ca_fits = read && read_sgf_utf8(*read).moves == c.moves;
    }
  }
  return c;
}

// ---- Reports ----

std::string shortened(std::string_view utf8, std::size_t bytes) {
  if (utf8.size() <= bytes) return std::string(utf8);
  while (bytes > 0 && (static_cast<unsigned char>(utf8[bytes]) & 0xC0) == 0x80) --bytes;
  return std::string(utf8.substr(0, bytes)) + "…";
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

std::size_t ca_row(const CorpusFile& file) {
  if (file.ca_case != CaCase::wrong) return static_cast<std::size_t>(file.ca_case);
  return file.wrong_ca_fits ? 2 : 3;
}

}  // namespace

std::string_view corpus_charset_name(CorpusCharset charset) { return info(charset).name; }

std::string_view corpus_kind_name(CorpusKind kind) {
  static const char* const kNames[] = {"names only", "short comments", "long commentary", "English with a CJK name",
                                       "trail byte \\ or ]"};
  return kNames[static_cast<std::size_t>(kind)];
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
      return info(charset).language != Language::latin && info(charset).language != Language::russian;
    case CorpusKind::delimiter_trail:
      return charset == CorpusCharset::gbk || charset == CorpusCharset::gb18030 || charset == CorpusCharset::big5 ||
             charset == CorpusCharset::shift_jis;
  }
  return false;
}

std::optional<CorpusCase> make_corpus_case(CorpusCharset charset, CorpusKind kind, CorpusChoices& choices) {
  if (!kind_applies(charset, kind)) return std::nullopt;
  return RecordWriter(charset, kind, choices).write();
}

CorpusCase any_corpus_case(CorpusChoices& choices) {
  const auto charset = static_cast<CorpusCharset>(choices.below(kCorpusCharsets));
  std::vector<CorpusKind> kinds;
  for (std::size_t k = 0; k < kCorpusKinds; ++k)
    if (kind_applies(charset, static_cast<CorpusKind>(k))) kinds.push_back(static_cast<CorpusKind>(k));
  return RecordWriter(charset, kinds[choices.below(kinds.size())], choices).write();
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
    for (const std::int32_t n : branch.nodes) {
      ++node_number;
      reading.moves += ';';
      for (const SgfProperty& p : sgf_node_properties(tree->node_texts[static_cast<std::size_t>(n)])) {
        if (move_property(p.name)) {
          reading.moves += p.name;
          for (const std::string& v : p.values) reading.moves += "[" + v + "]";
        } else if (text_property(p.name)) {
          for (const std::string& v : p.values) reading.texts.push_back({node_number, p.name, v});
        }
      }
    }
    for (const std::int32_t child : branch.children) walk(child);
    reading.moves += ')';
  };
  for (const std::int32_t top : tree->sgf_branches[0].children) walk(top);
  return reading;
}

CorpusReading read_sgf_file(std::string_view bytes) {
  const std::optional<std::string> text = decode_sgf_text(bytes);
  if (!text) return {};
  return read_sgf_utf8(*text);
}

CorpusVerdict judge_corpus_file(const CorpusCase& c, const CorpusFile& file) {
  const CorpusReading reading = read_sgf_file(file.bytes);
  CorpusVerdict verdict;
  verdict.moves_right = reading.decoded && reading.moves == c.moves;
  verdict.texts_right = reading.decoded && reading.texts == c.texts;
  verdict.text_promised = chinese_charset(c.charset) && !(file.ca_case == CaCase::wrong && file.wrong_ca_fits);
  if (!reading.decoded) verdict.difference = "the file was not decoded";
  else if (!verdict.moves_right) verdict.difference = moves_difference(c.moves, reading.moves);
  else if (!verdict.texts_right) verdict.difference = texts_difference(c.texts, reading.texts);
  return verdict;
}

std::string_view length_bucket(std::size_t characters) { return kBuckets[bucket_index(characters)]; }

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
  if (chinese_charset(c.charset)) ++chinese_files_;
  const std::size_t charset = static_cast<std::size_t>(c.charset);
  Row& row = rows_[std::make_tuple(charset, ca_row(file), bucket_index(c.text_characters))];
  ++row.files;
  row.text_right += verdict.texts_right;
  const std::string where = std::string(info(c.charset).name) + ", " + kCaRows[ca_row(file)];
  const auto keep = [&](std::size_t sort, const std::string& title) {
    std::vector<std::string>& kept = examples_[{sort, title}];
    if (kept.size() < examples_kept_) kept.push_back(describe_corpus_failure(c, file, verdict, label));
  };
  if (!verdict.moves_right) {
    ++moves_lost_;
    ++row.moves_lost;
    keep(0 * kCorpusCharsets + charset, "Moves lost, " + where);
  }
  if (verdict.text_promised) {
    if (!verdict.texts_right) {
      ++chinese_misread_;
      keep(1 * kCorpusCharsets + charset, "Chinese text misread, " + where);
    }
    return;
  }
  ++other_files_;
  other_right_ += verdict.texts_right;
  if (!verdict.texts_right && verdict.moves_right)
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
    if (!with_other_text && key.first >= 2 * kCorpusCharsets) continue;
    out += key.second + ":\n";
    for (const std::string& item : items) out += "  " + item + "\n";
  }
  return out;
}

}  // namespace orv::test
