#pragma once
// SGF records whose truth is known, written in the charsets players' systems write, and the
// judge that reads a file as the program reads it and holds the reading against that truth.
//
// A case is written first in UTF-8 from its own moves (a main line, sometimes variations and
// setup stones) and texts (names, event, result, comments in the charset's own language),
// then encoded with iconv into its charset, and written three ways: without CA[], with its
// right CA[] and with a wrong one. The judge decodes the bytes with decode_sgf_text, parses
// them with sgf_open_tree and sgf_node_properties, and compares the moves (every node's
// B/W/AB/AW in tree order, with the tree's shape) and every text value with what was written:
// never with the decoder's own view of the bytes.
//
// The choices come from a seeded std::mt19937 (tests, benchmarks) or from a fuzzer's bytes;
// the same choices always give the same case.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace orv::test {

// The charsets a file is written in. The first three are the Chinese set, whose text must
// always come back.
enum class CorpusCharset : std::uint8_t {
  gb2312,
  gbk,
  gb18030,
  big5,
  shift_jis,
  euc_jp,
  euc_kr,
  cp949,
  windows_1252,
  latin1,
  windows_1251,
  utf8_stray,  // UTF-8 with one stray Latin-1 byte in a text
};
inline constexpr std::size_t kCorpusCharsets = 12;

enum class CorpusKind : std::uint8_t {
  names_only,       // PB/PW/EV/RE: 2 to 10 characters of CJK text in all (short words elsewhere)
  short_comments,   // comments of a few characters ending in 。！？ ("白冲。", "好手！")
  long_commentary,  // comments of several sentences, hundreds of characters
  english_with_cjk_name,  // English names and comments, one player's name in CJK
  delimiter_trail,  // characters whose second byte is "\" or "]" right before "]", "(", ")", ";" and blanks
};
inline constexpr std::size_t kCorpusKinds = 5;

enum class CaCase : std::uint8_t { none, right, wrong };

std::string_view corpus_charset_name(CorpusCharset charset);
std::string_view corpus_kind_name(CorpusKind kind);
std::string_view ca_case_name(CaCase ca_case);

// GB2312, GBK, GB18030.
bool chinese_charset(CorpusCharset charset);
// Whether a record of the kind can be written in the charset (characters ending in "\" or
// "]" exist only in GBK, GB18030, Big5 and Shift_JIS; the English records name a CJK player).
bool kind_applies(CorpusCharset charset, CorpusKind kind);

// Where the choices come from.
class CorpusChoices {
 public:
  virtual ~CorpusChoices() = default;
  // A number in 0 .. count - 1 (0 when count is 0 or 1).
  virtual std::size_t below(std::size_t count) = 0;

  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
  std::size_t between(std::size_t low, std::size_t high) { return low + below(high - low + 1); }
};

class SeededChoices final : public CorpusChoices {
 public:
  explicit SeededChoices(std::uint32_t seed) : engine_(seed) {}
  std::size_t below(std::size_t count) override;

 private:
  std::mt19937 engine_;
};

// One byte a choice (two where there are more than 256 options); past the end, 0.
class ByteChoices final : public CorpusChoices {
 public:
  explicit ByteChoices(std::string_view bytes) : bytes_(bytes) {}
  std::size_t below(std::size_t count) override;

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// A text value as written: the node's number in tree order (the root 1), the property and
// its value in UTF-8.
struct CorpusText {
  int node = 0;
  std::string name;
  std::string value;
  bool operator==(const CorpusText&) const = default;
};

// One file of a case.
struct CorpusFile {
  CaCase ca_case = CaCase::none;
  std::string declared;  // the CA[] value written; empty without one
  std::string bytes;
  // A wrong CA[] that still fits: iconv reads every byte in the declared charset and that
  // reading cuts the bytes into the true moves. The text is then no promise.
  bool wrong_ca_fits = false;
};

struct CorpusCase {
  CorpusCharset charset = CorpusCharset::gb2312;
  CorpusKind kind = CorpusKind::names_only;
  std::string utf8;  // the record as written in UTF-8, without CA[] (a stray byte shown as its letter)
  // The truth: the tree of moves as "(;AB[dd][pp];B[pd](;W[dp])(;W[dd]))", every node with its
  // B, W, AB and AW values and nothing else; and every text value in tree order.
  std::string moves;
  std::vector<CorpusText> texts;
  std::size_t text_characters = 0;  // characters outside ASCII in the texts
  std::array<CorpusFile, 3> files;  // indexed by CaCase
};

// A case of the charset and kind; nothing where the kind does not apply to the charset.
std::optional<CorpusCase> make_corpus_case(CorpusCharset charset, CorpusKind kind, CorpusChoices& choices);
// A case whose charset and kind are chosen too.
CorpusCase any_corpus_case(CorpusChoices& choices);

// A file read as the program reads it, or a UTF-8 text parsed as it stands.
struct CorpusReading {
  bool decoded = false;
  std::string moves;
  std::vector<CorpusText> texts;
};
CorpusReading read_sgf_file(std::string_view bytes);
CorpusReading read_sgf_utf8(std::string_view utf8);

// How the program reads one file of a case.
struct CorpusVerdict {
  bool moves_right = false;
  bool texts_right = false;
  bool text_promised = false;  // the Chinese set, unless under a wrong CA[] that still fits
  std::string difference;      // the first value read otherwise than written, for reports
};
CorpusVerdict judge_corpus_file(const CorpusCase& c, const CorpusFile& file);

// "1-9", "10-49", "50-199", "200-999" or "1000+" characters outside ASCII.
std::string_view length_bucket(std::size_t characters);

// Figures over many judged files, and the first few failures of each sort.
class CorpusTally {
 public:
  explicit CorpusTally(std::size_t examples_kept = 3) : examples_kept_(examples_kept) {}
  void add(const CorpusCase& c, const CorpusFile& file, const CorpusVerdict& verdict, std::string_view label = {});

  std::size_t files() const { return files_; }
  std::size_t chinese_files() const { return chinese_files_; }
  std::size_t moves_lost() const { return moves_lost_; }
  std::size_t chinese_misread() const { return chinese_misread_; }
  // The share of files of the other charsets (and of the Chinese set under a wrong CA that
  // fits) whose text came back.
  double other_text_right_share() const;

  // The counts in a line.
  std::string summary() const;
  // The table of figures: per charset and CA case, per length bucket.
  std::string table() const;
  // The first failures kept: moves lost and Chinese misread for each charset and CA case,
  // and (with_other_text) other text wrong for each charset.
  std::string examples(bool with_other_text = true) const;

 private:
  struct Row {
    std::size_t files = 0;
    std::size_t moves_lost = 0;
    std::size_t text_right = 0;
  };
  std::size_t examples_kept_;
  std::size_t files_ = 0;
  std::size_t chinese_files_ = 0;
  std::size_t moves_lost_ = 0;
  std::size_t chinese_misread_ = 0;
  std::size_t other_files_ = 0;
  std::size_t other_right_ = 0;
  std::map<std::tuple<std::size_t, std::size_t, std::size_t>, Row> rows_;  // charset, CA row, length bucket
  // The failures kept, by charset and CA case ("moves lost: GBK, no CA").
  std::map<std::pair<std::size_t, std::string>, std::vector<std::string>> examples_;
};

// A failure as the reports print it: charset, CA case, kind, the difference and the UTF-8 text.
std::string describe_corpus_failure(const CorpusCase& c, const CorpusFile& file, const CorpusVerdict& verdict,
                                    std::string_view label = {});

}  // namespace orv::test
