// The charset rule on files written byte by byte with their truth known: a label keeps its
// text over one stray byte, a one-byte Latin label gives way only to proof that another
// charset wrote the text, a collection's game without CA[] takes the label of the game
// before it, and a stray byte before a character whose second byte is ASCII costs that one
// character, counted. The judge compares the decoded text with the record as written in
// UTF-8, character by character, never with the decoder's own view.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/iconv_converter.h"
#include "common/interface_language.h"
#include "records/sgf_charset.h"
#include "records/sgf_text.h"
#include "tests/support/sgf_charset_corpus.h"

namespace orv {
namespace {

// The UTF-8 text in the charset, as iconv writes it.
std::string in(const char* charset, const std::string& utf8) {
  IconvConverter to(charset, "UTF-8");
  return to.convert(utf8, false, {}).value_or("(not encodable)");
}

struct Read {
  std::string text;
  SgfTextReading how;
};

Read read(const std::string& bytes) {
  Read r;
  r.text = decode_sgf_text(bytes, &r.how).value_or("(not decoded)");
  return r;
}

// How many characters of `written` a reading shows otherwise around the one place it
// differs, and how many stand in their place: all that lies between the longest common
// start and the longest common end.
std::pair<std::size_t, std::size_t> differing(const std::string& written, const std::string& read) {
  const std::u32string w = utf8_characters(written);
  const std::u32string r = utf8_characters(read);
  std::size_t start = 0;
  while (start < w.size() && start < r.size() && w[start] == r[start]) ++start;
  std::size_t end = 0;
  while (end < w.size() - start && end < r.size() - start && w[w.size() - 1 - end] == r[r.size() - 1 - end]) ++end;
  return {w.size() - start - end, r.size() - start - end};
}

// Whether the decoded text cuts into the values, nodes and branches the record has.
bool same_structure(const std::string& written, const std::string& read) {
  return sgf_structure(SgfCharset::utf8, written) == sgf_structure(SgfCharset::utf8, read);
}

// A file of `record` in the charset with `stray` put in at byte `at` of its encoding.
std::string with_stray(const std::string& encoded, std::size_t at, char stray) {
  std::string bytes = encoded;
  bytes.insert(at, 1, stray);
  return bytes;
}

// The record in the charset read with `stray` put in before the first `before` in it, and
// the text that reading should show: the record with one U+FFFD there.
// A record, the charset it is written in, and a stray byte put in before the first bytes of
// `before` in it.
struct StrayBefore {
  const char* encoder;
  const char* record;
  const char* before;
  char stray;
};

std::pair<Read, std::string> read_with_stray_before(const char* charset, const std::string& record,
                                                    const std::string& before, char stray) {
  const std::string encoded = in(charset, record);
  std::string expected = record;
  expected.insert(expected.find(before), "\uFFFD");
  return {read(with_stray(encoded, encoded.find(in(charset, before)), stray)), expected};
}

// The offsets of the bytes above ASCII of the encoded record, and the offset after each.
std::vector<std::size_t> offsets_in_text(const std::string& encoded) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < encoded.size(); ++i)
    if (static_cast<unsigned char>(encoded[i]) >= 0x80) {
      at.push_back(i);
      if (i + 1 < encoded.size() && static_cast<unsigned char>(encoded[i + 1]) < 0x80) at.push_back(i + 1);
    }
  return at;
}

// One stray byte, wherever it stands: the file reads in the charset it reads in undamaged,
// its label kept, and cuts into the same values; its text is as written but for at most two
// characters beside the damage (three standing instead: a character's halves and the stray
// byte), said in the line, at every position for a byte that makes no character with its
// neighbours and at 98 in 100 for a lead byte, which may pair with them; and wherever the
// line speaks of a character that could not be read, it counts every character lost.
void expect_one_stray_byte_costs_a_character(const std::string& utf8, const std::string& encoded,
                                             const std::string& charset, SgfCharsetReason reason) {
  const Read whole = read(encoded);
  ASSERT_EQ(whole.text, utf8);
  ASSERT_EQ(whole.how.charset, charset);
  std::size_t label_lost = 0;
  std::size_t text_lost = 0;
  std::size_t lead_positions = 0;
  std::size_t lead_text_lost = 0;
  std::size_t undercounted = 0;
  for (const std::size_t at : offsets_in_text(encoded))
    // 0x80, "@", "`" and "~" inside a Hangul character make a code that code page 949
    // leaves unmapped, 0xFF starts no character; 0xA1 and 0xB0 are lead bytes, 0xFE the
    // lead byte of a row no decoder maps, whose pair with the next lead byte shifts the
    // plain decoders' pairs to the end of the text.
    for (const char stray : {'\x80', '@', '`', '~', '\xFF', '\xA1', '\xB0', '\xFE'}) {
      const bool lead = static_cast<unsigned char>(stray) >= 0xA1 && static_cast<unsigned char>(stray) < 0xFF;
      const Read r = read(with_stray(encoded, at, stray));
      const auto [lost, standing] = differing(utf8, r.text);
      const bool label = r.how.charset == charset && r.how.reason == reason && same_structure(utf8, r.text);
      const bool text = lost <= 2 && standing <= 3 && (lost == 0 || r.how.replaced > 0);
      label_lost += !label;
      lead_positions += lead;
      (lead ? lead_text_lost : text_lost) += !text;
      const bool counted = r.how.replaced == 0 || r.how.replaced + r.how.misread >= lost;
      undercounted += !counted;
      if ((!label || (!text && !lead) || !counted) && label_lost + text_lost + undercounted <= 5)
        ADD_FAILURE() << "stray 0x" << std::hex << (static_cast<unsigned>(stray) & 0xFF) << std::dec << " at byte "
                      << at << ": read as " << r.how.charset << " (reason " << static_cast<int>(r.how.reason) << "), "
                      << lost << " lost, " << r.how.replaced << " + " << r.how.misread << " counted: " << r.text;
    }
  EXPECT_EQ(label_lost, 0u);
  EXPECT_EQ(undercounted, 0u);
  EXPECT_EQ(text_lost, 0u);
  EXPECT_LE(lead_text_lost * 50, lead_positions);
}

const std::string kKoreanComment =
    "흑의 포석이 빠르다. 백은 실리로 앞서 있다. 이 대국은 삼성화재배 결승의 승부처였다고 하는 평가가 많았던 명국이다.";

TEST(SgfCharsetRule, AKoreanLabelIsKeptOverOneStrayByteAnywhere) {
  for (const char* ca : {"CP949", "EUC-KR"}) {
    SCOPED_TRACE(ca);
    const std::string name = "(;GM[1]FF[4]CA[" + std::string(ca) + "]SZ[19]PB[이세돌];B[pd];W[dd])";
    expect_one_stray_byte_costs_a_character(name, in("CP949", name), "EUC-KR", SgfCharsetReason::declared);
    const std::string names = "(;GM[1]FF[4]CA[" + std::string(ca) + "]SZ[19]PB[이세돌]PW[이창호];B[pd];W[dd])";
    expect_one_stray_byte_costs_a_character(names, in("CP949", names), "EUC-KR", SgfCharsetReason::declared);
    const std::string commented =
        "(;GM[1]FF[4]CA[" + std::string(ca) + "]SZ[19]PB[이세돌]PW[신진서]C[" + kKoreanComment + "];B[pd];W[dd])";
    expect_one_stray_byte_costs_a_character(commented, in("CP949", commented), "EUC-KR", SgfCharsetReason::declared);
  }
}

// A label is kept while its reading loses at most two characters (or one in a hundred above
// ASCII): a short record of EUC-JP names, which GB18030 reads as common hanzi, keeps CA[EUC-JP]
// over two bytes that start no character, and gives way to the weighing over three.
TEST(SgfCharsetRule, ALabelIsKeptOverTwoLostCharactersAndNoMore) {
  const std::string record = "(;GM[1]FF[4]CA[EUC-JP]SZ[19]PB[井山裕太]PW[張栩];B[pd];W[dd])";
  const std::string encoded = in("EUC-JP", record);
  std::string damaged = encoded;
  for (const char* after : {"井", "張"}) damaged.insert(damaged.find(in("EUC-JP", after)) + 2, 1, '\xFF');
  const Read two = read(damaged);
  EXPECT_EQ(two.how.charset, "EUC-JP") << two.text;
  EXPECT_EQ(two.how.reason, SgfCharsetReason::declared);
  EXPECT_EQ(two.text, "(;GM[1]FF[4]CA[EUC-JP]SZ[19]PB[井\uFFFD山裕太]PW[張\uFFFD栩];B[pd];W[dd])");
  damaged.insert(damaged.find(in("EUC-JP", "裕")) + 2, 1, '\xFF');
  EXPECT_EQ(read(damaged).how.reason, SgfCharsetReason::does_not_fit);
}

// A label is judged over all the text weighed (32 KB), not its first page: GB2312 text under
// a wrong CA[Big5] whose first 2.6 KB Big5's decoders read cleanly, and whose later comments
// they read as private-use codes (人 is C8 CB, a row Big5 leaves to its users), gives the
// label way.
TEST(SgfCharsetRule, AWrongLabelIsJudgedOverAllTheTextWeighed) {
  const std::string clean = "的是不了在有我他这个们中来上大为和国地到以说时要就出会可也你对生能而子那得于着下自之年过";
  std::string record = "(;GM[1]FF[4]CA[Big5]SZ[19]PB[柯洁]PW[古力]";
  while (in("GBK", record).size() < 2700) record += ";B[pd]C[" + clean + "。];W[dd]";
  for (int k = 0; k < 10; ++k) record += ";B[pp]C[人然去如日全三任入认却权取确让];W[dp]";
  record += ")";
  const Read r = read(in("GBK", record));
  EXPECT_EQ(r.how.charset, "GB18030");
  EXPECT_EQ(r.how.reason, SgfCharsetReason::does_not_fit);
  EXPECT_EQ(r.text, record);
}

// Without CA[], a Korean record long enough to be known as Korean stays Korean: one stray
// byte never moves the whole record to another charset.
TEST(SgfCharsetRule, OneStrayByteNeverMovesAKoreanRecordWithoutLabel) {
  const std::string record = "(;GM[1]FF[4]SZ[19]PB[이세돌]PW[신진서]C[" + kKoreanComment + "];B[pd];W[dd]C[" +
                             kKoreanComment + "];B[pp])";
  expect_one_stray_byte_costs_a_character(record, in("CP949", record), "EUC-KR", SgfCharsetReason::not_declared);
}

// A game of `moves` moves on distinct points, with `comment(k)` after every tenth move.
template <typename Comment>
std::string long_game(const std::string& root, int moves, Comment comment) {
  std::string game = "(;GM[1]FF[4]SZ[19]" + root;
  for (int k = 0; k < moves; ++k) {
    const char colour = k % 2 ? 'W' : 'B';
    game += std::string(";") + colour + "[" + static_cast<char>('a' + k % 19) + static_cast<char>('a' + k / 19) + "]";
    if (k % 10 == 9) game += "C[" + comment(k / 10) + "]";
  }
  return game + ")";
}

// A one-byte Latin label is kept wherever no other charset proves it wrote the text: the
// label's letters (Ż, ł, Š, Ő under ISO-8859-2 and Windows-1250) make its words, and signs
// (€, « ») are no evidence against it. It gives way to UTF-8 of several-byte characters
// and to Chinese that another charset reads as its common characters where the label's
// reading holds no word.
TEST(SgfCharsetRule, ALatinLabelGivesWayOnlyToProof) {
  const char* const pairs[] = {"Ää Àà Ââ", "Åå Ææ Çç", "Èè Éé Êê", "Ëë Íí Îî"};
  const std::string latin_game = long_game("CA[ISO-8859-1]PB[Åsa Öberg]PW[Jérôme Lefèvre]", 200, [&](int k) {
    return k == 7 ? std::string("»«»«") : std::string(pairs[k % 4]);
  });
  struct Case {
    const char* name;
    const char* charset;  // the charset iconv writes the record in
    std::string utf8;
    std::string read_as;
    SgfCharsetReason reason;
  };
  const std::vector<Case> cases = {
      {"Polish and Czech under ISO-8859-2", "ISO-8859-2",
       "(;GM[1]CA[ISO-8859-2]PB[Żółć]PW[Šťá]C[Őrző];B[pd];W[dd])", "ISO-8859-2", SgfCharsetReason::declared},
      {"a Polish name under Windows-1250", "CP1250", "(;GM[1]CA[Windows-1250]PB[Łukasz Żółć]PW[Kim];B[pd];W[dd])",
       "Windows-1250", SgfCharsetReason::declared},
      {"the euro under ISO-8859-15", "ISO-8859-15", "(;GM[1]CA[ISO-8859-15]C[€€€];B[pd];W[dd])", "ISO-8859-15",
       SgfCharsetReason::declared},
      {"guillemets under Windows-1252", "CP1252", "(;GM[1]CA[Windows-1252]C[«ÀÉ»];B[pd];W[dd])", "Windows-1252",
       SgfCharsetReason::declared},
      {"200 moves of accented pairs and guillemets under ISO-8859-1", "LATIN1", latin_game, "Windows-1252",
       SgfCharsetReason::declared},
      {"Chinese under ISO-8859-1", "GB2312", "(;GM[1]CA[ISO-8859-1]PB[古力]PW[常昊]C[黑棋布局很快，白棋实地领先。];B[pd])",
       "GB18030", SgfCharsetReason::does_not_fit},
      {"UTF-8 under ISO-8859-1", "UTF-8", "(;GM[1]CA[ISO-8859-1]PB[José]PW[Müller];B[pd];W[dd])", "UTF-8",
       SgfCharsetReason::does_not_fit},
      {"UTF-8 under ISO-8859-2", "UTF-8", "(;GM[1]CA[ISO-8859-2]PB[Żółć];B[pd];W[dd])", "UTF-8",
       SgfCharsetReason::does_not_fit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = read(in(c.charset, c.utf8));
    EXPECT_EQ(r.text, c.utf8);
    EXPECT_EQ(r.how.charset, c.read_as);
    EXPECT_EQ(r.how.reason, c.reason);
    EXPECT_EQ(r.how.replaced, 0u);
  }
}

// Any one-byte label gives way to valid UTF-8 of characters of two bytes: Cyrillic,
// Greek and Latin UTF-8 under a wrong CA[] of such a charset read as UTF-8, said in the line;
// text of the label's own charset keeps it.
// A label is judged by what its decoders show, not by its form alone: Big5 text whose
// characters stand in rows GB2312 leaves to its users (AA..AF), which every byte pairs in
// but the decoders show as private use, gives way under CA[GB2312].
TEST(SgfCharsetRule, ALabelWhoseDecodersShowNothingForItsCodesGivesWay) {
  const std::string record = "(;CA[GB2312]PB[x]C[阿哄帝弈怎活炮狠省秋紅美倒哲振];B[pd])";
  const std::string bytes = in("BIG5", record);
  ASSERT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char b) {
    return static_cast<unsigned char>(b) < 0x80 || (static_cast<unsigned char>(b) >= 0xA1 && static_cast<unsigned char>(b) != 0xFF);
  }));
  const Read r = read(bytes);
  EXPECT_EQ(r.how.charset, "Big5");
  EXPECT_EQ(r.how.reason, SgfCharsetReason::does_not_fit);
  EXPECT_EQ(r.text, record);
}

TEST(SgfCharsetRule, AOneByteLabelGivesWayToUtf8) {
  struct Case {
    const char* charset;  // the charset iconv writes the record in
    const char* ca;
    const char* read_as;
    SgfCharsetReason reason;
  };
  const std::string utf8_record = "(;GM[1]FF[4]CA[%]SZ[19]PB[Сергей Ким]PW[Ἀλέξανδρος]C[Хороший ход.];B[pd];W[dd])";
  const std::string cyrillic_record = "(;GM[1]FF[4]CA[%]SZ[19]PB[Сергей Ким]C[Хороший ход.];B[pd];W[dd])";
  const std::vector<Case> cases = {
      {"UTF-8", "windows-1251", "UTF-8", SgfCharsetReason::does_not_fit},
      {"UTF-8", "KOI8-R", "UTF-8", SgfCharsetReason::does_not_fit},
      {"UTF-8", "ISO-8859-7", "UTF-8", SgfCharsetReason::does_not_fit},
      {"UTF-8", "ISO-8859-5", "UTF-8", SgfCharsetReason::does_not_fit},
      {"CP1251", "windows-1251", "windows-1251", SgfCharsetReason::declared},
      {"KOI8-R", "KOI8-R", "KOI8-R", SgfCharsetReason::declared},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.charset) + " under " + c.ca);
    std::string utf8 = std::string(c.charset) == "UTF-8" ? utf8_record : cyrillic_record;
    utf8.replace(utf8.find('%'), 1, c.ca);
    const Read r = read(in(c.charset, utf8));
    EXPECT_EQ(r.text, utf8);
    EXPECT_EQ(r.how.charset, c.read_as);
    EXPECT_EQ(r.how.reason, c.reason);
  }
}

// A collection whose CA[] stands only in its first game: the later games are read by that
// label too, in every double-byte charset, and the line names no other charset.
TEST(SgfCharsetRule, AGameWithoutLabelTakesTheLabelOfTheGameBeforeIt) {
  struct Case {
    const char* charset;
    const char* ca;
    const char* read_as;
    std::string first;
    std::string second;
  };
  const std::vector<Case> cases = {
      {"CP949", "EUC-KR", "EUC-KR", "PB[이세돌]PW[이창호]", "PB[신진서]PW[박정환]"},
      {"CP949", "CP949", "EUC-KR", "PB[이세돌]C[흑의 포석이 빠르다.]", "PB[신진서]C[백 붙임?]"},
      {"CP932", "Shift_JIS", "Shift_JIS", "PB[井山裕太]C[黒の布石は速い。]", "PB[張栩]PW[結城聡]"},
      {"EUC-JP", "EUC-JP", "EUC-JP", "PB[井山裕太]C[黒の布石は速い。]", "PB[張栩]PW[結城聡]"},
      {"BIG5", "Big5", "Big5", "PB[周俊勳]C[黑棋實地領先]", "PB[林海峰]PW[王立誠]"},
      {"GBK", "GBK", "GB18030", "PB[柯潔]C[黑棋很快]", "PB[聶衛平]PW[王立誠]"},
      {"GB2312", "GB2312", "GB18030", "PB[古力]C[黑棋很快]", "PB[常昊]PW[柯洁]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ca);
    const std::string utf8 = "(;GM[1]FF[4]CA[" + std::string(c.ca) + "]SZ[19]" + c.first + ";B[pd];W[dd])\n(;GM[1]FF[4]SZ[19]" +
                             c.second + ";B[qd];W[dc])\n(;GM[1]FF[4]SZ[19]" + c.second + ";B[pp])";
    const Read r = read(in(c.charset, utf8));
    EXPECT_EQ(r.text, utf8);
    EXPECT_EQ(r.how.charset, c.read_as);
    EXPECT_EQ(r.how.reason, SgfCharsetReason::declared);
    EXPECT_TRUE(r.how.other_games.empty()) << r.how.other_games.front();
    EXPECT_EQ(sgf_charset_note(r.how, "games.sgf"), "");
  }
  // A game with a CA[] of its own is read by it, and the line names its charset; the game
  // after it without CA[] takes that label.
  const std::string korean = "(;GM[1]CA[EUC-KR]PB[이세돌];B[pd])";
  const std::string utf8_game = "(;GM[1]CA[UTF-8]PB[井山裕太];B[pd])";
  const std::string bare_utf8 = "(;GM[1]PB[張栩];B[dd])";
  const Read r = read(in("CP949", korean) + utf8_game + bare_utf8);
  EXPECT_EQ(r.text, korean + utf8_game + bare_utf8);
  EXPECT_EQ(r.how.charset, "EUC-KR");
  EXPECT_EQ(r.how.other_games, std::vector<std::string>{"UTF-8"});
}

// GBK text, a stray byte right before a character whose second byte is ASCII (頭 is EE 5E,
// 誠 D5 5C, 許 D4 53, 這 DF 40, 說 D5 66): read from the stray byte on, the text pairs
// misaligned with no bad byte up to that ASCII byte. The reading picks up where the text
// reads as written: at most the stray byte and one character beside it read otherwise, and
// the line counts them.
TEST(SgfCharsetRule, AStrayByteBeforeACharacterEndingInAsciiCostsOneCharacterCounted) {
  const std::string text = "許多棋迷認為功夫在棋外頭很快，這個說法對嗎？王立誠與聶衛平";
  for (const std::string ca : {"CA[GBK]", ""}) {
    SCOPED_TRACE(ca.empty() ? "no CA" : ca);
    const std::string record = "(;GM[1]FF[4]" + ca + "SZ[19]PB[柯潔]PW[王立誠]C[" + text + "];B[pd];W[dd])";
    const std::string encoded = in("GBK", record);
    const Read whole = read(encoded);
    ASSERT_EQ(whole.text, record);
    std::size_t wrong = 0;
    for (std::size_t at = 0, length = 1; at + 1 < encoded.size(); at += length) {
      // Before each character of two bytes whose second byte is ASCII.
      length = static_cast<unsigned char>(encoded[at]) >= 0x81 ? 2 : 1;
      if (length == 1 || static_cast<unsigned char>(encoded[at + 1]) >= 0x80) continue;
      for (const char stray : {'\xB0', '\xD4', '\xEE', '\x81', '\xFE', '\xA1'}) {
        const Read r = read(with_stray(encoded, at, stray));
        const auto [lost, standing] = differing(record, r.text);
        const bool right = r.how.charset == "GB18030" && lost <= 2 && standing <= 3 &&
                           r.how.replaced + r.how.misread >= lost &&
                           same_structure(record, r.text);
        if (!right && ++wrong <= 5)
          ADD_FAILURE() << "stray 0x" << std::hex << (static_cast<unsigned>(stray) & 0xFF) << std::dec << " at byte "
                        << at << ": read as " << r.how.charset << ", " << lost << " lost, " << r.how.replaced
                        << " counted: " << r.text;
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

// A stray byte after the last "]" of a file, before the ")" that ends it: the label is kept
// and the text read as written, though another charset's split, pairing the value's last
// character with that "]" (다 is B4 D9, and D9 "]" is a character of Big5), reads on to the
// end of the file with no stray text: it has swallowed the tree's end.
TEST(SgfCharsetRule, AStrayByteAfterTheLastValueKeepsTheLabel) {
  struct Case {
    const char* charset;
    const char* ca;
    const char* read_as;
    std::string comment;
  };
  const std::vector<Case> cases = {
      {"CP949", "CP949", "EUC-KR", "쌰 좋다"},  // 쌰 is one of code page 949's further Hangul
      {"CP949", "EUC-KR", "EUC-KR", "똠 좋다"},
      {"CP949", "CP949", "EUC-KR", "백의 걸침은 느슨했다"},
      {"GB2312", "GB2312", "GB18030", "黑棋实地领先"},
      {"EUC-JP", "EUC-JP", "EUC-JP", "黒の布石は速い"},
  };
  for (const Case& c : cases)
    for (const char stray : {'\x80', '\xA1', '\xFF'}) {
      SCOPED_TRACE(std::string(c.ca) + " " + c.comment);
      const std::string head = "(;GM[1]FF[4]CA[" + std::string(c.ca) + "]SZ[19];B[pd];W[dd]C[" + c.comment + "]";
      const Read r = read(in(c.charset, head) + stray + ")\n");
      EXPECT_EQ(r.text, head + "\uFFFD)\n");
      EXPECT_EQ(r.how.charset, c.read_as);
      EXPECT_EQ(r.how.reason, SgfCharsetReason::declared);
    }
}

// Text dense with characters whose second byte is "\" (許功蓋 in Big5, 表ソ能 in Shift_JIS,
// 誠 in GBK), then a stray byte before a later value's "]": the label's split still follows
// both readings of that byte far enough to keep the moves after it, and the label is kept.
TEST(SgfCharsetRule, TextDenseWithEscapesLeavesTheLabelItsLookAheads) {
  struct Case {
    const char* charset;
    const char* ca;
    const char* read_as;
    std::string dense;
    std::string names;
    char stray;
  };
  const std::vector<Case> cases = {
      {"CP950", "Big5", "Big5", "許功蓋，", "PB[芮乃偉]PW[吳清源]", '\xF8'},
      {"CP932", "Shift_JIS", "Shift_JIS", "表ソ能、", "PB[井山裕太]PW[張栩]", '\x81'},
      {"GBK", "GBK", "GB18030", "王立誠，", "PB[聶衛平]PW[王立誠]", '\xD5'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ca);
    std::string dense;
    for (int k = 0; k < 60; ++k) dense += c.dense;
    const std::string head = "(;GM[1]FF[4]CA[" + std::string(c.ca) + "]SZ[19]" + c.names + "C[" + dense + "];B[pd]C[好";
    const std::string tail = "];W[dd];B[pp])";
    const Read r = read(in(c.charset, head) + c.stray + in(c.charset, tail));
    EXPECT_EQ(r.text, head + "\uFFFD" + tail);
    EXPECT_EQ(r.how.charset, c.read_as);
    EXPECT_EQ(r.how.reason, SgfCharsetReason::declared);
  }
}

// Generated records that lost moves, by their seeds: every file of each, under its right
// CA[], none and a wrong one, keeps its moves. A Shift_JIS record under a wrong CA[GBK]
// whose comment ends in 望 (96 5D) before "](A)": the lead byte read alone closed the value
// there and made a variation of "(A)", which the rest of the game then followed. A GBK
// record whose comment ends in a lead byte before "]": read with the "]", the value ran on.
TEST(SgfCharsetRule, TheGeneratedRecordsThatLostMovesKeepThem) {
  using test::CorpusCharset;
  using test::CorpusDamage;
  using test::CorpusKind;
  struct Case {
    CorpusCharset charset;
    CorpusKind kind;
    std::uint32_t seed;
    CorpusDamage damage;
  };
  const std::vector<Case> cases = {
      {CorpusCharset::shift_jis, CorpusKind::delimiter_trail, 9313540, CorpusDamage::stray_byte},
      {CorpusCharset::gbk, CorpusKind::extension_characters, 9314304, CorpusDamage::lead_before_bracket},
  };
  for (const Case& c : cases) {
    test::SeededChoices choices(c.seed);
    const std::optional<test::CorpusCase> made = test::make_corpus_case(c.charset, c.kind, choices, c.damage);
    ASSERT_TRUE(made) << c.seed;
    for (const test::CorpusFile& file : made->files) {
      const test::CorpusVerdict verdict = test::judge_corpus_file(*made, file);
      EXPECT_TRUE(verdict.moves_right) << c.seed << " CA[" << file.declared << "]: " << verdict.difference;
    }
  }
}

// A stray lead byte right before one of GB18030's four-byte characters (• is 81 36 A6 31,
// ✓ 81 37 BD 37, 㐀 81 39 EE 39): the reading picks up at that character, whose second
// byte is a digit a lead byte could take, and shows the stray byte alone.
TEST(SgfCharsetRule, AStrayByteBeforeAFourByteCharacterCostsItNothing) {
  struct Case {
    std::string before;
    char stray;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"参考图 ", '\xB0', "• 变化一"},
      {"参考图 ", '\xCB', "• 变化一"},
      {"黑棋好手 ", '\xD5', "✓"},
      {"", '\xEE', "㐀字的读音？"},
  };
  for (const std::string ca : {"CA[GB18030]", ""})
    for (const Case& c : cases) {
      SCOPED_TRACE(ca + " " + c.after);
      const std::string head = "(;GM[1]FF[4]" + ca + "SZ[19];B[pd]C[" + c.before;
      const std::string tail = c.after + "];W[dd])";
      const Read r = read(in("GB18030", head) + c.stray + in("GB18030", tail));
      EXPECT_EQ(r.text, head + "\uFFFD" + tail);
      EXPECT_EQ(r.how.charset, "GB18030");
      EXPECT_EQ(r.how.replaced, 1u);
    }
}

// A stray byte inside a Hangul syllable of a short Korean record without CA[] (0x80 between
// 최's bytes, C3 80 D6, which GB18030 reads as 脌 and goes on reading as common hanzi): the
// stray byte and the halves of the syllable it split weigh as one damage, and the record
// stays Korean.
TEST(SgfCharsetRule, AStrayByteInsideASyllableKeepsAShortKoreanRecordKorean) {
  const std::string record =
      "(;GM[1]FF[4]SZ[19]PB[신민준]PW[최정];B[pl];W[se]C[백 치중!];B[el];W[sk]C[묘수!];B[fm]C[백 벌림!];B[dc]C[햏]"
      ";W[hp]C[백 침입!];B[qe]C[악수.];W[di]C[똠방각하!])";
  const std::string encoded = in("CP949", record);
  const std::size_t at = encoded.find(in("CP949", "최")) + 1;
  for (const char stray : {'\x80', '\xFF'}) {
    const Read r = read(with_stray(encoded, at, stray));
    EXPECT_EQ(r.how.charset, "EUC-KR") << r.text;
    const auto [lost, standing] = differing(record, r.text);
    EXPECT_LE(lost, 1u) << r.text;
    EXPECT_LE(standing, 3u) << r.text;
  }
  // A stray ASCII byte that no syllable takes as its second byte, inside one: the halves read
  // alone around it are one damage, as one stray byte is.
  const std::string result =
      "(;GM[1]FF[4]SZ[19]AB[pd][dp][pp]RE[백 15집반승]PB[목진석]PW[강동윤];W[ls];B[ir];W[pi];B[on])";
  const std::string result_bytes = in("CP949", result);
  for (const char stray : {'@', '`', '~'}) {
    const Read r = read(with_stray(result_bytes, result_bytes.find(in("CP949", "집")) + 1, stray));
    EXPECT_EQ(r.how.charset, "EUC-KR") << r.text;
    const auto [lost, standing] = differing(result, r.text);
    EXPECT_LE(lost, 1u) << r.text;
    EXPECT_LE(standing, 3u) << r.text;
  }
}

// ICU's detector gives up on a charset's reading at a bad byte: a stray "@" inside "依" (B0
// CD in EUC-JP) left it sure of Big5, and the whole record was read as Big5. It reads the
// sample again without the bad bytes of a charset that reads the text with a damage.
TEST(SgfCharsetRule, OneStrayByteLeavesTheDetectorSureOfTheRecordsOwnCharset) {
  const std::string record =
      "(;GM[1]FF[4]SZ[19]PB[武宮正樹]PW[謝依旻]RE[白14目半勝ち]KM[6.5];B[lg]C[ソフトな受け。];W[oa]C[黒のハネ？];"
      "B[dm]C[なぜ？];W[mg];B[ak];W[sq]C[黒の打ち込み！];B[nl];W[fd]C[これは痛い！];B[fb];W[hi]C[疑問手？])";
  const std::string encoded = in("EUC-JP", record);
  ASSERT_EQ(read(encoded).how.charset, "EUC-JP");
  for (const char stray : {'@', '\x80'}) {
    const Read r = read(with_stray(encoded, encoded.find(in("EUC-JP", "依")) + 1, stray));
    EXPECT_EQ(r.how.charset, "EUC-JP") << r.text;
    EXPECT_LE(differing(record, r.text).first, 1u) << r.text;
  }
}

// Short Japanese comments with half-width katakana, without CA[]: GB18030 reads their bytes
// as hanzi that weigh nearly as well, and ICU's detector, sure of Shift_JIS, decides. It is
// asked only where its verdict could decide: these records must still reach it.
TEST(SgfCharsetRule, TheDetectorDecidesShortJapaneseCommentsThatGb18030ReadsNearlyAsWell) {
  const char* records[] = {
      "(;GM[1]FF[4]SZ[19]PB[村川大介]PW[向井千瑛];B[nc]C[黒160のｳﾁｺﾐは可能性を残す手です。];W[cp];B[ge];W[pe];"
      "B[id];W[bq];B[og];W[ah];B[ao];W[en];B[ln];W[rd];B[fm];W[ll]C[黒15のｳﾁｺﾐは形勢を損じました。ﾖｾ])",
      "(;GM[1]FF[4]SZ[19]PB[武宮正樹]PW[ｼﾊﾞﾉ ﾄﾗﾏﾙ];B[qs]C[黒52のｷﾘは可能性を残す手です。ﾊﾈ];W[js];B[kp];W[bg];"
      "B[lo];W[gp];B[ns];W[ep];B[cr];W[os]C[白181のﾌﾟﾛは本手と言えます。])",
  };
  for (const char* record : records) {
    const Read r = read(in("CP932", record));
    EXPECT_EQ(r.how.charset, "Shift_JIS") << r.text;
    EXPECT_EQ(r.text, record);
  }
}

// GB18030 text under a wrong CA[windows-1252], with a stray byte: its characters whose
// second byte is "]" ("沒" is 9B 5D) end the label's values early, so that the text after
// each stands between properties and a ";" there makes a node. GB18030 reads every value
// whole but for the stray byte: the label gives way, and the moves and the text stay.
TEST(SgfCharsetRule, AOneByteLabelThatCutsTheValuesGivesWayWhereAnotherReadsThemWhole) {
  const std::string record =
      "(;GM[1]FF[4]CA[windows-1252]SZ[19]PB[常昊]PW[党毅飞]C[实战沒計謀];W[qd];B[cq]C[黑棋如果祈禱出沒;可以脱先！]"
      ";W[pi]C[这里出沒;是好手！];B[kh]C[白棋揮;手。];W[kq])";
  const auto [r, expected] = read_with_stray_before("GBK", record, "沒計謀", '\x80');
  EXPECT_EQ(r.text, expected);
  EXPECT_EQ(r.how.charset, "GB18030");
  EXPECT_EQ(r.how.reason, SgfCharsetReason::does_not_fit);
}

// A short GB2312 name under a wrong CA[UTF-8] reads as UTF-8 damage alone: "胜负手" shows
// "ʤ���", and "本手" "���", three U+FFFD in a row that one stray byte could make. Where
// nothing else of the reading is UTF-8 text, the label gives way; one U+FFFD beside
// English, or U+FFFD beside Chinese that UTF-8 reads, keeps a right CA[UTF-8].
TEST(SgfCharsetRule, AUtf8LabelWhoseReadingShowsOnlyDamageGivesWay) {
  for (const std::string names : {"PB[胜负手]PW[小目]EV[定式]", "PB[本手]PW[小目]"}) {
    const std::string record = "(;GM[1]FF[4]CA[UTF-8]SZ[19]" + names + ";B[pd];W[dd])";
    const Read r = read(in("GBK", record));
    EXPECT_EQ(r.text, record);
    EXPECT_EQ(r.how.charset, "GB18030");
    EXPECT_EQ(r.how.reason, SgfCharsetReason::does_not_fit);
  }
  const std::string english = "(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[Janice Kim Jos\xE9]C[Good move!];B[pd];W[dd])";
  const Read latin = read(english);
  EXPECT_EQ(latin.how.charset, "UTF-8");
  EXPECT_EQ(latin.how.reason, SgfCharsetReason::declared);
  EXPECT_EQ(latin.how.replaced, 1u);
  std::string chinese = "(;GM[1]FF[4]CA[UTF-8]SZ[19]PB[李昌镐]PW[曹薰铉];B[pd];W[dd])";
  chinese.insert(chinese.find("昌") + 1, 1, '\xC3');
  const Read cut = read(chinese);
  EXPECT_EQ(cut.how.charset, "UTF-8");
  EXPECT_EQ(cut.how.reason, SgfCharsetReason::declared);
  EXPECT_NE(cut.text.find("PW[曹薰铉]"), std::string::npos) << cut.text;
}

// Latin words right after Chinese text ("柯洁VS AlphaGo", "古力vs李世石", "AI推荐"), and
// points named by their column and row ("推荐C3位"): the capital that begins each could be a
// second byte, but a word or a point is the text's own, and the record reads as written with
// no line.
TEST(SgfCharsetRule, LatinWordsAfterChineseTextReadAsWritten) {
  for (const std::string ca : {"CA[GB2312]", "CA[GBK]", ""}) {
    const std::string record = "(;GM[1]FF[4]" + ca +
                               "SZ[19]PB[柯洁]PW[AlphaGo]EV[第21届LG杯世界棋王战，柯洁VS AlphaGo]"
                               "C[人机大战：柯洁VS阿尔法围棋。中国Vs韩国，李世石VS AlphaGo。韩国KBS杯，AI推荐。Leela Zero推荐C3位。"
                               "古力vs李世石，黑棋打劫ko材不足。];B[pd];W[dd])";
    const Read r = read(in("GBK", record));
    EXPECT_EQ(r.text, record);
    EXPECT_EQ(r.how.charset, "GB18030");
    EXPECT_EQ(r.how.replaced + r.how.misread, 0u) << r.text;
  }
  const std::string big5 = "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳]PW[林至涵]C[周俊勳vs林至涵，AI推薦D4位。];B[pd];W[dd])";
  const Read r = read(in("CP950", big5));
  EXPECT_EQ(r.text, big5);
  EXPECT_EQ(r.how.replaced + r.how.misread, 0u) << r.text;
}

// Players' names in GBK whose characters have an ASCII second byte ("趙" is DA 77, "許"
// D4 53), and a stray byte before one: code page 949 reads the stray byte and the first byte
// as a syllable and leaves the second alone ("곙w"), with nothing it cannot read. Its reading
// leaves a small letter alone between characters, which no text writes, and a damage that
// leaves two bytes unread weighs a little more than one that leaves one: the names stay GBK.
// A name holds no letter alone at all, nor a "_" at its end, where the byte before it makes
// no character with it ("聶衛平" with a stray B0 reads "혲겆l틱" in code page 949, "楊承達"
// "쀮넓곞_"); one that does is a stray byte's doing in that charset too ("旻" is 95 46:
// GBK reads a stray 81 and 95 as "仌").
TEST(SgfCharsetRule, OneStrayByteMovesNoShortGbkNamesRecordToAnotherCharset) {
  struct Case {
    const char* record;
    const char* before;
    char stray;
  };
  const Case cases[] = {
      {"(;GM[1]FF[4]SZ[19]PW[刘昌赫]PB[趙治勳];B[ij];W[gn];B[qa];W[bi])", "趙", '\x81'},
      {"(;GM[1]FF[4]SZ[19]PB[許嘉陽]DT[1990-08-22];B[fg];W[oo];B[ip];W[cm])", "許", '\xB0'},
      {"(;GM[1]FF[4]SZ[19]RE[黑胜17目半]PB[賴均輔]\n;B[jf]\n;W[nl]\n;B[em])", "輔", '\xB0'},
      {"(;GM[1]FF[4]SZ[19]PB[彭立尧]PW[聶衛平]EV[春兰杯]DT[2018-08-02];B[ad]\n;W[if];B[ci])", "衛", '\xB0'},
      {"(;GM[1]FF[4]SZ[19]PW[刘昌赫]PB[趙治勳];B[ij];W[gn];B[qa];W[bi])", "趙", '\xB0'},
      {"(;GM[1]FF[4]SZ[19]PB[聶衛平]DT[1980-07-09];B[lb];W[eg];B[bn])", "衛", '\xB0'},
      {"(;GM[1]FF[4]SZ[19]PB[聶衛平]DT[1980-07-09];B[lb];W[eg];B[bn])", "衛", '\x81'},
      {"(;GM[1]FF[4]SZ[19]PB[申旻埈];B[lb];W[eg];B[bn])", "旻", '\x81'},
      {"(;GM[1]FF[4]SZ[19]AB[pd][dp]PW[楊承達]PB[邱峻]DT[2000-01-09];W[fo];B[nk])", "達", '\x81'},
      {"(;GM[1]FF[4]SZ[19]AB[pd][dp]PW[楊承達]PB[邱峻]DT[2000-01-09];W[fo];B[nk])", "楊", '\xB0'},
      // Big5 pairs the stray 81 with the D4 of 許 (D4 53), a code its decoders map to no
      // character: as lost as the stray byte GB18030 reads alone.
      {"(;GM[1]FF[4]SZ[19]AB[pd][dp]PB[华以刚]PW[許皓鋐];W[oq];B[mg];W[an])", "許", '\x81'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const auto [r, expected] = read_with_stray_before("GBK", c.record, c.before, c.stray);
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(r.how.charset, "GB18030");
  }
}

// Latin text in UTF-8 with one stray byte is no Chinese, Japanese or Korean: GB18030 reads
// "é" (C3 A9) as "茅" and EUC-JP reads "í" (C3 AD) as "鱈", each a character between two
// letters of a word, which their text hardly writes; a stray C6 after "S" makes "苩" of it
// and the "t" after.
TEST(SgfCharsetRule, OneStrayByteMovesNoLatinUtf8RecordToADoubleByteCharset) {
  struct Case {
    const char* record;
    const char* before;  // the stray byte goes right before these bytes
    char stray;
  };
  const Case cases[] = {
      {"(;GM[1]FF[4]SZ[19]PB[Stéphane Mérel]PW[Céline Gérard]RE[B+R]C[Weiß schneidet!];B[eh];W[ro];B[ah]"
       "C[¡Buena jugada!];W[hr];B[jr];W[cl];B[do];W[ic];B[pf]C[Très bon coup !];W[ks];B[da]C[Las blancas cortan.])",
       "oup !", '\x94'},
      {"(;GM[1]FF[4]SZ[19]PB[Jean Dupont]PW[Stéphane Mérel]RE[Noir gagne par abandon];B[rh];W[qj];B[ib];W[dp];"
       "B[ng];W[eo]C[Gut gespielt!];B[mm];W[eg])",
       "téphane", '\xC6'},
      {"(;GM[1]FF[4]SZ[19]PB[Pablo García]PW[Jean Dupont]RE[Ganan las blancas por 0,5]DT[1991-09-01]"
       "C[Señal de peligro.];B[of];W[dj]C[Très bon coup !];B[fp];W[en];B[ml];W[ri]C[Erreur évidente.];B[ih];W[eb]"
       "C[Schöner Zug!];B[gq];W[eq]C[Schwarz blockt.];B[cd]C[Übereilt!];W[ra];B[rb]C[Gut gespielt!];W[lc];B[hj];"
       "W[sg];B[hp];W[lh]C[¡Buena jugada!];B[ip];W[jq];B[hi];W[ma];B[nh]C[Le blanc coupe.];W[jr]C[Noir répond.];"
       "B[ej];W[he]C[Noir répond.];B[pl];W[qo];B[jj]C[Le blanc coupe.];W[ca];B[])",
       "\x9C" "bereilt", '\xD4'},
      // Code page 949 reads "ü" with the stray byte as a character and "ll" as another, whose
      // second byte is the first letter of the word's rest.
      {"(;GM[1]FF[4]SZ[19]AB[pd][dp][pp][dd][jj][dj][pj]PB[Müller]PW[Günter Weiß]RE[W+3.5]DT[2024-11-04]KM[6.5];"
       "W[jg]C[¿Qué pasó?];B[gr];W[ik];B[kq];W[mh];B[di];W[fh];B[bh];W[gf];B[pe];W[bo]C[Joli tesuji !];B[sr];W[kb];"
       "B[qg];W[if];B[ec];W[qm];B[ch]C[Coup lent.];W[qs];B[mi];W[fc];B[ll];W[pf];B[sm];W[hd];B[id];W[hg];B[nk])",
       "\xBC" "ller", '\x94'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const std::string record = c.record;
    ASSERT_EQ(read(record).how.charset, "UTF-8");
    const Read r = read(with_stray(record, record.find(c.before), c.stray));
    EXPECT_EQ(r.how.charset, "UTF-8") << r.text;
    EXPECT_LE(differing(record, r.text).first, 2u) << r.text;
  }
}

// UTF-8 whose characters of three bytes outweigh its damage many times stays UTF-8 over two
// bad bytes: a Latin-1 "é" in "café" and a stray C4 inside 一 (E4 B8 80), where GB18030
// reads every byte as a character ("淠竴鍔涢伡").
TEST(SgfCharsetRule, Utf8WhoseCharactersOutweighItsDamageStaysUtf8) {
  const std::string record = "(;GM[1]FF[4]SZ[19]PW[一力遼 café]PB[高尾紳路];B[jm];W[gk])";
  std::string bytes = record;
  bytes.replace(bytes.find("é"), std::string("é").size(), "\xE9");
  bytes.insert(bytes.find("一") + 1, 1, '\xC4');
  const Read r = read(bytes);
  EXPECT_EQ(r.how.charset, "UTF-8") << r.text;
  EXPECT_NE(r.text.find("力遼 caf\uFFFD]PB[高尾紳路]"), std::string::npos) << r.text;
}

// Without CA[], one stray byte inside an English word ("resÿigns" to Windows-1252) moves no
// record whose Chinese or Japanese name GB18030, Big5 or Shift_JIS reads to Latin-1; Latin text
// whose words are its own evidence stays Latin-1 over a byte GB18030 would read alone.
TEST(SgfCharsetRule, OneStrayByteMovesNoRecordToLatin) {
  const std::string english = "PW[Richard Bozulich]EV[North American Masters];B[fc];W[ss]C[White res";
  const struct {
    const char* charset;
    const char* decoder;
    std::string name;
  } kCases[] = {{"GB18030", "GB18030", "趙治勳"}, {"Big5", "CP950", "林海峰"}};
  for (const auto& c : kCases) {
    const std::string record = "(;GM[1]FF[4]SZ[19]PB[" + c.name + "]" + english + "igns after this move.];B[qc])";
    const std::string encoded = in(c.decoder, record);
    const Read chinese = read(with_stray(encoded, encoded.find("igns"), '\xFF'));
    EXPECT_EQ(chinese.how.charset, c.charset) << chinese.text;
    const auto [lost, standing] = differing(record, chinese.text);
    EXPECT_EQ(lost, 0u) << chinese.text;
    EXPECT_EQ(standing, 1u) << chinese.text;
  }

  // A stray A0 in an English comment is a no-break space to Windows-1252, which reads every
  // byte; Shift_JIS reads it as damage and the name "張栩" as written.
  const std::string japanese =
      "(;GM[1]FF[4]SZ[19]PB[John Fairbairn]PW[張栩]C[This is a common joseki. White resigns after this.];B[pd])";
  const std::string encoded = in("CP932", japanese);
  const Read kept_name = read(with_stray(encoded, encoded.find(". White"), '\xA0'));
  EXPECT_EQ(kept_name.how.charset, "Shift_JIS") << kept_name.text;
  EXPECT_EQ(differing(japanese, kept_name.text).first, 0u) << kept_name.text;

  const std::string latin = "(;GM[1]FF[4]SZ[19]PB[Émile Çelik];B[qi]C[»Schöner Zug«];W[qa]C[»«»«];B[ep])";
  const Read kept = read(in("WINDOWS-1252", latin));
  EXPECT_EQ(kept.how.charset, "Windows-1252") << kept.text;
  EXPECT_EQ(kept.text, latin);
  // An accented letter inside a name ("Lefèvre": E8 between "Lef" and "vre") is a Latin
  // word's, not a character of two bytes whose second is the word's next letter; a small
  // letter alone between two bytes above ASCII (the "r" of "Jérôme") is no Chinese text's.
  for (const std::string names :
       {"(;GM[1]FF[4]SZ[19]PB[Jérôme Lefèvre]PW[Ínés Núñez];B[fp]C[Øø Ùù Úú Ûû Üü Ää Àà];W[ao])",
        "(;GM[1]FF[4]SZ[19]PB[Émile Çelik]PW[Jérôme Lefèvre];W[em]C[Ôô Öö Øø Ùù Úú Ûû Üü];B[rn];W[lc]C[»«»«])"}) {
    const Read latin_names = read(in("LATIN1", names));
    EXPECT_EQ(latin_names.how.charset, "Windows-1252") << latin_names.text;
    EXPECT_EQ(latin_names.text, names);
  }
  // A stray "ü" after the "Í" of "Íñigo" makes a run of three accented letters, which a Latin
  // word may hold: the record stays Latin-1, whose reading loses nothing.
  const std::string inigo = "(;GM[1]FF[4]SZ[19]PB[Ève Martin]PW[Íñigo Ortiz];B[bq];W[ie];B[qc])";
  const std::string latin_bytes = in("LATIN1", inigo);
  const Read stray_letter = read(with_stray(latin_bytes, latin_bytes.find("\xF1igo"), '\xFC'));
  EXPECT_EQ(stray_letter.how.charset, "Windows-1252") << stray_letter.text;
}

// Bytes that start no character however the bytes are paired (0x80 and 0xFF in GB18030)
// leave the reading in step: two of them in a short name cost their own two characters,
// and the name's characters read as written, not in other pairs ("芮宋皜"); beside a stray
// lead byte too.
TEST(SgfCharsetRule, BytesThatStartNoCharacterLeaveTheReadingInStep) {
  const std::string record = "(;GM[1]FF[4]SZ[19]PB[华学明]PW[芮乃伟]C[黑棋没有不满。];B[pd])";
  const std::string encoded = in("GB18030", record);
  const std::size_t name = encoded.find(in("GB18030", "芮乃伟"));
  for (const char stray : {'\x80', '\xFF'}) {
    std::string bytes = encoded;
    bytes.insert(name + 6, 1, stray);
    bytes.insert(name + 2, 1, stray);
    for (const std::string& file : {bytes, "(;CA[GB2312]" + bytes.substr(2)}) {
      const Read r = read(file);
      EXPECT_NE(r.text.find("PW[芮\uFFFD乃伟\uFFFD]"), std::string::npos) << r.text;
      EXPECT_EQ(r.how.replaced, 2u) << r.text;
    }
  }
  // Such a byte read alone is a whole damage, no half of a character: the lead byte of 分
  // after it is no part of it, and 分复 keep their pairs beside a stray lead byte and a blank.
  const std::string comment = "(;GM[1]FF[4]SZ[19]C[白棋断后将十分复杂。];B[pd])";
  std::string bytes = in("GB18030", comment);
  bytes.insert(bytes.find(in("GB18030", "杂")), "\xC1 ");
  bytes.insert(bytes.find(in("GB18030", "分")), "\x80");
  for (const std::string& file : {bytes, "(;CA[GB2312]" + bytes.substr(2)}) {
    const Read r = read(file);
    EXPECT_NE(r.text.find("十\uFFFD分复\uFFFD 杂"), std::string::npos) << r.text;
    EXPECT_EQ(r.how.replaced, 2u) << r.text;
  }
}

// Clean commentary where a character that is not frequent stands before a point's label
// ("A位", "D点"), and its second byte with the capital makes a frequent character (階 is
// EB 41 in GBK, 轉 DE 44): the capital names a point and the text reads as written, with
// nothing said, where a stray byte before 階 would make the same pair of bytes.
TEST(SgfCharsetRule, ACapitalThatNamesAPointIsTheTextsOwn) {
  for (const std::string comment : {"此呻A位是要点。", "白棋为什么不妻D位挡呢？", "参考图中黑棋先㈦A位打吃。"}) {
    for (const std::string ca : {"CA[GB2312]", ""}) {
      const std::string record = "(;GM[1]FF[4]" + ca + "SZ[19]PB[古力]PW[常昊]C[" + comment + "];B[pd];W[dd])";
      const Read r = read(in("GB18030", record));
      EXPECT_EQ(r.text, record);
      EXPECT_EQ(r.how.replaced + r.how.misread, 0u) << r.text;
    }
  }
}

// A player's name cut to the lead byte of a character before a blank, as a field of fixed
// width cuts it: the name keeps its characters, rare ones too (芈 and 昱 are of GB2312's
// second level), where reading the first byte alone would pair every later byte with the
// next ("玛磐" and a numbered sign) at one damage as well; so does a name a stray lead byte
// ends ("芮乃伟" and CE is no lone byte and "悄宋拔").
TEST(SgfCharsetRule, ANameCutBeforeABlankKeepsItsCharacters) {
  for (const std::string name : {"芈昱廷", "辜烁豪", "芮乃伟"}) {
    for (const char cut : {'\xA1', '\xB9', '\xCD', '\xCE', '\xFE'}) {
      for (const std::string ca : {"CA[GB2312]", "CA[GBK]", ""}) {
        const std::string record = "(;GM[1]FF[4]" + ca + "SZ[19]PB[" + name + " ]PW[常昊];B[pd];W[dd])";
        std::string bytes = in("GB18030", record);
        bytes.insert(bytes.find(in("GB18030", name)) + 6, 1, cut);
        const Read r = read(bytes);
        EXPECT_NE(r.text.find("PB[" + name + "\uFFFD ]"), std::string::npos) << r.text;
        EXPECT_EQ(r.how.replaced, 1u) << r.text;
      }
    }
  }
}

// A record of players' names alone weighs little either way, but a name begins with its
// surname: GB2312's 李昌镐 reads "川拐娯" as EUC-JP and 이세돌 reads as GB18030 characters,
// neither a surname. Japanese names, whose surnames are no single character, stay Japanese.
TEST(SgfCharsetRule, NamesAloneReadInTheCharsetOfTheirSurnames) {
  const std::pair<const char*, const char*> cases[] = {
      {"GB2312", "(;GM[1]FF[4]SZ[19]PB[李昌镐]PW[童梦成]EV[朴廷桓]DT[1978-04-10];B[rc];W[qh];B[nq])"},
      {"CP949", "(;GM[1]FF[4]SZ[19]PB[이세돌]PW[박정환];B[pd];W[dd])"},
      {"EUC-JP", "(;GM[1]FF[4]SZ[19]PB[井山裕太]PW[張栩]EV[名人戦]DT[2009-10-16];B[pd];W[dd])"},
      {"EUC-JP", "(;GM[1]FF[4]SZ[19]PB[趙治勲]PW[小林光一]EV[棋聖戦];B[pd];W[dd])"},
  };
  for (const auto& [charset, record] : cases) {
    const Read r = read(in(charset, record));
    EXPECT_EQ(r.text, record);
    EXPECT_EQ(r.how.replaced + r.how.misread, 0u) << r.text;
  }
}

// A stray byte that splits a character into a reading as clean as one with a damage ("惡"
// is B4 63 in Big5: a stray C1 after B4 reads "期c", every byte a character) is read with
// the damage, and the line counts the character lost.
TEST(SgfCharsetRule, AMisreadingThatCostsNoLessThanADamageIsCounted) {
  const std::string record = "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳]PW[陳詩淵]C[惡手！];B[pd];W[dd])";
  std::string bytes = in("CP950", record);
  bytes.insert(bytes.find(in("CP950", "惡")) + 1, 1, '\xC1');
  const Read r = read(bytes);
  const auto [lost, standing] = differing(record, r.text);
  EXPECT_LE(lost, 2u) << r.text;
  EXPECT_GE(r.how.replaced + r.how.misread, lost) << r.text;
  EXPECT_GT(r.how.replaced, 0u) << r.text;
}

// A stray byte before a character whose second byte is "]" pairs with its first byte, and
// the "]" would end the value: "揮" is 93 5D in GBK, and a stray D5 before it reads "論" and
// the value's end, the rest of the comment outside it. The value keeps its text, but for the
// stray byte, and the line counts it.
TEST(SgfCharsetRule, AStrayByteBeforeACharacterEndingInABracketKeepsTheValue) {
  const StrayBefore cases[] = {
      {"GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[周俊勳];B[pd]C[實戰白棋立下，因為征子有利而成立。白棋的厚勢發揮了作用。];W[dd]C[好手。])",
       "揮", '\xD5'},
      {"GBK", "(;GM[1]FF[4]SZ[19]PB[周俊勳];B[pd]C[實戰白棋立下，因為征子有利而成立。白棋的厚勢發揮了作用。];W[dd]C[好手。])",
       "揮", '\xD5'},
      {"CP950", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳];B[pd]C[實戰白棋立下，因為征子有利而成立。白棋也可以脫先。];W[dd]C[好手。])",
       "也", '\xA5'},
  };
  for (const StrayBefore& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string encoded = in(c.encoder, c.record);
    const Read r = read(with_stray(encoded, encoded.find(in(c.encoder, c.before)), c.stray));
    const auto [lost, standing] = differing(c.record, r.text);
    EXPECT_LE(lost, 2u) << r.text;
    EXPECT_GE(r.how.replaced + r.how.misread, lost) << r.text;
    EXPECT_TRUE(same_structure(c.record, r.text)) << r.text;
  }
}

// A stray byte inside a character whose second byte is "]" ("評" is 95 5D in Shift_JIS, and
// a stray AC inside it reads "噴" and the value's end): the rest of the comment is read
// between properties, where the record cannot keep it. The moves stay, and the line counts
// the characters lost so, a line's end between two of its lines among them; text with no
// stray byte, or with only a "]" too many, gets no line.
TEST(SgfCharsetRule, TextReadOutsideItsValueIsCounted) {
  for (const std::string cut_off :
       {"評価が分かれる手です。白はなぜCに打たなかったのか？", "評価が分かれる手です。\n白はなぜCに打たなかったのか？"}) {
    const std::string record = "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[大竹英雄];B[pd]C[白38のコスミは" + cut_off +
                               "];W[dd]C[好手！];B[pp])";
    const std::string encoded = in("CP932", record);
    const std::string damaged = with_stray(encoded, encoded.find(in("CP932", "評")) + 1, '\xAC');
    const Read r = read(damaged);
    const std::size_t lost = utf8_characters(cut_off).size();
    const std::string line = sgf_charset_note(r.how, "r.sgf");
    EXPECT_NE(line.find(" " + std::to_string(lost) + " "), std::string::npos) << line;
    EXPECT_EQ(test::read_sgf_file(damaged).moves, test::read_sgf_file(encoded).moves);
  }
  const std::string record =
      "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[大竹英雄];B[pd]C[白38のコスミは評価が分かれる手です。\n白は"
      "なぜCに打たなかったのか？];W[dd]C[好手！];B[pp])";
  for (const std::string& clean : {record, std::string("(;GM[1]FF[4]SZ[19]PB[Ohtake]C[good]];B[pd])")}) {
    const Read c = read(in("CP932", clean));
    EXPECT_EQ(sgf_charset_note(c.how, "r.sgf"), "") << c.text;
  }
}

// A file cut right after the "(" of a variation, its text holding characters whose second
// byte is "[", "]" or "\" (禱, 誠): "？" is A3 BF in GBK, and BF could take the "]" after it,
// but the "(" at the end makes no variation of anything, and the comment before it ends as
// written.
TEST(SgfCharsetRule, AFileCutRightAfterAVariationsBracketKeepsTheValueBefore) {
  const std::string moves = ";W[rl]C[白棋王立誠[];B[kp];W[cp];B[ji]C[高誠[1\\]稍缓。];W[aa]C[胜负手！];B[ba]";
  for (const std::string& record :
       {"(;GM[1]FF[4]SZ[19]PB[时越]C[此后祈禱[]" + moves + ";W[ia]C[黑棋一间跳？](",
        "(;GM[1]FF[4]CA[GBK]SZ[19]PB[时越]C[此后祈禱[]" + moves + ";W[ia]C[黑棋一间跳？]("}) {
    const Read r = read(in("GBK", record));
    EXPECT_EQ(r.text, record);
    EXPECT_EQ(r.how.replaced + r.how.misread, 0u) << r.text;
  }
}

// A stray byte inside a Latin word ("LG배" with a stray B0 after the "L" reads "L캢배",
// "AI推荐" with a stray B6 after the "A" "A禝推荐") or before one ("should 竓ave" for
// "should have" with a stray B8), or before a character whose second byte
// is a capital in a result, which names no point ("又" is A4 53 in Big5: "黑勝5中S3/4子"),
// is read alone: the text reads as written beside it. Another charset that reads the stray
// byte in pairs with the letter after it ("Goo康" in Big5) reads as much damage, so a stray
// byte in an English comment moves no record with a Chinese name to Big5.
TEST(SgfCharsetRule, AStrayByteInsideALatinWordOrBeforeAResultsCapitalReadsAlone) {
  const StrayBefore cases[] = {
      {"CP949", "(;GM[1]FF[4]CA[EUC-KR]SZ[19]PB[이세돌]EV[제8회 LG배 기왕전];B[pd])", "G배", '\xB0'},
      {"GB2312", "(;GM[1]FF[4]SZ[19]PB[古力]C[AI推荐。];B[pd])", "I推", '\xB6'},
      {"GB2312", "(;GM[1]FF[4]CA[GB2312]SZ[19]PB[古力]C[AI推荐。];B[pd])", "I推", '\xF2'},
      {"GB2312", "(;GM[1]FF[4]SZ[19]PB[华学明]PW[Andrew Jackson]C[Why not hane at B? Good move!];B[pd];W[dd])", "d move",
       '\xB1'},
      {"GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[常昊]PW[Ryan Li]C[Black should have played at A.];B[pd];W[dd])", "have", '\xB8'},
      {"CP950", "(;GM[1]FF[4]SZ[19]PB[周俊勳]RE[黑勝5又3/4子];B[pd])", "又", '\xA4'},
      {"CP950", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳]RE[黑勝5又3/4子];B[pd])", "又", '\xA4'},
  };
  for (const StrayBefore& c : cases) {
    SCOPED_TRACE(c.record);
    const auto [r, expected] = read_with_stray_before(c.encoder, c.record, c.before, c.stray);
    EXPECT_EQ(r.text, expected);
    EXPECT_GE(r.how.replaced, 1u);
  }
}

// A stray byte that pairs with a character's first byte leaves its second, an ASCII byte,
// standing alone, and the text reads cleanly: "麼" is FC 4E in GBK, and a stray B0 before it
// reads "包N". So does one inside such a character: "。" is A1 43 in Big5, and a stray D0
// after A1 reads "－C"; "ケ" is 83 50 in Shift_JIS, and a stray A2 after 83 reads "ΔP"; "！"
// is 81 49, and a stray A9 after 81 reads "←I", where A9 is no lead byte. In Big5 a stray
// B0 before "推薦Q16" reads "停擢汱16": 汱 (CB 51) takes the capital of the point Q16. A
// reading with the stray byte read alone costs hardly more, so the line counts the
// characters the two read otherwise. Text written with a capital after a character ("黑C",
// "在B位") reads far likelier as written, and gets no line.
TEST(SgfCharsetRule, AStrayByteThatLeavesTextReadingCleanlyIsCountedWhereItIsLikely) {
  struct Case {
    const char* label;
    const char* encoder;
    const char* record;
    const char* at;      // the stray byte goes into this character (its first one in the record)
    std::size_t inside;  // after this many of its bytes
    char stray;
  };
  const Case cases[] = {
      {"GBK", "GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[周俊勳]C[白棋為什麼不在A位擋呢？黑C斷。];B[pd])", "麼", 0, '\xB0'},
      {"", "GBK", "(;GM[1]FF[4]SZ[19]PB[周俊勳]C[白棋為什麼不在A位擋呢？黑C斷。];B[pd])", "麼", 0, '\xB0'},
      {"Big5", "CP950", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳]C[黑C斷。俗手。];B[pd])", "手。", 3, '\xD0'},
      {"Shift_JIS", "CP932", "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[井山裕太]C[白のツケ！黒Cのハネ。];B[pd])", "ケ", 1, '\xA2'},
      {"Shift_JIS", "CP932", "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[井山裕太]C[白のキリ！黒Cのハネ。];B[pd])", "！", 1, '\xA9'},
      {"", "CP932", "(;GM[1]FF[4]SZ[19]PB[井山裕太]C[黒Cのハネ。これは大きい。];B[pd])", "い。", 3, '\xAC'},
      {"Big5", "CP950", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳]EV[LG盃]C[黑棋星位。AI推薦Q16。];B[pd])", "推", 0, '\xB0'},
      // A player's name names no point: "曹薰般C" (鉉 is E3 43 in GBK), "彭景叭A" (華 is C8 41).
      {"GBK", "GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[曹薰鉉]PW[周俊勳]C[白棋挖斷。];B[pd])", "鉉", 0, '\xB0'},
      {"", "GBK", "(;GM[1]FF[4]SZ[19]PB[周俊勳]PW[曹薰鉉]C[白棋挖斷。];B[pd])", "鉉", 0, '\xB0'},
      {"GBK", "GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[周俊勳]PW[彭景華]C[白棋挖斷。];B[pd])", "華", 0, '\xB0'},
      // A stray ASCII byte inside a character that is no punctuation: "法" is AA 6B in Big5 and
      // reads "昇k", "カ" 83 4A in Shift_JIS and reads "ァJ"; "。A" is a point after a sentence.
      {"", "CP950", "(;GM[1]FF[4]SZ[19]PB[周俊勳]C[也是一法。黑C斷。];B[pd])", "法", 1, '@'},
      {"Shift_JIS", "CP932", "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[井山裕太]C[白のブツカリ？黒の手。Aにヒラく。];B[pd])", "カ", 1,
       '@'},
      // "햏" is C1 64 in code page 949: a stray DA inside it reads "줅d".
      {"CP949", "CP949", "(;GM[1]FF[4]CA[CP949]SZ[19]PB[이세돌]PW[박정환]C[햏];B[pd];W[dd])", "햏", 1, '\xDA'},
      {"", "CP949", "(;GM[1]FF[4]SZ[19]PB[이세돌]PW[박정환]C[햏];B[pd];W[dd])", "햏", 1, '\xDA'},
      // A user-defined code shows nothing anyone wrote: F5 42 in Shift_JIS.
      {"Shift_JIS", "CP932", "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[井山裕太]C[白はBに打ち込む。];B[pd])", "Bに", 0, '\xF5'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string encoded = in(c.encoder, c.record);
    const Read clean = read(encoded);
    ASSERT_EQ(clean.text, c.record);
    EXPECT_EQ(clean.how.replaced + clean.how.misread, 0u);
    const Read r = read(with_stray(encoded, encoded.find(in(c.encoder, c.at)) + c.inside, c.stray));
    const auto [lost, standing] = differing(c.record, r.text);
    EXPECT_GT(lost, 0u) << r.text;
    EXPECT_LE(lost, 2u) << r.text;
    EXPECT_GE(r.how.replaced + r.how.misread, lost) << r.text;
    if (*c.label) {
      EXPECT_EQ(r.how.reason, SgfCharsetReason::declared) << r.text;
    }
  }
  // Clean text where the question is the structure's, not a stray byte's: 嬁 is E5 5D in
  // Big5, and the "]" the value's end, but a reading could end the value at it instead.
  for (const char* record : {"(;GM[1]FF[4]CA[Big5]SZ[19]PB[彭景華]C[這裡嬁[];B[pd])",
                             "(;GM[1]FF[4]SZ[19]PB[彭景華]C[這裡嬁[];B[pd])"}) {
    const Read clean = read(in("CP950", record));
    EXPECT_EQ(clean.text, record);
    EXPECT_EQ(clean.how.replaced + clean.how.misread, 0u) << record;
  }
}

// A stray byte before a capital that names no point ("I", or past "T", or any in a player's
// name), before one that names a point before its word ("E位", "C에"), or before a result's
// letter, pairs with it into a character that is
// not frequent ("貐", "版I"): the reading with the stray byte alone costs less, and the text
// reads as written but for one U+FFFD. The clean records read as written, with no line.
TEST(SgfCharsetRule, AStrayByteBeforeACapitalOfNoPointOrBeforeAPointsWordReadsAlone) {
  struct Case {
    const char* encoder;
    const char* record;
    const char* before;  // the stray byte goes before this text (its first one in the record)
    char stray;
  };
  const Case cases[] = {
      {"GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[周俊勳]C[如果黑棋在E位斷，白棋怎麼應？];B[pd])", "E位", '\xDA'},
      {"GBK", "(;GM[1]FF[4]SZ[19]PB[周俊勳]C[白棋挖斷，是本局的關鍵一手。];B[pd])", "鍵", '\xB0'},
      {"GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[周俊勳]C[此後雙方進入中盤戰鬥。];B[pd])", "鬥", '\xD5'},
      // "頗" is EE 48 in GBK, and a word commentary writes ("頗有新意"): a stray B0 before it
      // reads "邦H", a common character and a capital.
      {"GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[周俊勳]C[白棋分投，頗有新意。];B[pd])", "頗", '\xB0'},
      {"GBK", "(;GM[1]FF[4]SZ[19]PB[周俊勳]C[白棋分投，頗有新意。];B[pd])", "頗", '\xD5'},
      {"CP949", "(;GM[1]FF[4]CA[CP949]SZ[19]PB[이세돌]C[백은 왜 C에 두지 않았을까?];B[pd])", "C에", '\xB1'},
      {"CP949", "(;GM[1]FF[4]CA[CP949]SZ[19]PB[이세돌]C[흑C 쌰 좋다];B[pd])", "쌰", '\x87'},
      // In a player's name every capital names no point: 俊 is AB 54 in Big5.
      {"CP950", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[林至涵]PW[周俊勳]C[黑棋星位。];B[pd])", "俊", '\xA8'},
      // A result writes its letters where its form has them: "B+漅" (9D 52 in GBK) is no
      // result, nor "罻+11.5"; a result in characters reads as written ("超" is B6 57 in
      // Big5, "子" A4 6C).
      {"GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[周俊勳]RE[B+R]C[白棋挖斷。];B[pd])", "R]", '\x9D'},
      {"GBK", "(;GM[1]FF[4]SZ[19]PB[周俊勳]RE[W+11.5]C[白棋挖斷。];B[pd])", "W+", '\xC1'},
      {"CP950", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳]RE[W+9.5]C[白超時勝。];B[pd])", "W+", '\x97'},
      {"CP950", "(;GM[1]FF[4]CA[Big5]SZ[19]PB[周俊勳]RE[白超時勝]C[黑勝5又3/4子。];B[pd])", "超", '\xD4'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string encoded = in(c.encoder, c.record);
    const Read clean = read(encoded);
    ASSERT_EQ(clean.text, c.record);
    EXPECT_EQ(clean.how.replaced + clean.how.misread, 0u);
    const auto [r, expected] = read_with_stray_before(c.encoder, c.record, c.before, c.stray);
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(r.how.replaced, 1u) << r.text;
  }
}

// Shift_JIS writes half-width katakana in words ("ﾂｹ", "ｼﾁｮｳ"); one alone amid full-width
// text is the second byte of a character a stray byte split, and reads with no bad byte
// ("の" is 82 CC: a stray 86 after 82 reads "ｆﾌ"). The line counts it and the character
// before it; words of half-width katakana, and half-width brackets, count nothing.
TEST(SgfCharsetRule, AHalfWidthKatakanaAloneAmidFullWidthTextIsCounted) {
  const std::string record = "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[井山裕太]C[黒のオサエ！白のﾂｹはｼﾁｮｳ。白の｢ツケ｣は好手。];B[pd])";
  const std::string encoded = in("CP932", record);
  const Read clean = read(encoded);
  ASSERT_EQ(clean.text, record);
  EXPECT_EQ(clean.how.misread, 0u);
  EXPECT_EQ(sgf_charset_note(clean.how, "a.sgf"), "");
  std::string bytes = encoded;
  bytes.insert(encoded.find(in("CP932", "の")) + 1, 1, '\x86');
  const Read r = read(bytes);
  EXPECT_NE(r.text.find("黒ｆﾌオサエ！"), std::string::npos) << r.text;
  EXPECT_EQ(r.how.replaced, 0u);
  EXPECT_EQ(r.how.misread, 2u);
  const std::int16_t language = interface_language();
  set_interface_language(kEnglish);
  EXPECT_EQ(sgf_charset_note(r.how, "a.sgf"), "a.sgf: read as Shift_JIS; up to 2 characters may show other than written");
  set_interface_language(kChinese);
  EXPECT_EQ(sgf_charset_note(r.how, "a.sgf"), "a.sgf：棋谱按 Shift_JIS 读取，至多 2 处文字可能显示有误");
  set_interface_language(language);
  // So does one at the end of a value, or before a point's capital: "源" is 8C B9, and a
  // stray E7 before it reads "檎ｹ"; "ぜ" is 82 BA, and a stray D5 after 82 reads "ぷｺ". And
  // a half-width "｢" or "､" alone between full-width characters: "い" is 82 A2, and a stray
  // C4 after 82 reads "て｢"; "う" is 82 A4, and a stray C3 after 82 reads "づ､".
  const std::string names = "(;GM[1]FF[4]CA[Shift_JIS]SZ[19]PB[呉清源]PW[趙治勲]"
                            "C[白はなぜDに打たなかったのか？難しい戦いになります。抜けるでしょうか？];B[pd])";
  const std::string names_encoded = in("CP932", names);
  ASSERT_EQ(read(names_encoded).how.misread, 0u);
  for (const auto& [at, stray] : {std::pair{names_encoded.find(in("CP932", "源")), '\xE7'},
                                  std::pair{names_encoded.find(in("CP932", "ぜ")) + 1, '\xD5'},
                                  std::pair{names_encoded.find(in("CP932", "戦い")) + 3, '\xC4'},
                                  std::pair{names_encoded.find(in("CP932", "ょうか")) + 3, '\xC3'}}) {
    const Read cut = read(with_stray(names_encoded, at, stray));
    const auto [lost, standing] = differing(names, cut.text);
    EXPECT_GT(lost, 0u) << cut.text;
    EXPECT_GE(cut.how.replaced + cut.how.misread, lost) << cut.text;
  }
}

// English commentary in UTF-8 with a no-break space between its words, as some editors
// write every space, and curly quotes: UTF-8, though GB18030 reads C2 A0 as 聽, a character
// its text writes often.
TEST(SgfCharsetRule, NoBreakSpacesBetweenWordsAreUtf8) {
  std::string record = "(;GM[1]FF[4]SZ[19]PB[Ke\u00A0Jie]PW[Shin\u00A0Jinseo]";
  for (int k = 0; k < 12; ++k)
    record += ";B[pd]C[Black\u00A0approaches\u00A0the\u00A0corner\u00A0and\u00A0White\u00A0answers\u00A0at\u00A0"
              "the\u00A0top.];W[dd]";
  record += "C[\u201CGote\u201D]";
  record += ")";
  const Read r = read(record);
  EXPECT_EQ(r.text, record);
  EXPECT_EQ(r.how.charset, "UTF-8");
}

// A record cut short after a whole character ("！") has no character cut: a wrong CA[EUC-KR]
// over its GBK text that loses three characters gives way, as over the whole record.
TEST(SgfCharsetRule, AFileCutAfterAWholeCharacterForgivesTheLabelNothing) {
  const std::string record = "(;GM[1]FF[4]CA[EUC-KR]SZ[19]PB[申真谞]PW[王星昊]EV[百灵杯]C[好手！];B[pd];W[dd]C[過分！";
  const Read r = read(in("GBK", record));
  EXPECT_EQ(r.text, record);
  EXPECT_EQ(r.how.charset, "GB18030");
  EXPECT_EQ(r.how.reason, SgfCharsetReason::does_not_fit);
}

// Big5 commentary dense with characters whose second byte is "]" (也 is A4 5D, （ A1 5D),
// and a stray lead byte at the start of a comment, which pairs the comment's bytes out of
// step up to the "]" of 也: that "]" is no value's end, though the reading out of step ends
// there in step, and the comment after it keeps its text.
TEST(SgfCharsetRule, AStrayByteBeforeAnInStepRunToATrailBracketKeepsTheComment) {
  std::string record = "(;GM[1]FF[4]SZ[19]PB[周俊勳]PW[陳詩淵]";
  for (int k = 0; k < 40; ++k) record += ";B[pd]C[這裡白棋也可以脫先（參考圖），黑棋也不壞。];W[dd]";
  const std::string comment = "白棋也可以在C位脫先。參考圖（一）中黑棋先在C位打吃，白棋只能粘上。";
  record += ";B[qq]C[" + comment + "];W[cc])";
  for (const std::string ca : {"CA[Big5]", ""}) {
    const std::string labelled = ca.empty() ? record : "(;" + ca + record.substr(2);
    std::string bytes = in("CP950", labelled);
    bytes.insert(bytes.rfind(in("CP950", comment)), 1, '\xA5');
    const Read r = read(bytes);
    EXPECT_NE(r.text.find("C[\uFFFD" + comment + "]"), std::string::npos) << r.text.substr(r.text.size() - 200);
    EXPECT_EQ(r.how.charset, "Big5");
  }
}

// 淺 is 9C 5C in GBK, its second byte a "\" before "[": whether it takes that "\" is weighed
// by following both readings ahead. A stray lead byte before the comment's "]" further on,
// which a node follows, is read alone there, as the split reads it when it meets it: the
// reading that takes the "\" with 淺 is not charged with it. The comment keeps its text but
// for the stray byte, and none is read between properties.
TEST(SgfCharsetRule, AStrayLeadByteBeforeAValuesEndKeepsTheEscapedBracketBeforeIt) {
  const std::string record =
      "(;GM[1]FF[4]SZ[19]PB[党毅飞]PW[張正平]C[实战淺[九段\\]稍缓！];W[bi]C[黑棋如果封閉[1\\]仍可一战。];B[nq])";
  const std::string encoded = in("GBK", record);
  const Read r = read(with_stray(encoded, encoded.find(in("GBK", "稍缓！")) + 6, '\xB0'));
  EXPECT_EQ(r.how.charset, "GB18030");
  EXPECT_EQ(r.how.dropped, 0u) << r.text;
  EXPECT_EQ(differing(record, r.text).first, 0u) << r.text;
}

// Polish under its right CA[windows-1250] whose only letters above ASCII make words of their
// own ("Żółć", all four of them accented), which Big5 reads as common hanzi (草單): a word of
// the label's letters standing alone, among ASCII words or as a whole comment, keeps it.
TEST(SgfCharsetRule, ALatinWordOfAccentedLettersAloneKeepsTheLabel) {
  for (const std::string ca : {"windows-1250", "ISO-8859-2"}) {
    for (const std::string comment : {"Żółć Dobry ruch!", "Żółć"}) {
      std::string record = "(;GM[1]FF[4]CA[" + ca + "]SZ[19]PB[Jan Nowak]PW[Adam Kowalski]";
      for (int k = 0; k < 30; ++k) record += ";B[pd]C[" + comment + "];W[dd]";
      record += ")";
      const Read r = read(in(ca == "windows-1250" ? "CP1250" : "ISO-8859-2", record));
      EXPECT_EQ(r.text, record);
      EXPECT_EQ(r.how.reason, SgfCharsetReason::declared) << r.how.charset;
    }
  }
}

// GBK text under a wrong CA[windows-1252], whose characters with "]" as second byte (註 is
// D4 5D, 揮 93 5D) would end values early and make a variation of "(1)", in a file cut
// inside its last character: the label gives way to GB18030, which reads every byte but
// the cut one as its characters, and no move is lost.
TEST(SgfCharsetRule, AOneByteLabelOverTextItCutsGivesWayInACutFile) {
  const std::string record = "(;GM[1]FF[4]CA[windows-1252]SZ[19]PB[曹薰铉]PW[周睿羊]C[这里註 形势不错。];B[pd];W[dd]"
                             ";B[pp]C[白棋还是发揮(1)可以脱先。];W[qq];B[cc]C[好手";
  std::string bytes = in("GBK", record);
  bytes.pop_back();  // the file cut inside 手
  const Read r = read(bytes);
  EXPECT_EQ(r.how.charset, "GB18030");
  EXPECT_EQ(r.how.reason, SgfCharsetReason::does_not_fit);
  EXPECT_EQ(r.text, record.substr(0, record.size() - std::string("手").size()) + "\uFFFD") << r.text;
}

}  // namespace
}  // namespace orv
