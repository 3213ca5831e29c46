// SGF files in the charsets players' systems write, generated with their truth known
// (tests/support/sgf_charset_corpus.h) and each read three ways: without CA[], with its own
// CA[] and with another charset's; and the same damaged as users' files come (stray bytes,
// cuts, brackets, a second game in another charset, a root without its ";"). Every move
// always comes back, whatever the charset and the CA[]; GB2312, GBK and GB18030 text always
// comes back, at every length and with a stray byte per hundred characters each read as one
// U+FFFD, except under a wrong CA[] that fits the bytes (its decoders read them losing at
// most two characters, or three in a hundred, and cut the true moves), which is kept and read
// as it says; a right CA[] is kept, and its text comes back, in every charset, over the
// characters that look most like another charset too (Polish, Czech and Hungarian letters in
// runs, euro signs, guillemets); one stray byte at any position costs at most two characters
// beside it, keeps a Korean record's label and is counted by the line, a GBK stray byte
// before a character whose second byte is ASCII too; short Big5 and kanji-only Japanese
// texts come back nine times in ten. The judge compares the reading with what was written
// (or, under a kept wrong label, with iconv's reading in that label), never with the
// decoder's own view. Collections are judged game by game in sgf_collection_charset_test.cpp.
// The thousands of cases run in the benchmarks BM_SgfCharsetCorpus (bench/sgf_charset_corpus.cpp)
// and those of bench/sgf_charset_damage.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/iconv_converter.h"
#include "common/text_encoding.h"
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
using test::CorpusDamage;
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

// Each damage done to a record of every charset it applies to, under three seeds, in kinds of
// short records; the Chinese set once more: some 250 cases, 750 files.
const std::vector<CorpusCase>& damaged_sample() {
  static const std::vector<CorpusCase> cases = [] {
    std::vector<CorpusCase> out;
    const CorpusKind kinds[] = {CorpusKind::short_comments, CorpusKind::names_only, CorpusKind::delimiter_trail,
                                CorpusKind::bracket_trail, CorpusKind::english_with_cjk_name};
    for (const std::uint32_t seed : {11u, 5003u, 77777u}) {
      test::SeededChoices choices(seed);
      for (std::size_t d = 1; d < test::kCorpusDamages; ++d) {
        const auto damage = static_cast<CorpusDamage>(d);
        for (std::size_t c = 0; c < test::kCorpusCharsets + 3; ++c) {
          const auto charset = c < test::kCorpusCharsets ? static_cast<CorpusCharset>(c) : kChinese[c - test::kCorpusCharsets];
          for (std::size_t tries = 0; tries < 8; ++tries)
            if (auto made = test::make_corpus_case(charset, kinds[choices.below(std::size(kinds))], choices, damage)) {
              out.push_back(*made);
              break;
            }
        }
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
    for (const auto* cases : {&sample(), &damaged_sample()})
      for (const CorpusCase& c : *cases)
        for (const test::CorpusFile& file : c.files) t.add(c, file, test::judge_corpus_file(c, file));
    return t;
  }();
  return tally;
}

std::string report(const test::CorpusTally& tally) {
  return tally.summary() + "\n" + tally.promises() + "\n" + tally.shape_table() + "\n" + tally.examples(false);
}

// The generator's truth is the record it wrote: each file decoded by iconv in its own charset
// (the stray byte of a UTF-8 file as U+FFFD) parses to exactly the moves and texts of the
// case, under the CA[] it claims; the sample holds Chinese records of every length bucket,
// files past the detector's 2 KB sample, and characters ending in "\" or "]" right before
// each delimiter they must not be taken for.
TEST(SgfCharsetCorpus, TheGeneratorsTruthIsWhatItsFilesSay) {
  std::set<std::string> chinese_buckets;
  std::set<char> delimiters_after_trail;
  std::size_t long_files = 0;
  std::vector<CorpusCase> cases = sample();
  for (const CorpusCase& c : damaged_sample())
    if (c.damage == CorpusDamage::stray_byte ||
        (c.damage == CorpusDamage::lead_before_bracket &&
         (c.charset == CorpusCharset::euc_kr || c.charset == CorpusCharset::cp949 || c.charset == CorpusCharset::euc_jp)))
      cases.push_back(c);
  for (const CorpusCase& c : cases) {
    IconvConverter decode("UTF-8", c.decoder.c_str());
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

// The generators take their choices from a fuzzer's bytes too: wherever the bytes run out
// (past the last byte every choice is the first), a record, a damaged record and a
// collection of two to four games in different charsets are written.
TEST(SgfCharsetCorpus, TheGeneratorsEndWhereverTheirBytesRunOut) {
  std::string bytes;
  test::SeededChoices seeded(77);
  for (int k = 0; k < 600; ++k) bytes += static_cast<char>(seeded.below(256));
  for (std::size_t size = 0; size <= bytes.size(); size += 3) {
    const std::string_view given = std::string_view(bytes).substr(0, size);
    test::ByteChoices record(given);
    EXPECT_FALSE(test::any_corpus_case(record, size % 2 == 1).moves.empty());
    test::ByteChoices collection(given);
    const test::CorpusCollection c = test::make_corpus_collection(collection);
    EXPECT_GE(c.games.size(), 2u);
    EXPECT_LE(c.games.size(), 4u);
  }
}

// Each shape is written as the users' files have it: the words shaped like UTF-8 make files
// of valid UTF-8; the extension characters are beyond the family's first table; the accented
// capitals begin values; the short texts hold 2 to 10 characters, the Japanese ones no kana;
// the root without ";" opens the file; a collection holds a second game; a cut keeps a prefix
// of the values; a bracket marks the value it went into.
TEST(SgfCharsetCorpus, TheDamagedAndShortShapesAreWrittenAsUsersHaveThem) {
  std::set<std::string> shapes;
  for (const auto* cases : {&sample(), &damaged_sample()})
    for (const CorpusCase& c : *cases) {
      SCOPED_TRACE(test::describe_corpus_failure(c, c.files[0], {}));
      shapes.insert(std::string(c.damage == CorpusDamage::none ? test::corpus_kind_name(c.kind)
                                                               : test::corpus_damage_name(c.damage)));
      switch (c.kind) {
        case CorpusKind::utf8_shaped_words:
          for (const test::CorpusFile& file : c.files) EXPECT_TRUE(is_valid_utf8(file.bytes));
          break;
        case CorpusKind::extension_characters: {
          const char* const first_table[] = {"", "GB2312", "", "BIG5", "SHIFT_JIS", "EUC-JP", "", "EUC-KR", "LATIN1"};
          EXPECT_FALSE(IconvConverter(first_table[static_cast<std::size_t>(c.charset)], "UTF-8").convert(c.utf8, false, {}));
          break;
        }
        case CorpusKind::accented_initials:
          EXPECT_TRUE(std::any_of(c.texts.begin(), c.texts.end(), [](const test::CorpusText& t) {
            return !t.value.empty() && static_cast<unsigned char>(t.value[0]) >= 0xC3;
          }));
          break;
        case CorpusKind::short_terms:
          EXPECT_GE(c.text_characters, 2u);
          EXPECT_LE(c.text_characters, 10u);
          if (c.charset == CorpusCharset::shift_jis || c.charset == CorpusCharset::euc_jp)
            for (const test::CorpusText& t : c.texts)
              for (const char32_t ch : utf8_characters(t.value)) {
                EXPECT_FALSE(ch >= 0x3040 && ch <= 0x30FF) << t.value;
              }
          break;
        default: break;
      }
      for (const test::CorpusFile& file : c.files) switch (c.damage) {
          case CorpusDamage::root_without_semicolon: EXPECT_NE(file.bytes[1], ';'); break;
          case CorpusDamage::collection:
            EXPECT_GT(c.judged_nodes, 0);
            EXPECT_LT(file.first_game_size, file.bytes.size());
            break;
          case CorpusDamage::cut:
            EXPECT_TRUE(file.cut);
            EXPECT_TRUE(std::equal(file.kept_moves.begin(), file.kept_moves.end(), c.move_values.begin()));
            EXPECT_TRUE(std::equal(file.kept_texts.begin(), file.kept_texts.end(), c.texts.begin()));
            break;
          case CorpusDamage::bracket: EXPECT_GT(c.damaged_node, 0); break;
          default: break;
        }
    }
  EXPECT_EQ(shapes.size(), test::kCorpusKinds + test::kCorpusDamages - 1);
}

TEST(SgfCharsetCorpus, EveryMoveComesBackInEveryCharsetUnderEveryCa) {
  const test::CorpusTally& tally = sample_tally();
  EXPECT_EQ(tally.moves_lost(), 0u) << report(tally);
}

TEST(SgfCharsetCorpus, ChineseTextComesBackAtEveryLength) {
  const test::CorpusTally& tally = sample_tally();
  EXPECT_EQ(tally.chinese_misread(), 0u) << report(tally) << "\n" << tally.table();
}

// Under its right CA[] a file is read by it, whatever its charset, stray bytes and cuts aside,
// and never told that it does not fit; its text comes back. So do Latin names with accented
// initials and the first game of a collection, with or without CA[].
TEST(SgfCharsetCorpus, ARightCaIsKeptAndEveryPromisedTextComesBack) {
  const test::CorpusTally& tally = sample_tally();
  EXPECT_EQ(tally.ca_not_kept(), 0u) << report(tally);
  EXPECT_EQ(tally.said_does_not_fit(), 0u);
  EXPECT_EQ(tally.promised_misread(), 0u);
  EXPECT_EQ(tally.latin_initials_wrong(), 0u);
  EXPECT_EQ(tally.collection_first_wrong(), 0u);
}

// An undamaged file read right under its own CA[] or none gets no line: the count of what a
// stray byte may have cost never doubts text written as it reads.
TEST(SgfCharsetCorpus, ACleanFileGetsNoLine) {
  const test::CorpusTally& tally = sample_tally();
  EXPECT_EQ(tally.clean_with_line(), 0u) << report(tally);
}

// Short Big5 and kanji-only Japanese names and terms (2 to 10 characters) read right at least
// nine times in ten without CA[] (under their own, always: the promise on a right CA[]).
TEST(SgfCharsetCorpus, ShortBig5AndKanjiTextsMostlyComeBack) {
  const test::CorpusTally& tally = sample_tally();
  EXPECT_GE(tally.short_terms_right_share(), 0.9) << tally.short_terms_table();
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
  // A GB2312 record of 11 moves with one byte that starts no character after 白棋.
  const std::string gb_head = "(;GM[1]FF[4]{CA}SZ[19]PB[古力]PW[常昊]EV[名人战];B[pd];W[dd];B[pq];W[dp];B[fc]C[白棋";
  const std::string gb_tail = "好手。];W[cf];B[jd];W[qn];B[nq];W[pj];B[qh])";
  const auto gb_head_under = [&](const std::string& ca) {
    std::string head = gb_head;
    return head.replace(head.find("{CA}"), 4, ca);
  };
  const auto gb2312_stray = [&](const std::string& ca, const std::string& stray) {
    return in("GB2312", gb_head_under(ca)) + stray + in("GB2312", gb_tail);
  };
  const auto gb2312_as_read = [&](const std::string& ca, const std::string& after) {
    return gb_head_under(ca) + "\xEF\xBF\xBD" + after + gb_tail;
  };
  const std::string collection_first = "(;CA[GBK]PB[柯潔]PW[古力]C[黑棋布局很快];B[pd];W[dd])";
  const std::string collection_second = "(;CA[UTF-8]PB[井山裕太]PW[張栩]C[黒の布石は速い];B[pp];W[dp])";
  const std::string big5_cut = "(;GM[1]FF[4]CA[Big5]SZ[19]PB[陳嘉鋒]PW[林海峰];B[pd];W[dd];B[pp]C[白棋也";
  struct Example {
    std::string name;
    std::string bytes;
    std::string utf8;  // the record as its writer meant it (a stray byte as U+FFFD, a cut file as far as it ended)
    std::size_t moves;
    bool text;  // whether the text must come back too
    int first_game_nodes = 0;  // a collection: the texts judged are the first game's
    bool cut = false;          // the file ends in an open value, whose text may come back or not
  };
  // A record written in the charset, its text promised.
  const auto written = [&](const char* name, const char* charset, const std::string& utf8, std::size_t moves) {
    return Example{name, in(charset, utf8), utf8, moves, true};
  };
  const Example examples[] = {
      {"GB2312 with 0xB0 before a blank", gb2312_stray("", "\xB0 "), gb2312_as_read("", " "), 11, true},
      {"GB2312 with a lone 0x80 under CA[GB2312]", gb2312_stray("CA[GB2312]", "\x80"), gb2312_as_read("CA[GB2312]", ""),
       11, true},
      {"GB2312 with a lone 0xFF", gb2312_stray("", "\xFF"), gb2312_as_read("", ""), 11, true},
      {"GB2312 with a lead byte before a blank under CA[GB2312]", gb2312_stray("CA[GB2312]", "\xC1 "),
       gb2312_as_read("CA[GB2312]", " "), 11, true},
      written("Big5 under CA[Big5]: 也 before [", "BIG5", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[陳嘉鋒]PW[林海峰];B[pd]C[白棋也[A\\]可以];W[dd])", 2),
      {"Shift_JIS under CA[Shift_JIS]: 江 before [",
       in("CP932", "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[井山裕太]PW[張栩];B[pd]C[堀江[九段\\]の解説];W[dd])"),
       "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[井山裕太]PW[張栩];B[pd]C[堀江[九段\\]の解説];W[dd])", 2, true},
      written("GBK under CA[GBK]: 揮 before [", "GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[王立誠]PW[聶衛平];B[pd]C[发揮[A\\]的作用];W[dd])", 2),
      {"Big5 under CA[Big5] cut right after 也", in("BIG5", big5_cut),
       "(;GM[1]FF[4]CA[Big5]SZ[19]PB[陳嘉鋒]PW[林海峰];B[pd];W[dd];B[pp])", 3, true, 0, true},
      {"Hong Kong characters under CA[Big5-HKSCS]",
       in("BIG5-HKSCS", "(;GM[1]FF[4]CA[Big5-HKSCS]SZ[19]PB[陳嘉鋒]PW[李嘉峯];B[pd]C[白棋嘅好手！];W[dd])"),
       "(;GM[1]FF[4]CA[Big5-HKSCS]SZ[19]PB[陳嘉鋒]PW[李嘉峯];B[pd]C[白棋嘅好手！];W[dd])", 2, true},
      {"circled numbers under CA[EUC-JP]",
       in("EUC-JP-MS", "(;GM[1]FF[4]CA[EUC-JP]SZ[19]PB[井山裕太]PW[張栩];B[pd]C[参考図①];W[dd]C[②が好手])"),
       "(;GM[1]FF[4]CA[EUC-JP]SZ[19]PB[井山裕太]PW[張栩];B[pd]C[参考図①];W[dd]C[②が好手])", 2, true},
      written("GB2312 小目 without CA", "GB2312", "(;GM[1]FF[4]SZ[19];B[pd]C[小目];W[dd])", 2),
      written("GB2312 学习 and 目录 without CA", "GB2312", "(;GM[1]FF[4]SZ[19]GN[目录];B[pd]C[学习];W[dd])", 2),
      {"a GBK game and a UTF-8 game", in("GBK", collection_first) + collection_second,
       collection_first + collection_second, 2, true, 3},
      written("Windows-1252 Émile and Øystein", "CP1252", "(;GM[1]FF[4]SZ[19]PB[Émile Durand]PW[Øystein Bakken];B[pd];W[dd])", 2),
      written("Windows-1252 Šimon and Œdipe", "CP1252", "(;GM[1]FF[4]SZ[19]PB[Šimon Novák]PW[Œdipe Roy];B[pd];W[dd])", 2),
      written("Big5 國手戰 without CA", "BIG5", "(;GM[1]FF[4]SZ[19]EV[國手戰]PB[周俊勳];B[pd];W[dd])", 2),
      written("Shift_JIS 本因坊戦 without CA", "CP932", "(;GM[1]FF[4]SZ[19]EV[本因坊戦]PB[井山裕太]PW[芝野虎丸];B[pd];W[dd])", 2),
      {"a root without ; holding setup stones", "(AB[dd][pd]AW[qq][qp];B[pp];W[dp])",
       "(;AB[dd][pd]AW[qq][qp];B[pp];W[dp])", 2, true},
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
    if (e.cut) {
      EXPECT_EQ(read.move_values, written.move_values);
    } else {
      EXPECT_EQ(read.moves, written.moves);
    }
    if (!e.text) continue;
    std::vector<test::CorpusText> written_texts = written.texts;
    std::vector<test::CorpusText> read_texts = read.texts;
    for (auto* texts : {&written_texts, &read_texts})
      std::erase_if(*texts, [&](const test::CorpusText& t) { return e.first_game_nodes > 0 && t.node > e.first_game_nodes; });
    if (e.cut && read_texts.size() == written_texts.size() + 1) read_texts.pop_back();
    EXPECT_EQ(read_texts.size(), written_texts.size());
    for (std::size_t k = 0; k < written_texts.size() && k < read_texts.size(); ++k)
      EXPECT_EQ(read_texts[k], written_texts[k]);
    if (read.how.declared.empty()) continue;
    EXPECT_EQ(read.how.reason, SgfCharsetReason::declared) << read.how.charset;
  }
}


// ---- A right CA over the characters that look most like another charset ----

// The failures of a kind, counted, the first few described.
struct Failures {
  std::size_t count = 0;
  std::string first;
  void add(const std::string& what) {
    if (count++ < 4) first += "  " + what + "\n";
  }
};

// Records of the characters that look most like another charset, in each charset that has
// them, short and long (games of 120 to 220 moves): some 50 files under their right CA[].
const std::vector<CorpusCase>& lookalike_sample() {
  static const std::vector<CorpusCase> cases = [] {
    std::vector<CorpusCase> out;
    for (const std::uint32_t seed : {93u, 9301u}) {
      test::SeededChoices choices(seed);
      for (std::size_t c = 0; c < test::kCorpusCharsets; ++c)
        for (int n = 0; n < 4; ++n)
          if (auto made = test::make_corpus_case(static_cast<CorpusCharset>(c), CorpusKind::lookalikes, choices))
            out.push_back(*made);
    }
    return out;
  }();
  return cases;
}

// No-break spaces and typographic quotes in UTF-8, accented pairs and capitals in Latin-1 and
// Windows-1252, code page 949's own Hangul, half-width katakana, Hong Kong characters: each
// file under its right CA[] is read by it (a rule, not a weight: every file, short or long),
// never told it does not fit, and its text comes back.
TEST(SgfCharsetCorpus, ARightCaIsKeptOverTheCharactersThatLookLikeAnotherCharset) {
  Failures failures;
  std::set<std::string> charsets;
  std::size_t long_games = 0;
  for (const CorpusCase& c : lookalike_sample()) {
    const test::CorpusFile& file = c.files[static_cast<std::size_t>(CaCase::right)];
    const test::CorpusVerdict verdict = test::judge_corpus_file(c, file);
    charsets.insert(std::string(test::corpus_charset_name(c.charset)));
    long_games += move_count(c.moves) >= 120;
    if (!verdict.moves_right || !verdict.texts_right || !verdict.ca_kept || verdict.said_does_not_fit)
      failures.add(test::describe_corpus_failure(c, file, verdict));
  }
  EXPECT_EQ(failures.count, 0u) << "of " << lookalike_sample().size() << " files:\n" << failures.first;
  EXPECT_EQ(charsets, (std::set<std::string>{"UTF-8", "Windows-1252", "Latin-1", "CP949", "Shift_JIS", "Big5",
                                             "ISO-8859-2", "Windows-1250", "ISO-8859-15"}));
  EXPECT_GE(long_games, 8u);
}

// A game of `moves` moves on distinct points, the comments given in turn on every third
// move; `root` holds the root's properties.
std::string game_with_comments(const std::string& root, const std::vector<std::string>& comments, std::size_t moves) {
  std::string out = "(;" + root;
  for (std::size_t k = 0; k < moves; ++k) {
    const std::size_t point = (k * 7 + 3) % 361;
    out += std::string(k % 2 == 0 ? ";B[" : ";W[") + static_cast<char>('a' + point % 19) +
           static_cast<char>('a' + point / 19) + "]";
    if (k % 3 == 0) out += "C[" + comments[(k / 3) % comments.size()] + "]";
  }
  return out + ")";
}

std::string with_no_break_spaces(std::string text) {
  for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at)) text.replace(at, 1, "\u00A0");
  return text;
}

// A record's file read as the program reads it against the record as written: moves, texts
// and the CA[] kept.
void expect_read_as_written(const std::string& bytes, const std::string& utf8) {
  const test::CorpusReading written = test::read_sgf_utf8(utf8);
  const test::CorpusReading read = test::read_sgf_file(bytes);
  ASSERT_TRUE(read.decoded);
  EXPECT_EQ(read.moves, written.moves);
  EXPECT_EQ(read.texts, written.texts);
  EXPECT_EQ(read.how.reason, SgfCharsetReason::declared) << "read as " << read.how.charset;
}

// The files of the issue, short and long, each under its right CA[].
TEST(SgfCharsetCorpus, TheLookalikeRecordsUsersSentKeepTheirCa) {
  // Twelve no-break spaces between English words, as a server's client writes them.
  const std::string server = with_no_break_spaces(
      "(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[Lee~Sedol]PW[Cho~Chikun];B[pd]C[Black~takes~the~star~point.];W[dd]"
      "C[White~answers~at~the~3-4~point.];B[pq]C[Gote,~slow];W[dp])");
  const std::vector<std::string> english = {with_no_break_spaces("Black~approaches~the~corner."),
                                            with_no_break_spaces("White's~pincer~is~severe."),
                                            with_no_break_spaces("A~slack~move."), with_no_break_spaces("Good~move!")};
  const std::vector<std::string> quoted = {with_no_break_spaces("White\u2019s~pincer~is~severe."),
                                           "\u201CSente\u201D \u2014 tenuki\u2026"};
  const std::string pairs = "Ää Àà Ââ Åå Ææ Çç Èè Éé";
  const std::string latin = "(;GM[1]FF[4]CA[ISO-8859-1]SZ[19]PB[Åsa Öberg]PW[Søren Ødegård];B[pd]C[" + pairs +
                            "];W[dd]C[ÉCOLE DE GO: Leçon]";
  const std::vector<std::string> latin_comments = {pairs, "ÉTUDE: À ou É?", "Ææ Øø Åå", "Schöner Zug, aber zu früh."};
  const std::string windows = "(;GM[1]FF[4]CA[Windows-1252]SZ[19]PB[Zoë Müller]PW[Åke Ström];B[pd]C[" + pairs +
                              "];W[dd]C[“Gote” – 5 € …];B[pq]C[Œuvre ÉCOLE])";
  // A 150-move Korean game with Hangul only code page 949 writes amid common Hangul.
  const std::vector<std::string> korean = {"똠방각하 뷁", "햏자 쌰 좋다", "뷁뷁! 똠", "흑 좋은 수. 뙇",
                                           "흑의 붙임은 좋은 수였다. 똠방각하!", "백은 실리로 앞서 있다."};
  const std::vector<std::string> katakana = {"ｼﾁｮｳは黒の勝ち。", "ｹｲﾏのﾂｹ", "白のﾊﾈは好手。", "ﾌﾟﾛならｺｽﾐ"};
  const std::vector<std::string> central = {"Żółć!", "Šťá", "Biały gra zbyt łagodnie, czarny zyskuje przewagę.",
                                            "Řez je silný, ale černý má odpověď.", "Őrült ötlet!", "Łódź", "ő és ű"};
  const std::vector<std::string> hong_kong = {"白棋嘅好手！", "黑棋攞咗實地。", "呢度有嘢。", "唔好嘥劫材。", "白棋喺右邊做活。"};
  struct Example {
    const char* name;
    const char* charset;
    std::string utf8;
  };
  const Example examples[] = {
      {"UTF-8 with twelve no-break spaces", "UTF-8", server},
      {"UTF-8, 150 moves of no-break spaces", "UTF-8",
       game_with_comments("GM[1]FF[4]CA[UTF-8]SZ[19]PB[Lee\u00A0Sedol]PW[Ke\u00A0Jie]", english, 150)},
      {"UTF-8, 60 moves of no-break spaces and typographic quotes", "UTF-8",
       game_with_comments("GM[1]FF[4]CA[UTF-8]SZ[19]PB[Lee\u00A0Sedol]PW[O\u2019Neill]", quoted, 60)},
      {"Latin-1 accented pairs", "LATIN1", latin + ";B[pq])"},
      {"Latin-1 accented pairs, 150 moves", "LATIN1",
       game_with_comments("GM[1]FF[4]CA[ISO-8859-1]SZ[19]PB[Åsa Öberg]PW[Søren Ødegård]", latin_comments, 150)},
      {"Windows-1252 accented pairs and signs", "CP1252", windows},
      {"CP949 Hangul, short", "CP949", "(;GM[1]FF[4]CA[CP949]SZ[19]PB[이세돌]PW[이창호];B[pd]C[똠방각하!];W[dd]C[뷁])"},
      {"CP949 Hangul, 150 moves", "CP949", game_with_comments("GM[1]FF[4]CA[CP949]SZ[19]PB[이세돌]PW[박정환]", korean, 150)},
      {"Shift_JIS half-width katakana, short", "CP932",
       "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[ｲﾔﾏ ﾕｳﾀ]PW[ｲﾁﾘｷ ﾘｮｳ];B[pd]C[ｼﾁｮｳ];W[dd])"},
      {"Shift_JIS half-width katakana, 120 moves", "CP932",
       game_with_comments("GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[ｲﾔﾏ ﾕｳﾀ]PW[井山裕太]", katakana, 120)},
      {"Big5-HKSCS, short", "BIG5-HKSCS", "(;GM[1]FF[4]CA[Big5-HKSCS]SZ[19]PB[李嘉峯]PW[梁峯];B[pd]C[啱晒！];W[dd])"},
      {"Big5-HKSCS, 120 moves", "BIG5-HKSCS",
       game_with_comments("GM[1]FF[4]CA[Big5-HKSCS]SZ[19]PB[李嘉峯]PW[張峯]", hong_kong, 120)},
      // Polish, Czech and Hungarian letters of their own, three and four in a row ("Żółć",
      // "Šťá"), short and 200 moves long.
      {"Windows-1250 PB[Łukasz Żółć]", "CP1250",
       "(;GM[1]FF[4]CA[Windows-1250]SZ[19]PB[Łukasz Żółć]PW[Jan Šimara];B[pd];W[dd])"},
      {"ISO-8859-2 Polish and Czech, short", "ISO-8859-2",
       "(;GM[1]FF[4]CA[ISO-8859-2]SZ[19]PB[Łukasz Żółć]PW[Šárka Šťastná];B[pd]C[Šťá];W[dd]C[Żółć!])"},
      {"ISO-8859-2 Polish, Czech and Hungarian, 200 moves", "ISO-8859-2",
       game_with_comments("GM[1]FF[4]CA[ISO-8859-2]SZ[19]PB[Paweł Świątek]PW[Csaba Mérő]", central, 200)},
      {"Windows-1250 Polish, Czech and Hungarian, 200 moves", "CP1250",
       game_with_comments("GM[1]FF[4]CA[Windows-1250]SZ[19]PB[Jiří Řezníček]PW[Gergely Szűcs]", central, 200)},
      // The euro sign where ISO-8859-1 has ¤.
      {"ISO-8859-15 €€€", "ISO-8859-15", "(;GM[1]FF[4]CA[ISO-8859-15]SZ[19]PB[Zoë Brontë];B[pd]C[€€€];W[dd]C[Cœur])"},
      // Guillemets, alone and around accented capitals.
      {"Latin-1, 200 moves of accented pairs, one comment »«»«", "LATIN1",
       game_with_comments("GM[1]FF[4]CA[ISO-8859-1]SZ[19]PB[Åsa Öberg]PW[Søren Ødegård]C[»«»«]", latin_comments, 200)},
      {"Windows-1252 «ÀÉ»", "CP1252", "(;GM[1]FF[4]CA[Windows-1252]SZ[19]PB[Jean Dupont];B[pd]C[«ÀÉ»];W[dd])"},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.name);
    const std::string bytes = in(e.charset, e.utf8);
    ASSERT_NE(bytes, "(not encodable)");
    expect_read_as_written(bytes, e.utf8);
  }
}

// Names of one hanzi each, in GB2312 without CA[] and under CA[GB2312].
TEST(SgfCharsetCorpus, SingleHanziNamesReadAsWritten) {
  const char* const names[][2] = {{"中", "王"}, {"李", "张"}, {"刘", "陈"}, {"杨", "黄"}, {"赵", "吴"},
                                  {"周", "徐"}, {"孙", "马"}, {"朱", "胡"}, {"郭", "何"}, {"林", "罗"}};
  for (const auto& [black, white] : names)
    for (const std::string ca : {"", "CA[GB2312]"}) {
      const std::string utf8 =
          "(;GM[1]FF[4]" + ca + "SZ[19]PB[" + black + "]PW[" + white + "];B[pd];W[dd];B[pq];W[dp])";
      SCOPED_TRACE(utf8);
      const test::CorpusReading read = test::read_sgf_file(in("GB2312", utf8));
      const test::CorpusReading written = test::read_sgf_utf8(utf8);
      EXPECT_EQ(read.moves, written.moves);
      EXPECT_EQ(read.texts, written.texts);
    }
}

// ---- The wrong label ----

// A wrong CA[] whose decoders read every byte of the file is kept, as browsers and SGF
// editors keep it: the text reads as the label says (the generator's files under a wrong
// CA[] that iconv reads alike in every decoder of the label). A Latin label over bytes
// above ASCII in runs of three or more outside Latin words is read as though there were
// none: Chinese text comes back.
TEST(SgfCharsetCorpus, AWrongLabelThatReadsCleanlyIsKeptButNotALatinLabelOverChinese) {
  const test::CorpusTally& tally = sample_tally();
  EXPECT_GT(tally.label_files(), 20u);
  EXPECT_EQ(tally.label_misread(), 0u) << report(tally);

  const auto as_label_reads = [](const char* decoder, const std::string& bytes) {
    return IconvConverter("UTF-8", decoder).convert(bytes, false, {});
  };
  // GB2312 bytes that Big5 reads every one of (棋 at a code code page 950 leaves to private
  // use and the Hong Kong table maps); 小目 is valid UTF-8 ("СĿ"); 王 alone is two bytes, no
  // run of three: under a Latin label it reads as Latin.
  const std::string gb_under_big5 = in("GB2312", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[古力]PW[常昊];B[pd]C[白棋好手];W[dd])");
  const std::string gb_under_utf8 = in("GB2312", "(;GM[1]FF[4]CA[UTF-8]SZ[19];B[pd]C[小目];W[dd])");
  const std::string gb_under_latin = in("GB2312", "(;GM[1]FF[4]CA[ISO-8859-1]SZ[19]PB[王];B[pd];W[dd])");
  struct Kept {
    const char* name;
    std::string bytes;
    const char* decoder;
  };
  for (const Kept& k : {Kept{"GB2312 under CA[Big5]", gb_under_big5, "BIG5-HKSCS"},
                        Kept{"GB2312 小目 under CA[UTF-8]", gb_under_utf8, "UTF-8"},
                        Kept{"GB2312 王 under CA[ISO-8859-1]", gb_under_latin, "LATIN1"}}) {
    SCOPED_TRACE(k.name);
    const std::optional<std::string> label = as_label_reads(k.decoder, k.bytes);
    ASSERT_TRUE(label);
    expect_read_as_written(k.bytes, *label);
  }
  // 古力 under a Latin label: four bytes above ASCII in a row.
  for (const char* ca : {"ISO-8859-1", "windows-1252", "Latin1"}) {
    const std::string utf8 = "(;GM[1]FF[4]CA[" + std::string(ca) + "]SZ[19]PB[古力]PW[常昊]C[黑棋布局很快];B[pd];W[dd])";
    SCOPED_TRACE(utf8);
    const test::CorpusReading read = test::read_sgf_file(in("GBK", utf8));
    EXPECT_EQ(read.texts, test::read_sgf_utf8(utf8).texts);
    EXPECT_EQ(read.how.charset, "GB18030");
  }
}

// ---- One stray byte ----

// A realistic record of each double-byte charset and UTF-8: names and short comments, 300 to
// 900 bytes.
const std::vector<CorpusCase>& stray_sample() {
  static const std::vector<CorpusCase> cases = [] {
    std::vector<CorpusCase> out;
    test::SeededChoices choices(930);
    for (const CorpusCharset charset : test::kStrayByteCharsets)
      for (;;) {
        const std::optional<CorpusCase> c = test::make_corpus_case(charset, CorpusKind::short_comments, choices);
        const std::size_t size = c->files[static_cast<std::size_t>(CaCase::right)].bytes.size();
        if (size >= 300 && size <= 900 && c->text_characters >= 20) {
          out.push_back(*c);
          break;
        }
      }
    return out;
  }();
  return cases;
}

// One stray byte at every position of each record, inside its texts and between its values,
// 0x80..0xFF in turn: no move is ever lost, no text shows a C1 control, and the text reads as
// written but for at most two characters beside the damage (reading picks up again after
// it) at 95% of the positions of each charset at least, and wherever the line speaks of a
// character that could not be read it counts every character lost. Under the right CA[],
// and without CA[] for the Chinese set.
TEST(SgfCharsetCorpus, OneStrayByteCostsOneCharacterAtEveryPosition) {
  std::string table;
  Failures moves_lost;
  Failures c1_controls;
  Failures undercounted;
  for (const CorpusCase& c : stray_sample()) {
    for (const CaCase ca : {CaCase::right, CaCase::none}) {
      if (ca == CaCase::none && !test::chinese_charset(c.charset)) continue;
      const test::CorpusFile& file = c.files[static_cast<std::size_t>(ca)];
      const std::vector<std::size_t> positions = test::stray_byte_positions(file);
      std::size_t right = 0;
      Failures wrong;
      for (std::size_t n = 0; n < positions.size(); ++n) {
        const test::StrayByteVerdict verdict = test::judge_stray_byte(c, file, positions[n], test::stray_byte_at(n));
        right += verdict.moves_right && verdict.text_right;
        const std::string where = std::string(test::corpus_charset_name(c.charset)) + ", " +
                                  std::string(test::ca_case_name(ca)) + ": " + verdict.difference;
        if (!verdict.moves_right) moves_lost.add(where);
        if (verdict.c1_control) c1_controls.add(where);
        if (!verdict.text_right) wrong.add(where);
        if (verdict.moves_right && verdict.counted > 0 && verdict.counted < verdict.lost)
          undercounted.add(std::to_string(verdict.lost) + " lost, " + std::to_string(verdict.counted) + " counted; " + where);
      }
      const double share = static_cast<double>(right) / static_cast<double>(positions.size());
      table += std::string(test::corpus_charset_name(c.charset)) + ", " + std::string(test::ca_case_name(ca)) + ": " +
               std::to_string(right) + " of " + std::to_string(positions.size()) + " right\n";
      EXPECT_GE(share, 0.95) << test::corpus_charset_name(c.charset) << ", " << test::ca_case_name(ca) << "\n"
                             << wrong.first;
    }
  }
  EXPECT_EQ(moves_lost.count, 0u) << moves_lost.first << table;
  EXPECT_EQ(c1_controls.count, 0u) << c1_controls.first;
  EXPECT_EQ(undercounted.count, 0u) << undercounted.first;
}

// The stray bytes of the issue: a C1 byte under CA[Big5] and CA[EUC-JP] is one U+FFFD; a bad
// byte among the file's last four bytes counts against the charset as any other; a UTF-8
// Latin record with one stray Latin-1 byte keeps its UTF-8 letters, under CA[UTF-8] and
// without.
TEST(SgfCharsetCorpus, TheStrayBytesUsersSentCostOneCharacterAndAreCounted) {
  for (const auto& [charset, ca, name, before] :
       {std::tuple{"CP950", "Big5", "周俊勳", "黑棋"}, std::tuple{"EUC-JP", "EUC-JP", "井山裕太", "黒の"}})
    for (const char stray : {'\x80', '\x85', '\x8E', '\x9F'}) {
      const std::string head = "(;GM[1]FF[4]CA[" + std::string(ca) + "]SZ[19]PB[" + name + "];B[pd]C[" + before;
      const std::string bytes = in(charset, head) + stray + in(charset, " 好手];W[dd])");
      SCOPED_TRACE(std::string(ca) + " " + std::to_string(static_cast<unsigned char>(stray)));
      const test::CorpusReading read = test::read_sgf_file(bytes);
      const test::CorpusReading written = test::read_sgf_utf8(head + "\uFFFD 好手];W[dd])");
      EXPECT_EQ(read.moves, written.moves);
      EXPECT_EQ(read.texts, written.texts);
      EXPECT_EQ(read.how.replaced, 1u);
    }
  // A GB2312 record ending in a bad byte: that byte weighs as any other, and the record's
  // Chinese reads as written.
  for (const char* names : {"PB[古力]PW[常昊]", "PB[柯洁]", "PB[李世石]PW[朴廷桓]C[白棋实地领先]", "PB[王]PW[中]"})
    for (const std::string ca : {"CA[GB2312]", ""}) {
      const std::string head = "(;GM[1]FF[4]" + ca + "SZ[19]" + names + ";B[pd];W[dd]C[6";
      SCOPED_TRACE(head + "\\xBD])");
      const test::CorpusReading read = test::read_sgf_file(in("GB2312", head) + "\xBD])");
      EXPECT_EQ(read.texts, test::read_sgf_utf8(head + "\uFFFD])").texts) << read.how.charset;
      EXPECT_EQ(read.how.replaced, 1u);
    }
  const std::string zoe = "(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[Zoë Müller]PW[José Núñez];B[pd]C[Très bien, caf{}];W[dd]C[Zoë gagne.])";
  const auto zoe_with = [&](const std::string& letter) {
    std::string text = zoe;
    return text.replace(text.find("{}"), 2, letter);
  };
  const test::CorpusReading read = test::read_sgf_file(zoe_with("\xE9"));
  EXPECT_EQ(read.texts, test::read_sgf_utf8(zoe_with("\uFFFD")).texts);
  EXPECT_EQ(read.how.reason, SgfCharsetReason::declared) << read.how.charset;
  // Without CA[], the UTF-8 letters outweigh the one byte that is none.
  const std::string bare = "(;GM[1]FF[4]SZ[19]PB[Zoë]PW[Jos{}];B[pd];W[dd])";
  const auto bare_with = [&](const std::string& letter) {
    std::string text = bare;
    return text.replace(text.find("{}"), 2, letter);
  };
  EXPECT_EQ(test::read_sgf_file(bare_with("\xE9")).texts, test::read_sgf_utf8(bare_with("\uFFFD")).texts);
}
// Stray bytes that the text reads on past with no byte that starts no character, each with
// the record as it must read: in Big5 a stray byte before a character pairs with its lead
// and the misaligned reading ends on the last sign's second byte, an ASCII letter ("。" is
// 0xA1 "C"); in UTF-8 a stray byte inside a character leaves two pieces of it, each one
// U+FFFD; in English text under no CA, a byte that Windows-1252 reads as a sign between
// two letters is no sign.
TEST(SgfCharsetCorpus, AStrayByteTheTextReadsOnPastCostsOneCharacter) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;  // as it must read
    std::size_t replaced;
    const char* charset = nullptr;  // where the reading must keep the file's CA[]
  };
  const std::string big5_head = "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳];B[pd]C[";
  const std::string utf8_head = "(;GM[1]FF[4]SZ[19]PB[柯洁]PW[古力];B[pd]C[黑棋布局很快。";
  const Case cases[] = {
      {"Big5, 0xDF before 白托。", in("CP950", big5_head) + "\xDF" + in("CP950", "白托。];W[dd])"),
       big5_head + "\uFFFD白托。];W[dd])", 1},
      {"Big5, 0xA7 before 封鎖！", in("CP950", big5_head + "黑棋") + "\xA7" + in("CP950", "封鎖！];W[dd])"),
       big5_head + "黑棋\uFFFD封鎖！];W[dd])", 1},
      {"Big5, 0xF4 before 疑問手？", in("CP950", big5_head) + "\xF4" + in("CP950", "疑問手？];W[dd])"),
       big5_head + "\uFFFD疑問手？];W[dd])", 1},
      {"UTF-8, 0xE3 inside 白", utf8_head + "\xE7\x99\xE3\xBD" + "棋拆二？];W[dd])",
       utf8_head + "\uFFFD\uFFFD棋拆二？];W[dd])", 2},
      // The cut é and the stray byte are one damage: the accented letters of the words
      // around it keep the record UTF-8 ("Fr冕ヾ茅ric" as GB18030).
      {"UTF-8 Latin without CA, 0xE1 inside é",
       "(;GM[1]FF[4]SZ[19]PB[Fr\xC3\xE1\xA9" "déric Bérard]PW[Jürgen Groß];B[pd]C[Très bon coup !];W[dd])",
       "(;GM[1]FF[4]SZ[19]PB[Fr\uFFFD\uFFFDdéric Bérard]PW[Jürgen Groß];B[pd]C[Très bon coup !];W[dd])", 2},
      {"GB2312 English, 0x80 between two letters",
       in("GB2312", "(;GM[1]FF[4]SZ[19]PB[古力]PW[Ryan Li];B[pd]C[Black gets strong outsid") + "\x80" +
           "e.];W[dd])",
       "(;GM[1]FF[4]SZ[19]PB[古力]PW[Ryan Li];B[pd]C[Black gets strong outsid\uFFFDe.];W[dd])", 1},
      // FE B7 is a user-defined code that shows nothing: the stray FE goes alone, and 로 (B7 CE)
      // before the blank stays whole.
      {"Code page 949, 0xFE before 로 and a blank",
       in("CP949", "(;GM[1]FF[4]CA[CP949]SZ[19]PB[이창호];B[pd]C[흑1") + "\xFE" +
           in("CP949", "로 젖히는 것이 좋았다.];W[dd])"),
       "(;GM[1]FF[4]CA[CP949]SZ[19]PB[이창호];B[pd]C[흑1\uFFFD로 젖히는 것이 좋았다.];W[dd])", 1, "EUC-KR"},
      // A "]" too many leaves the rest of the comment as stray text between properties, where
      // 好 (8D 44) ends in "D": the lead byte takes it, no bad byte, and the label stands.
      {"Shift_JIS, stray text after a \"]\" too many",
       in("CP932", "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[加藤正夫]PW[ｲﾔﾏ ﾕｳﾀ];B[pn]C[白101]のﾖｾは好手です。ｺｽﾐ];W[jo])"),
       "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[加藤正夫]PW[ｲﾔﾏ ﾕｳﾀ];B[pn]C[白101]のﾖｾは好手です。ｺｽﾐ];W[jo])", 0,
       "Shift_JIS"},
      // A stray lead byte before the blank that ends a name: the name keeps its bytes, though
      // reading them one byte on (BB alone, then 圃漆葬) lands on common characters as well.
      {"GB2312, a stray 0xE1 after 黄云嵩, before a blank",
       in("GB2312", "(;GM[1]FF[4]SZ[19]PB[黄云嵩") + "\xE1" + in("GB2312", " ]PW[许嘉阳];B[pd]C[黑棋分投。];W[dd])"),
       "(;GM[1]FF[4]SZ[19]PB[黄云嵩\uFFFD ]PW[许嘉阳];B[pd]C[黑棋分投。];W[dd])", 1},
      // 0x80 starts no character: it is the stray byte itself, not the second byte of a
      // rarer character read one byte back ("�稳輤慧").
      {"GB2312, 0x80 between 宋容 and 慧",
       in("GB2312", "(;GM[1]FF[4]CA[GB2312]SZ[19]PW[宋容") + "\x80" + in("GB2312", "慧];B[pd];W[dd])"),
       "(;GM[1]FF[4]CA[GB2312]SZ[19]PW[宋容\uFFFD慧];B[pd];W[dd])", 1},
      {"GB18030, 0x80 after 谢赫, before the value's end",
       in("GB18030", "(;GM[1]FF[4]SZ[19]PW[谢赫") + "\x80" + in("GB18030", "];B[fm];W[bn])"),
       "(;GM[1]FF[4]SZ[19]PW[谢赫\uFFFD];B[fm];W[bn])", 1},
      // Traditional text in GBK: 斷後將 keep their bytes before the stray lead byte.
      {"GBK traditional, a stray 0xE0 after 斷後將, before a blank",
       in("GBK", "(;GM[1]FF[4]SZ[19]PB[黄云嵩];B[pd]C[白棋斷後將") + "\xE0" +
           in("GBK", " 十分複雜。這裡白棋打入右邊。];W[dd])"),
       "(;GM[1]FF[4]SZ[19]PB[黄云嵩];B[pd]C[白棋斷後將\uFFFD 十分複雜。這裡白棋打入右邊。];W[dd])", 1},
      // A wrong CA[Shift_JIS] over GB2312: every byte of 陈一鸣 reads as half-width katakana
      // but the last, a lead byte before "]", and the stray byte 0xBA reads as one more. The
      // label loses one character, no more than damage: a wrong label that reads so is kept.
      {"wrong CA[Shift_JIS] over GB2312 names, one stray 0xBA",
       in("GB2312", "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[陈一鸣]PW[Ryan Li];B[pd]C[A mistake.") + "\xBA" +
           " Black should tenuki.];W[dd])",
       "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[ｳﾂﾒｻﾃ\uFFFD]PW[Ryan Li];B[pd]C[A mistake.ｺ Black should tenuki.];W[dd])", 1,
       "Shift_JIS"},
      // A right CA[Shift_JIS] whose text holds half-width katakana keeps its label with a
      // stray byte: GB18030 reads its kana as rarer characters of its own.
      {"Shift_JIS with half-width katakana, a stray 0x80",
       in("CP932", "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[ｲﾔﾏ ﾕｳﾀ]PW[ｼﾊﾞﾉ ﾄﾗﾏﾙ];B[pn]C[白101の") + "\x80" +
           in("CP932", "ﾖｾは好手です。ｺｽﾐ];W[jo])"),
       "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[ｲﾔﾏ ﾕｳﾀ]PW[ｼﾊﾞﾉ ﾄﾗﾏﾙ];B[pn]C[白101の\uFFFDﾖｾは好手です。ｺｽﾐ];W[jo])", 1,
       "Shift_JIS"},
      {"Shift_JIS with half-width katakana, a stray 0xF1 between moves",
       in("CP932", "(;GM[1]FF[4]CA[SJIS]SZ[19]PB[高尾紳路]PW[ｼﾊﾞﾉ ﾄﾗﾏﾙ];B[km]C[黒225のｺｽﾐは好手です。];W[nk]") + "\xF1" +
           ";B[ii];W[dd])",
       "(;GM[1]FF[4]CA[SJIS]SZ[19]PB[高尾紳路]PW[ｼﾊﾞﾉ ﾄﾗﾏﾙ];B[km]C[黒225のｺｽﾐは好手です。];W[nk]\uFFFD;B[ii];W[dd])", 1,
       "Shift_JIS"},
      // English alone but for one stray byte: a euro sign glued to a word is no sign of text.
      {"English, 0x80 glued to a word after a blank",
       "(;GM[1]FF[4]SZ[19]PB[John Fairbairn];B[pd]C[This cut is \x80the start of a long fight.];W[dd])",
       "(;GM[1]FF[4]SZ[19]PB[John Fairbairn];B[pd]C[This cut is \uFFFDthe start of a long fight.];W[dd])", 1},
      // Letters and signs beside no word ("€Õ³", "Ê¦º") are no Latin text: a stray byte and
      // a hanzi.
      {"GB18030, 0x80 before 粘", "(;GM[1]FF[4]SZ[19]AB[pd][dp][pp]C[\x80" + in("GB18030", "粘];W[ed])"),
       "(;GM[1]FF[4]SZ[19]AB[pd][dp][pp]C[\uFFFD粘];W[ed])", 1},
      {"GB18030, 0xBA after 师, before a blank", "(;GM[1]FF[4]SZ[19]C[" + in("GB18030", "师") + "\xBA ];B[gg])",
       "(;GM[1]FF[4]SZ[19]C[师\uFFFD ];B[gg])", 1},
      // Signs of numbers beside digits, and accented letters in words, stay Latin text.
      {"Windows-1252, signs of numbers beside digits",
       in("CP1252", "(;GM[1]FF[4]SZ[19]PB[Jérôme Lefèvre];B[pd]C[Prize €5000, komi 6½, 5° east. Très bien.];W[dd])"),
       "(;GM[1]FF[4]SZ[19]PB[Jérôme Lefèvre];B[pd]C[Prize €5000, komi 6½, 5° east. Très bien.];W[dd])", 0,
       "Windows-1252"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::CorpusReading read = test::read_sgf_file(c.bytes);
    const test::CorpusReading written = test::read_sgf_utf8(c.utf8);
    EXPECT_EQ(read.moves, written.moves);
    EXPECT_EQ(read.texts, written.texts) << read.how.charset;
    EXPECT_EQ(read.how.replaced, c.replaced);
    if (c.charset) {
      EXPECT_EQ(read.how.charset, c.charset);
    }
  }
}
}  // namespace
}  // namespace orv
