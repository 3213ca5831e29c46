// SGF files in the charsets players' systems write, generated with their truth known
// (tests/support/sgf_charset_corpus.h) and each read three ways: without CA[], with its own
// CA[] and with another charset's. Every move always comes back, whatever the charset and the
// CA[]; GB2312, GBK and GB18030 text always comes back, at every length, except under a wrong
// CA[] that still fits the bytes (iconv reads every byte in it and it cuts the true moves).
// The judge compares the reading with what was written, never with the decoder's own view.
// The thousands of cases run in the benchmark BM_SgfCharsetCorpus (bench/sgf_charset_corpus.cpp).

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/iconv_converter.h"
#include "tests/support/sgf_charset_corpus.h"

namespace orv {
namespace test {

// A text value in a failure message: where it stands and what it says.
void PrintTo(const CorpusText& text, std::ostream* out) {
  *out << "node " << text.node << " " << text.name << "[" << text.value << "]";
}

}  // namespace test

namespace {

using test::CaCase;
using test::CorpusCase;
using test::CorpusCharset;
using test::CorpusKind;

constexpr CorpusCharset kChinese[] = {CorpusCharset::gb2312, CorpusCharset::gbk, CorpusCharset::gb18030};

// Every charset in every kind that applies to it under each seed, and the Chinese set twice
// more: some 400 cases, 1,200 files.
const std::vector<CorpusCase>& sample() {
  static const std::vector<CorpusCase> cases = [] {
    std::vector<CorpusCase> out;
    for (const std::uint32_t seed : {7u, 1009u, 20240u, 333331u, 4000037u}) {
      test::SeededChoices choices(seed);
      for (std::size_t k = 0; k < test::kCorpusKinds; ++k) {
        const auto kind = static_cast<CorpusKind>(k);
        for (std::size_t c = 0; c < test::kCorpusCharsets; ++c)
          if (auto made = test::make_corpus_case(static_cast<CorpusCharset>(c), kind, choices)) out.push_back(*made);
        for (int again = 0; again < 2; ++again)
          for (const CorpusCharset c : kChinese)
            if (auto made = test::make_corpus_case(c, kind, choices)) out.push_back(*made);
      }
    }
    return out;
  }();
  return cases;
}

// The sample's files as the program reads them, judged once for the tests below.
const test::CorpusTally& sample_tally() {
  static const test::CorpusTally tally = [] {
    test::CorpusTally t(2);
    for (const CorpusCase& c : sample())
      for (const test::CorpusFile& file : c.files) t.add(c, file, test::judge_corpus_file(c, file));
    return t;
  }();
  return tally;
}

// The generator's truth is the record it wrote: each file decoded by iconv in its own charset
// (the stray byte of a UTF-8 file as U+FFFD) parses to exactly the moves and texts of the
// case, under the CA[] it claims; the sample holds Chinese records of every length bucket,
// files past the detector's 2 KB sample, and characters ending in "\" or "]" right before
// each delimiter they must not be taken for.
TEST(SgfCharsetCorpus, TheGeneratorsTruthIsWhatItsFilesSay) {
  const char* const decoders[] = {"GB2312", "GBK",    "GB18030", "CP950",  "CP932",  "EUC-JP",
                                  "EUC-KR", "CP949",  "CP1252",  "LATIN1", "CP1251", "UTF-8"};
  std::set<std::string> chinese_buckets;
  std::set<char> delimiters_after_trail;
  std::size_t long_files = 0;
  for (const CorpusCase& c : sample()) {
    IconvConverter decode("UTF-8", decoders[static_cast<std::size_t>(c.charset)]);
    for (const test::CorpusFile& file : c.files) {
      SCOPED_TRACE(test::describe_corpus_failure(c, file, {}));
      const std::optional<std::string> text = decode.convert(file.bytes, true, "\xEF\xBF\xBD");
      ASSERT_TRUE(text);
      const test::CorpusReading reading = test::read_sgf_utf8(*text);
      EXPECT_EQ(reading.moves, c.moves);
      EXPECT_EQ(reading.texts, c.texts);
      EXPECT_EQ(file.declared.empty(), file.ca_case == CaCase::none);
      if (!file.declared.empty()) {
        EXPECT_NE(text->find("CA[" + file.declared + "]"), std::string::npos);
      }
      long_files += file.bytes.size() > 2048;
      if (c.kind != CorpusKind::delimiter_trail) continue;
      bool trail_before_delimiter = false;
      for (std::size_t k = 2; k < file.bytes.size(); ++k) {
        const auto lead = static_cast<unsigned char>(file.bytes[k - 2]);
        const char trail = file.bytes[k - 1];
        if (lead >= 0x81 && (trail == '\\' || trail == ']') && std::string("]();\n ").find(file.bytes[k]) != std::string::npos) {
          trail_before_delimiter = true;
          delimiters_after_trail.insert(file.bytes[k]);
        }
      }
      EXPECT_TRUE(trail_before_delimiter);
    }
    if (test::chinese_charset(c.charset)) chinese_buckets.insert(std::string(test::length_bucket(c.text_characters)));
  }
  EXPECT_EQ(chinese_buckets, (std::set<std::string>{"1-9", "10-49", "50-199", "200-999", "1000+"}));
  EXPECT_EQ(delimiters_after_trail, (std::set<char>{'\n', ' ', '(', ')', ';', ']'}));
  EXPECT_GT(long_files, 100u);
}

TEST(SgfCharsetCorpus, EveryMoveComesBackInEveryCharsetUnderEveryCa) {
  const test::CorpusTally& tally = sample_tally();
  EXPECT_EQ(tally.moves_lost(), 0u) << tally.summary() << "\n" << tally.examples(false) << "\n" << tally.table();
}

TEST(SgfCharsetCorpus, ChineseTextComesBackAtEveryLength) {
  const test::CorpusTally& tally = sample_tally();
  EXPECT_EQ(tally.chinese_misread(), 0u) << tally.summary() << "\n" << tally.examples(false) << "\n" << tally.table();
}

// ---- Records users sent, written out ----

std::string in(const char* charset, const std::string& utf8) {
  IconvConverter to(charset, "UTF-8");
  return to.convert(utf8, false, {}).value_or("(not encodable)");
}

std::size_t move_count(const std::string& moves) {
  std::size_t count = 0;
  for (std::size_t at = moves.find(";"); at != std::string::npos; at = moves.find(";", at + 1))
    count += moves.compare(at + 1, 2, "B[") == 0 || moves.compare(at + 1, 2, "W[") == 0;
  return count;
}

// A UTF-8 file whose first 64 KB are ASCII, with one stray Latin-1 byte after them among
// real UTF-8 text: `stray` is the byte, or U+FFFD for the text as it must read.
std::string long_utf8_record(const std::string& declared, const std::string& stray) {
  std::string note;
  while (note.size() < 66000) note += "A long note on the opening, in plain English. ";
  return "(;GM[1]FF[4]" + declared + "SZ[19]PB[Black]PW[White]C[" + note + "];B[pd]C[黑棋布局很快，白棋实地领先。]" +
         ";W[dd]C[好手 caf" + stray + " 小目];B[pp]C[星位];W[dp]C[白棋实地领先])";
}

// 誠 is 0xD5 0x5C in GBK: read byte by byte, its second byte escapes the "]" after it, the name
// runs on and Black's first move is lost.
const std::string kEnglishWithGbkName =
    "(;GM[1]FF[4]SZ[19]PB[Michael Redmond]EV[NHK Cup]RE[W+R]PW[王立誠];B[pd]C[Black takes the star point. White "
    "answers at the 3-4 point in the other corner, a calm and classical opening.];W[dd]C[This is a common joseki. The "
    "ladder works for White.];B[pq]C[A calm approach. Black's framework on the right side is getting big.];W[dp])";

TEST(SgfCharsetCorpus, TheRecordsUsersSentReadAsWritten) {
  const std::string latin =
      "(;GM[1]FF[4]CA[{CA}]SZ[19]PB[José];B[pd]C[Coup joué];W[dd];B[pp];W[dp])";
  const auto latin_under = [&](const std::string& ca) {
    std::string text = latin;
    text.replace(text.find("{CA}"), 4, ca);
    return text;
  };
  const struct Example {
    std::string name;
    std::string bytes;
    std::string utf8;  // the record as its writer meant it
    std::size_t moves;
    bool text;  // whether the text must come back too
  } examples[] = {
      {"GB2312 names without CA",
       in("GB2312", "(;GM[1]FF[4]SZ[19]EV[梦百合杯]PB[檀啸]PW[吴清源]RE[白胜2又1/4子];B[fp];W[dd];B[pq];W[dq];B[do])"),
       "(;GM[1]FF[4]SZ[19]EV[梦百合杯]PB[檀啸]PW[吴清源]RE[白胜2又1/4子];B[fp];W[dd];B[pq];W[dq];B[do])", 5, true},
      {"GB2312 short comments without CA",
       in("GB2312", "(;GM[1]FF[4]SZ[19]PB[古力]PW[常昊];B[pd]C[白冲。];W[dd]C[好手！];B[pp]C[为什么？];W[dp])"),
       "(;GM[1]FF[4]SZ[19]PB[古力]PW[常昊];B[pd]C[白冲。];W[dd]C[好手！];B[pp]C[为什么？];W[dp])", 4, true},
      {"GB2312 one short comment", in("GB2312", "(;GM[1]FF[4]SZ[19];B[pd]C[白冲。];W[dd])"),
       "(;GM[1]FF[4]SZ[19];B[pd]C[白冲。];W[dd])", 2, true},
      // 也 is 0xA4 0x5D in Big5: its second byte is "]".
      {"Big5 without CA", in("BIG5", "(;GM[1]FF[4]SZ[19];B[pd]C[白棋也(A)可以脫先];W[dd];B[pp];W[dp])"),
       "(;GM[1]FF[4]SZ[19];B[pd]C[白棋也(A)可以脫先];W[dd];B[pp];W[dp])", 4, false},
      {"GBK English comments and PW[王立誠]", in("GBK", kEnglishWithGbkName), kEnglishWithGbkName, 4, true},
      {"Latin-1 under CA[GB2312]", in("LATIN1", latin_under("GB2312")), latin_under("GB2312"), 4, false},
      {"Latin-1 under CA[GBK]", in("LATIN1", latin_under("GBK")), latin_under("GBK"), 4, false},
      {"Latin-1 under CA[Big5]", in("LATIN1", latin_under("Big5")), latin_under("Big5"), 4, false},
      {"Latin-1 under CA[Shift_JIS]", in("LATIN1", latin_under("Shift_JIS")), latin_under("Shift_JIS"), 4, false},
      {"Windows-1252 Jürgen Groß", in("CP1252", "(;GM[1]FF[4]SZ[19]PB[Jürgen Groß];B[pd];W[dd])"),
       "(;GM[1]FF[4]SZ[19]PB[Jürgen Groß];B[pd];W[dd])", 2, true},
      {"Windows-1252 Müßig", in("CP1252", "(;GM[1]FF[4]SZ[19]PW[Müßig];B[pd];W[dd])"),
       "(;GM[1]FF[4]SZ[19]PW[Müßig];B[pd];W[dd])", 2, true},
      {"Windows-1252 ¿Qué pasó?", in("CP1252", "(;GM[1]FF[4]SZ[19];B[pd]C[¿Qué pasó?];W[dd])"),
       "(;GM[1]FF[4]SZ[19];B[pd]C[¿Qué pasó?];W[dd])", 2, true},
      {"Windows-1252 all three", in("CP1252", "(;GM[1]FF[4]SZ[19]PB[Jürgen Groß]PW[Müßig];B[pd]C[¿Qué pasó?];W[dd])"),
       "(;GM[1]FF[4]SZ[19]PB[Jürgen Groß]PW[Müßig];B[pd]C[¿Qué pasó?];W[dd])", 2, true},
      {"UTF-8 past 64 KB with a stray byte", long_utf8_record("", "\xE9"), long_utf8_record("", "\xEF\xBF\xBD"), 4, true},
      {"UTF-8 past 64 KB with a stray byte under CA[UTF-8]", long_utf8_record("CA[UTF-8]", "\xE9"),
       long_utf8_record("CA[UTF-8]", "\xEF\xBF\xBD"), 4, true},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    const test::CorpusReading written = test::read_sgf_utf8(e.utf8);
    EXPECT_EQ(move_count(written.moves), e.moves);
    const test::CorpusReading read = test::read_sgf_file(e.bytes);
    EXPECT_EQ(read.moves, written.moves);
    if (!e.text) continue;
    EXPECT_EQ(read.texts.size(), written.texts.size());
    for (std::size_t k = 0; k < written.texts.size() && k < read.texts.size(); ++k)
      EXPECT_EQ(read.texts[k], written.texts[k]);
  }
}

}  // namespace
}  // namespace orv
