// SGF files in the charsets players' systems write, most of them without CA[]: the charset
// is settled from the bytes before the file is cut into values, so no guess can move the
// end of a value. Each file is written by the test in its charset and must import as the
// same record written in UTF-8 (the same moves, names and comments).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/iconv_converter.h"
#include "common/text_encoding.h"
#include "common/interface_language.h"
#include "records/record_tree.h"
#include "records/sgf_charset.h"
#include "records/sgf_import.h"
#include "records/sgf_parser.h"
#include "records/sgf_text.h"
#include "tests/records/record_tree_text.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

std::string encoded(const std::string& utf8, const char* charset) {
  IconvConverter to(charset, "UTF-8");
  return to.convert(utf8, false, {}).value_or("(not encodable)");
}

class SgfCharsetTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    empty_record_tree();
    record_tree_state().current_problem = 1;
  }

  // The record tree as the import of these bytes leaves it, and the import's charset note.
  std::string imported(const std::string& bytes, std::string* note = nullptr) {
    empty_record_tree();
    const SgfImportResult r = import_sgf_text(bytes, {});
    EXPECT_TRUE(r.ok()) << r.message;
    if (note) *note = r.charset_note;
    return test::record_tree_text();
  }

  // A file in some charset, the same record in UTF-8, and the note its reading gives
  // (empty: none).
  struct Case {
    const char* name;
    std::string bytes;
    std::string utf8;
    std::string note;
  };

  void expect_read_as_written(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      std::string note;
      const std::string read = imported(c.bytes, &note);
      EXPECT_EQ(note, c.note);
      EXPECT_EQ(read, imported(c.utf8));
      EXPECT_TRUE(trace.appended.empty()) << "the import itself writes no trace line";
    }
  }
};

const std::string kFrench =
    "(;GM[1]FF[4]SZ[19]PB[José]PW[Müller]C[Partie jouée à Paris];B[pd]C[Coup joué];W[dd];B[pp];W[dp])";
const std::string kJapanese =
    "(;GM[1]FF[4]SZ[19]PB[井山裕太]PW[張栩]EV[第70期本因坊戦]\r\nC[黒の布石は速い。白は実利で先行している。]"
    ";B[pd]C[星に打つ。表の構えです。];W[dd];B[pp]C[ソ能力]\r\n;W[dp])";
const std::string kKorean =
    "(;GM[1]FF[4]SZ[19]PB[이세돌]PW[이창호]EV[제10회 삼성화재배 결승]C[흑의 포석이 빠르다. 백은 실리로 앞서 있다.]"
    ";B[pd]C[화점에 둔다];W[dd];B[pp];W[dp])";
const std::string kTraditional =
    "(;GM[1]FF[4]SZ[19]PB[古力]PW[李昌鎬]EV[第十屆三星杯決賽]C[黑棋布局很快，白棋實地領先。許多棋迷認為功夫在棋外。]"
    ";B[pd]C[星位];W[dd];B[pp]C[成功];W[dp])";
const std::string kSimplified =
    "(;GM[1]FF[4]SZ[19]PB[古力]PW[李昌镐]EV[第十届三星杯决赛]C[黑棋布局很快，白棋实地领先。]"
    ";B[pd]C[星位];W[dd];B[pp];W[dp])";

TEST_F(SgfCharsetTest, FilesWithoutTheirCharsetReadAsTheirWritersMeant) {
  const std::string chinese_default;  // GB18030 without CA[]: the program's own way, nothing said
  const std::vector<Case> cases = {
      // In GB18030 é and the "]" after it are one character: read so, the name would run on
      // into the next property and the comment swallow White's move.
      {"Latin-1 without CA", encoded(kFrench, "LATIN1"), kFrench, "棋谱未声明文字编码，按 Windows-1252 读取"},
      {"Latin-1 under a name no decoder takes",
       encoded("(;CA[x-west]" + kFrench.substr(2), "LATIN1"), "(;CA[x-west]" + kFrench.substr(2),
       "棋谱声明的文字编码 CA[x-west] 无法识别，按 Windows-1252 读取"},
      {"Latin-1 under CA[ASCII]", encoded("(;CA[ASCII]" + kFrench.substr(2), "LATIN1"),
       "(;CA[ASCII]" + kFrench.substr(2), "棋谱声明的文字编码 CA[ASCII] 与文字不符，按 Windows-1252 读取"},
      {"Windows-1252 quotes and the euro", encoded("(;PB[Zoë]C[“Gote” – 5 €];B[pd];W[dd])", "CP1252"),
       "(;PB[Zoë]C[“Gote” – 5 €];B[pd];W[dd])", "棋谱未声明文字编码，按 Windows-1252 读取"},
      // Shift_JIS: 表, ソ and 能 end in the byte of "\".
      {"Shift_JIS without CA", encoded(kJapanese, "CP932"), kJapanese, "棋谱未声明文字编码，按 Shift_JIS 读取"},
      {"EUC-JP without CA", encoded(kJapanese, "EUC-JP"), kJapanese, "棋谱未声明文字编码，按 EUC-JP 读取"},
      {"EUC-KR without CA", encoded(kKorean, "CP949"), kKorean, "棋谱未声明文字编码，按 EUC-KR 读取"},
      // Big5: 許 and 功 end in the byte of "\".
      {"Big5 without CA", encoded(kTraditional, "BIG5"), kTraditional, "棋谱未声明文字编码，按 Big5 读取"},
      {"GB2312 without CA", encoded(kSimplified, "GB2312"), kSimplified, chinese_default},
      // 乚 (0x81 0x5D) ends in the byte of "]" and stays one character.
      {"GBK without CA", encoded("(;PB[常昊]C[乚 丂];B[qd];W[dc])", "GBK"), "(;PB[常昊]C[乚 丂];B[qd];W[dc])",
       chinese_default},
      {"GB2312 names only", encoded("(;PB[古力]PW[常昊];B[pd];W[dd])", "GB2312"), "(;PB[古力]PW[常昊];B[pd];W[dd])",
       chinese_default},
  };
  expect_read_as_written(cases);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SgfCharsetTest, Utf8WithAFewBadBytesReadsAsUtf8) {
  const std::string record =
      "(;GM[1]FF[4]SZ[19]PB[古力]PW[李昌镐]C[黑棋布局很快，白棋实地领先。]"
      ";B[pd]C[星位 X];W[dd]C[小目];B[pp];W[dp]C[白棋实地领先])";
  const std::size_t stray = record.find('X');
  const std::string replaced = record.substr(0, stray) + "\xEF\xBF\xBD" + record.substr(stray + 1);
  // Cut inside the last character of the last comment: the moves before it stay.
  const std::string cut = record.substr(0, record.rfind("先") + 1);
  const std::vector<Case> cases = {
      {"a stray Latin-1 byte", record.substr(0, stray) + "\xE9" + record.substr(stray + 1), replaced,
       "棋谱未声明文字编码，按 UTF-8 读取，1 处文字无法识别，显示为 �"},
      {"a stray byte under CA[UTF-8]",
       "(;CA[UTF-8]" + record.substr(2, stray - 2) + "\xE9" + record.substr(stray + 1), "(;CA[UTF-8]" + replaced.substr(2),
       "棋谱按 UTF-8 读取，1 处文字无法识别，显示为 �"},
      {"cut inside a character", cut, record.substr(0, record.rfind("领先")) + "\xEF\xBF\xBD",
       "棋谱未声明文字编码，按 UTF-8 读取，1 处文字无法识别，显示为 �"},
      // 位 is E4 BD 8D: the lead cut short, the stray byte, and the two bytes 位 is left
      // with, which show as one � for the one character lost.
      {"a stray byte inside a character of three bytes", "(;CA[UTF-8]C[星\xE4\xFF\xBD\x8D置];B[pd])",
       "(;CA[UTF-8]C[星\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD置];B[pd])", "棋谱按 UTF-8 读取，3 处文字无法识别，显示为 �"},
      {"later bytes without their lead byte", "(;CA[UTF-8]C[星\xBD\x8D置];B[pd])",
       "(;CA[UTF-8]C[星\xEF\xBF\xBD置];B[pd])", "棋谱按 UTF-8 读取，1 处文字无法识别，显示为 �"},
  };
  expect_read_as_written(cases);
}

TEST_F(SgfCharsetTest, TheNoteSpeaksTheInterfaceLanguageAndNamesTheFile) {
  set_interface_language(kEnglish);
  std::string latin;
  std::string stray;
  imported(encoded(kFrench, "LATIN1"), &latin);
  imported("(;PB[\xE5\x8F\xA4\xE5\x8A\x9B\xE5\x8F\xA4\xE5\x8A\x9B x\xE9];B[pd])", &stray);
  SgfTextReading reading;
  ASSERT_TRUE(decode_sgf_text(encoded(kFrench, "LATIN1"), &reading));
  const std::string named = sgf_charset_note(reading, "partie.sgf");
  set_interface_language(kChinese);
  EXPECT_EQ(latin, "The record declares no charset; read as Windows-1252");
  EXPECT_EQ(stray, "The record declares no charset; read as UTF-8; 1 character could not be read and shows as �");
  EXPECT_EQ(named, "partie.sgf: the record declares no charset; read as Windows-1252");
  EXPECT_EQ(sgf_charset_note(reading, "partie.sgf"), "partie.sgf：棋谱未声明文字编码，按 Windows-1252 读取");
}

// Files as users' disks hold them: damaged by a stray byte or a cut, with brackets in their
// comments, several games in one file, or text too short for a detector. Each reads as
// its writer meant it: a bad byte costs one character, never the file.
TEST_F(SgfCharsetTest, DamagedAndShortFilesReadAsTheirWritersMeant) {
  const std::string fffd = "\xEF\xBF\xBD";
  // A GB2312 record of 11 moves; "@" marks where a byte is spoiled.
  const std::string record =
      "(;GM[1]FF[4]SZ[19]PB[古力]PW[常昊]EV[第十届三星杯决赛]C[黑棋布局很快，@白棋实地领先。]"
      ";B[pd];W[dd];B[pp];W[dp];B[fq]C[小目的定式。];W[cn];B[jp];W[qf];B[nc];W[rd];B[qc])";
  const auto spoiled = [&](const std::string& bytes) {
    const std::string gb = encoded(record, "GB2312");
    const std::size_t at = gb.find('@');
    return gb.substr(0, at) + bytes + gb.substr(at + 1);
  };
  const std::string with_fffd = record.substr(0, record.find('@')) + fffd + record.substr(record.find('@') + 1);
  const std::string one_lost = "棋谱未声明文字编码，按 GB18030 读取，1 处文字无法识别，显示为 �";
  // A bad byte that could be the second byte of a character: a stray byte anywhere in the
  // seven characters before it ("黑棋布局很快，") would leave the rest reading as GB18030
  // characters out of step up to it, so the line counts them as perhaps misread.
  const std::string run_bounded = "棋谱未声明文字编码，按 GB18030 读取，至多 8 处文字无法识别或可能显示有误（其中 1 处显示为 �）";
  const std::string four_byte_lost = "棋谱按 GB18030 读取，至多 3 处文字无法识别或可能显示有误（其中 2 处显示为 �）";
  const std::string cut_lead = encoded("(;PB[古力]PW[常昊];B[pd];W[dd])", "GB2312");
  const std::string declared_big5 = "(;CA[Big5]PB[陳嘉鋒]PW[周俊勳]C[白棋也[A\\]可以脫先]\n;B[pd];W[dd];B[pp])";
  const std::string big5_comment_before = "(;CA[Big5]PB[陳嘉豐];B[pd]C[因為征子有利。";
  const std::string big5_comment_after = "];W[dd]C[黑棋渡過。];B[pp])";
  const std::string sjis_comment = "(;CA[Shift_JIS]PB[井山裕太];B[pd]C[黒のオサエ！];W[dd]C[白のツケ。];B[pp])";
  const std::string cut_big5 = "(;CA[Big5]PB[陳嘉鋒];B[pd];W[dd]C[白棋也]";
  const std::string declared_sjis = "(;CA[Shift_JIS]PB[井山裕太]C[堀江[九段\\]の解説]\n;B[pd];W[dd])";
  const std::string gbk_bracket = "(;CA[GBK]PB[柯潔]C[指揮[A\\]處]\n;B[pd];W[dd])";
  const std::string hong_kong = "(;CA[Big5-HKSCS]PB[陳嘉鋒]PW[嘅啲咗]\n;B[pd];W[dd])";
  const std::string circled = "(;CA[EUC-JP]PB[井山]C[①②]\n;B[pd];W[dd])";
  const std::string collection_first = "(;CA[GBK]PB[柯潔]PW[朴廷桓]C[黑棋很快]\n;B[pd];W[dd])";
  const std::string collection_second = "(;CA[UTF-8]PB[井山裕太]C[黒の布石は速い。ソ能力]\n;B[qd];W[dc])";
  const std::string latin = "(;PB[Émile Œdipe]PW[Øystein Šimon]\n;B[pd];W[dd])";
  const std::vector<Case> cases = {
      {"a byte that starts no character, before a blank", spoiled("\xB0 "),
       record.substr(0, record.find('@')) + fffd + " " + record.substr(record.find('@') + 1), run_bounded},
      {"a lone 0x80", spoiled("\x80"), with_fffd, run_bounded},
      {"a lone 0xFF", spoiled("\xFF"), with_fffd, one_lost},
      // ISO-8859-15 leaves 0x80..0x9F to C1 controls: a stray one there is a character lost.
      {"a stray C1 byte under a table's label", "(;CA[ISO-8859-15]PB[M\xFC\x8Cller]\n;B[pd];W[dd])",
       "(;CA[ISO-8859-15]PB[Mü" + fffd + "ller]\n;B[pd];W[dd])", "棋谱按 ISO-8859-15 读取，1 处文字无法识别，显示为 �"},
      // "•" is 81 36 A6 31 in GB18030: a stray byte after its third byte or before it leaves
      // its first three bytes one character lost, not a bad lead byte, "6" and "λ".
      {"a stray byte after the third byte of a four-byte character",
       "(;CA[GB18030]C[" + encoded("参考图 ", "GB18030") + "\x81\x36\xA6\xCB\x31" + encoded(" 变化一", "GB18030") + "];B[pd])",
       "(;CA[GB18030]C[参考图 " + fffd + fffd + "1 变化一];B[pd])", four_byte_lost},
      {"a stray byte before the third byte of a four-byte character",
       "(;CA[GB18030]C[" + encoded("参考图 ", "GB18030") + "\x81\x36\xCB\xA6\x31" + encoded(" 变化一", "GB18030") + "];B[pd])",
       "(;CA[GB18030]C[参考图 " + fffd + fffd + "1 变化一];B[pd])", four_byte_lost},
      {"a lone 0xFF under CA[GB2312]", "(;CA[GB2312]" + spoiled("\xFF").substr(2), "(;CA[GB2312]" + with_fffd.substr(2),
       "棋谱按 GB18030 读取，1 处文字无法识别，显示为 �"},
      // 力 cut to its lead byte: with the "]" after it, it would swallow White's name.
      {"a character cut to its lead byte before its ]",
       cut_lead.substr(0, cut_lead.find("]PW") - 1) + cut_lead.substr(cut_lead.find("]PW")),
       "(;PB[古" + fffd + "]PW[常昊];B[pd];W[dd])",
       "棋谱未声明文字编码，按 GB18030 读取，至多 2 处文字无法识别或可能显示有误（其中 1 处显示为 �）"},
      // A "[" right after a character ending in "]" continues the comment.
      {"Big5 with its CA, a bracket after 也", encoded(declared_big5, "BIG5"), declared_big5, ""},
      {"Big5 without CA, a bracket after 也", encoded(declared_big5.substr(0, 2) + declared_big5.substr(10), "BIG5"),
       declared_big5.substr(0, 2) + declared_big5.substr(10), "棋谱未声明文字编码，按 Big5 读取"},
      {"Shift_JIS with its CA, a bracket after 江", encoded(declared_sjis, "CP932"), declared_sjis, ""},
      {"GBK with its CA, a bracket after 揮", encoded(gbk_bracket, "GBK"), gbk_bracket, ""},
      {"Big5 with its CA, cut right after 也", encoded(cut_big5, "BIG5").substr(0, encoded(cut_big5, "BIG5").size() - 1),
       cut_big5.substr(0, cut_big5.size() - 1), ""},
      // 因 is A6 5D in Big5: a comment that begins with it keeps its text whether a stray
      // lead byte stands before the comment's "]" or before 因 itself; neither reading may
      // leave the comment's characters between the properties.
      {"Big5, a stray lead byte before the ] of a comment that begins with 因",
       encoded(big5_comment_before, "BIG5") + "\xB4" + encoded(big5_comment_after, "BIG5"),
       big5_comment_before + fffd + big5_comment_after, "棋谱按 Big5 读取，至多 2 处文字无法识别或可能显示有误（其中 1 处显示为 �）"},
      {"Big5, a stray lead byte before the 因 that begins a comment",
       encoded(big5_comment_before.substr(0, big5_comment_before.find("因")), "BIG5") + "\xAF" +
           encoded(big5_comment_before.substr(big5_comment_before.find("因")) + big5_comment_after, "BIG5"),
       big5_comment_before.substr(0, big5_comment_before.find("因")) + fffd +
           big5_comment_before.substr(big5_comment_before.find("因")) + big5_comment_after,
       "棋谱按 Big5 读取，至多 5 处文字无法识别或可能显示有误（其中 1 处显示为 �）"},
      // の is 82 CC in Shift_JIS: a stray lead byte before it would pair with 82 and leave
      // CC a half-width "ﾌ" alone amid full-width text; the stray byte is read alone instead.
      {"Shift_JIS, a stray lead byte before の",
       encoded(sjis_comment.substr(0, sjis_comment.find("の")), "CP932") + "\x86" +
           encoded(sjis_comment.substr(sjis_comment.find("の")), "CP932"),
       sjis_comment.substr(0, sjis_comment.find("の")) + fffd + sjis_comment.substr(sjis_comment.find("の")),
       "棋谱按 Shift_JIS 读取，至多 5 处文字无法识别或可能显示有误（其中 1 处显示为 �）"},
      // The extension characters of the family the CA[] names.
      {"Hong Kong characters under CA[Big5-HKSCS]", encoded(hong_kong, "BIG5-HKSCS"), hong_kong, ""},
      {"circled numbers under CA[EUC-JP]", encoded(circled, "EUC-JP-MS"), circled, ""},
      // 小目 in GB2312 is valid UTF-8 of two letters of two scripts, no word.
      {"小目 without CA", encoded("(;C[小目];B[pd])", "GB2312"), "(;C[小目];B[pd])", ""},
      {"学习 and 目录 without CA", encoded("(;PB[学习]PW[目录];B[pd])", "GB2312"), "(;PB[学习]PW[目录];B[pd])", ""},
      // The first game's own bytes and CA decide for it, whatever the games after it hold;
      // the line names the charset of the others.
      {"a collection of GBK and UTF-8 games", encoded(collection_first, "GBK") + collection_second, collection_first,
       "棋谱按 GB18030 读取，棋谱集的其他棋局按 UTF-8 读取"},
      {"Latin names beginning with an accented capital", encoded(latin, "CP1252"), latin,
       "棋谱未声明文字编码，按 Windows-1252 读取"},
      // Short texts: Big5 names read as GB18030 hold kana or private-use codes, Shift_JIS
      // kanji only codes outside GB2312.
      {"a short Big5 name", encoded("(;PB[國手戰]PW[周俊勳];B[pd])", "BIG5"), "(;PB[國手戰]PW[周俊勳];B[pd])",
       "棋谱未声明文字编码，按 Big5 读取"},
      {"short kanji names in Shift_JIS", encoded("(;PB[井山裕太]PW[高尾紳路];B[pd])", "CP932"),
       "(;PB[井山裕太]PW[高尾紳路];B[pd])", "棋谱未声明文字编码，按 Shift_JIS 读取"},
      // A root without its ";" may hold nothing but setup stones.
      {"a rootless root of setup stones", "(AB[dd][pd]AW[qq][qp];B[pp];W[dp])", "(;AB[dd][pd]AW[qq][qp];B[pp];W[dp])",
       ""},
  };
  expect_read_as_written(cases);
}

// The shapes that a weighing of evidence read wrong while the label, the game's own bytes
// or the place of the damage said how: each file's decoded text, its charset and the
// characters replaced are what its writer's bytes hold.
TEST(SgfCharsetRule, EachFileReadsAsItsLabelGamesAndDamageSay) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::string ascii_game = "(;GM[1]FF[4]SZ[19]PB[Lee]PW[Kim];B[pd];W[dd];B[pp];W[dp])";
  const std::string utf8_chinese = "(;GM[1]FF[4]SZ[19]PB[古]PW[常昊]C[黑棋布局很快，白棋实地领先。];B[qd];W[dc])";
  const std::string gbk_game = "(;CA[GBK]GM[1]PB[柯潔]PW[朴廷桓]C[黑棋很快，白棋實地領先]\n;B[pd];W[dd])";
  const std::string utf8_game = "(;CA[UTF-8]GM[1]PB[井]PW[常昊]EV[第一局]C[白棋]\n;B[qd];W[dc])";
  std::string nbsp = "(;CA[UTF-8]GM[1]FF[4]SZ[19]PB[Alpha]PW[Beta]C[";
  for (int k = 0; k < 12; ++k) nbsp += "good\xC2\xA0move ";
  nbsp += "];B[pd];W[dd];B[pp];W[dp])";
  const std::string pairs = "(;CA[ISO-8859-1]GM[1]PB[Ana]PW[Bo]C[Ää Àà Ââ Åå Ææ Çç Èè Éé];B[pd];W[dd])";
  const std::string pairs_1252 = "(;CA[Windows-1252]GM[1]C[Ää Àà Ââ Åå Ææ Çç Èè Éé];B[pd])";
  std::string korean = "(;CA[CP949]GM[1]FF[4]SZ[19]PB[이세돌]PW[똠뷁]C[흑의 포석이 빠르다. 똠 뷁 백은 실리로 앞서 있다.]";
  for (int k = 0; k < 150; ++k) {
    const std::string at = std::string(1, static_cast<char>('a' + k % 19)) + static_cast<char>('a' + k / 19 % 19);
    korean += ";B[" + at + "];W[" + std::string(1, static_cast<char>('s' - k % 19)) + static_cast<char>('s' - k / 19 % 19) + "]";
    if (k % 10 == 0) korean += "C[좋은 수입니다. 흑이 두터운 모양이다 똠 뷁]";
  }
  korean += ")";
  const std::string chinese = "黑棋布局很快，白棋实地领先。许多棋迷认为功夫在棋外，这一局是三星杯决赛的关键。";
  // One stray byte, "@", between characters of a comment in each double-byte charset.
  const auto stray = [&](const std::string& text, const char* charset, const std::string& byte) {
    const std::string record = "(;GM[1]PB[古力]PW[常昊]C[" + text + "];B[pd];W[dd])";
    const std::string bytes = encoded(record, charset);
    const std::string cut = encoded("(;GM[1]PB[古力]PW[常昊]C[" + text.substr(0, text.find('@')), charset);
    return bytes.substr(0, cut.size()) + byte + bytes.substr(cut.size() + 1);
  };
  const auto fixed = [&](const std::string& text) {
    return "(;GM[1]PB[古力]PW[常昊]C[" + text.substr(0, text.find('@')) + fffd + text.substr(text.find('@') + 1) +
           "];B[pd];W[dd])";
  };
  const std::string gb_text = "黑棋布局很快，白棋实地领先。许多棋迷认为功夫@在棋外，这一局是三星杯决赛的关键。";
  const std::string big5_text = "黑棋布局很快，白棋實地領先。許多棋迷認為功夫@在棋外，這一局是三星杯決賽的關鍵。";
  const std::string kr_text = "흑의 포석이 빠르다. 이 대국은 삼@성화재배결승의승부처였다고하는평가가많았던명국이다.";
  struct Shape {
    const char* name;
    std::string bytes;
    std::string text;  // the decoded text expected
    std::string charset;
    std::size_t replaced;
    // Characters beside the damage that may read otherwise: where two readings cost alike
    // the stray byte may take the next lead byte with it; Big5 picks up again by itself at
    // a character whose second byte is ASCII, without a bad byte.
    std::size_t beside = 0;
  };
  const std::vector<Shape> shapes = {
      {"an ASCII game, then a game in UTF-8", ascii_game + "\n" + utf8_chinese, ascii_game + "\n" + utf8_chinese,
       "UTF-8", 0},
      {"a GBK game, then a UTF-8 game whose 古 ends before a \"]\"", encoded(gbk_game, "GBK") + utf8_game,
       gbk_game + utf8_game, "GB18030", 0},
      {"CA[UTF-8] with no-break spaces between ASCII words", nbsp, nbsp, "UTF-8", 0},
      {"CA[ISO-8859-1] with accented pairs", encoded(pairs, "LATIN1"), pairs, "Windows-1252", 0},
      {"CA[Windows-1252] with accented pairs", encoded(pairs_1252, "CP1252"), pairs_1252, "Windows-1252", 0},
      {"a long CP949 game holding the extension's Hangul", encoded(korean, "CP949"), korean, "EUC-KR", 0},
      {"GBK names under CA[ISO-8859-1]", encoded("(;CA[ISO-8859-1]PB[古力]PW[常昊];B[pd])", "GBK"),
       "(;CA[ISO-8859-1]PB[古力]PW[常昊];B[pd])", "GB18030", 0},
      {"a stray 0xB0 inside GB2312 text", stray(gb_text, "GB2312", "\xB0"), fixed(gb_text), "GB18030", 1, 2},
      {"a stray 0xC4 inside GB2312 text", stray(gb_text, "GB2312", "\xC4"), fixed(gb_text), "GB18030", 1, 2},
      {"a stray 0xA4 inside Big5 text", stray(big5_text, "BIG5", "\xA4"), fixed(big5_text), "Big5", 1, 2},
      {"a stray 0xB0 inside EUC-KR text", stray(kr_text, "CP949", "\xB0"), fixed(kr_text), "EUC-KR", 1, 2},
      {"a bad byte among the last four", encoded("(;GM[1]PB[古力]PW[常昊]C[6", "GB2312") + "\xBD])",
       "(;GM[1]PB[古力]PW[常昊]C[6" + fffd + "])", "GB18030", 1},
      {"a stray Latin-1 byte in UTF-8 Latin text under CA[UTF-8]",
       "(;CA[UTF-8]PB[Zoë]PW[José]C[Très bien, l\xE0 aussi];B[pd];W[dd])",
       "(;CA[UTF-8]PB[Zoë]PW[José]C[Très bien, l" + fffd + " aussi];B[pd];W[dd])", "UTF-8", 1},
      {"a stray 0x80 under CA[Big5]", "(;CA[Big5]PB[" + encoded("陳嘉鋒", "BIG5") + "]C[" + encoded("白棋", "BIG5") +
                                          "\x80" + encoded("也可以", "BIG5") + "];B[pd])",
       "(;CA[Big5]PB[陳嘉鋒]C[白棋" + fffd + "也可以];B[pd])", "Big5", 1},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    SgfTextReading reading;
    const std::optional<std::string> text = decode_sgf_text(shape.bytes, &reading);
    ASSERT_TRUE(text);
    EXPECT_EQ(reading.charset, shape.charset);
    if (shape.beside == 0) {
      EXPECT_EQ(*text, shape.text);
      EXPECT_EQ(reading.replaced, shape.replaced);
      continue;
    }
    // Only the damaged character and those beside it differ.
    const std::u32string read = utf8_characters(*text);
    const std::u32string meant = utf8_characters(shape.text);
    std::size_t same_start = 0;
    while (same_start < std::min(read.size(), meant.size()) && read[same_start] == meant[same_start]) ++same_start;
    std::size_t same_end = 0;
    while (same_end < std::min(read.size(), meant.size()) - same_start &&
           read[read.size() - 1 - same_end] == meant[meant.size() - 1 - same_end])
      ++same_end;
    EXPECT_LE(meant.size() - same_start - same_end, 1 + shape.beside) << *text;
    EXPECT_LE(read.size() - same_start - same_end, 1 + shape.beside) << *text;
    EXPECT_LE(reading.replaced, shape.replaced);
  }
}

// A label is a statement: kept where its decoders read the text, whatever evidence a longer
// text piles up; the line then says nothing. A collection says how its other games read.
TEST(SgfCharsetRule, ARightLabelIsKeptAndTheLineNamesTheGamesCharsets) {
  std::string nbsp = "(;CA[UTF-8]PB[Alpha]C[";
  for (int k = 0; k < 40; ++k) nbsp += "a\xC2\xA0" "b ";
  nbsp += "];B[pd])";
  SgfTextReading reading;
  ASSERT_TRUE(decode_sgf_text(nbsp, &reading));
  EXPECT_EQ(reading.reason, SgfCharsetReason::declared);
  EXPECT_EQ(sgf_charset_note(reading, {}), "");
  const std::string collection =
      encoded("(;PB[古力]PW[常昊]C[黑棋很快];B[pd])", "GB2312") + "(;PB[井山]C[黒の布石は速い];B[qd])";
  ASSERT_TRUE(decode_sgf_text(collection, &reading));
  EXPECT_EQ(reading.charset, "GB18030");
  EXPECT_EQ(reading.other_games, std::vector<std::string>{"UTF-8"});
  EXPECT_EQ(sgf_charset_note(reading, "a.sgf"), "a.sgf：棋谱未声明文字编码，按 GB18030 读取，棋谱集的其他棋局按 UTF-8 读取");
}

// Whatever the bytes are taken for, no value may end elsewhere than the bytes say in the
// charset read: every byte above ASCII of every charset, beside every delimiter.
TEST(SgfCharsetDecoding, NoCharsetMovesTheEndOfAValue) {
  const std::vector<SgfCharset> charsets = {SgfCharset::utf8,      SgfCharset::windows_1252, SgfCharset::gb18030,
                                            SgfCharset::big5,      SgfCharset::shift_jis,    SgfCharset::euc_kr,
                                            SgfCharset::euc_jp};
  for (const SgfCharset charset : charsets) {
    SCOPED_TRACE(std::string(sgf_charset_name(charset)));
    for (int high = 0x80; high <= 0xFF; ++high) {
      for (const char* after : {"]", "\\]", "]]", "0]", "\x81]", "\x30\x81\x30]", "\x81\\]"}) {
        SCOPED_TRACE(std::to_string(high) + " " + after);
        const std::string bytes = std::string("(;C[") + static_cast<char>(high) + after + ";B[pd])";
        const DecodedSgfBytes decoded = decode_sgf_charset(bytes, charset);
        EXPECT_TRUE(is_valid_utf8(decoded.text));
        EXPECT_EQ(sgf_structure(SgfCharset::utf8, decoded.text), sgf_structure(charset, bytes));
      }
    }
  }
  // The structure is the parser's: read in GBK, a character ending in "]" runs the comment on.
  EXPECT_EQ(sgf_structure(SgfCharset::gb18030, "(;C[\x81]];B[pd])"), "(;[];[])");
  EXPECT_EQ(sgf_structure(SgfCharset::windows_1252, "(;C[\x81]];B[pd])"), "(;[];[])");
  EXPECT_EQ(sgf_structure(SgfCharset::gb18030, "(;C[\xE9];B[pd])"), "(;[])");
  EXPECT_EQ(sgf_structure(SgfCharset::windows_1252, "(;C[\xE9];B[pd])"), "(;[];[])");
}

// The characters each double-byte charset reads, at the edges of its lead and second bytes:
// the length read at the first byte, 0 for a bad byte.
TEST(SgfCharsetDecoding, EachCharsetReadsItsCharactersToTheEdgesOfItsForm) {
  struct Case {
    SgfCharset charset;
    std::string bytes;
    std::size_t length;
  };
  using enum SgfCharset;
  const std::vector<Case> cases = {
      {gb18030, "A", 1},           {gb18030, "\x81\x40", 2},   {gb18030, "\xFE\xFE", 2},   {gb18030, "\x81\x7F", 0},
      {gb18030, "\x81\x80", 2},    {gb18030, "\x81\xFF", 0},   {gb18030, "\x80\x40", 0},   {gb18030, "\xFF\xA1", 0},
      {gb18030, "\x81", 0},        {gb18030, "\x81\x30\x81\x30", 4}, {gb18030, "\x84\x39\xFE\x39", 4},
      {gb18030, "\x81\x30\x81", 0}, {gb18030, "\x81\x30\x7F\x30", 0}, {gb18030, "\x81\x30\x81\x3A", 0},
      {big5, "\xA4\x40", 2},       {big5, "\xA4\x7E", 2},      {big5, "\xA4\x7F", 0},      {big5, "\xA4\xA0", 0},
      {big5, "\xA4\xA1", 2},       {big5, "\x81\xFE", 2},      {big5, "\x80\x40", 0},      {big5, "\xFF\x40", 0},
      {shift_jis, "\xA1", 1},      {shift_jis, "\xDF", 1},     {shift_jis, "\xA0\x40", 0}, {shift_jis, "\x81\x40", 2},
      {shift_jis, "\x81\x7F", 0},  {shift_jis, "\x81\x80", 2}, {shift_jis, "\x9F\xFC", 2}, {shift_jis, "\x81\xFD", 0},
      {shift_jis, "\xE0\x40", 2},  {shift_jis, "\xFC\x40", 2}, {shift_jis, "\xFD\x40", 0}, {shift_jis, "\x80\x40", 0},
      {euc_kr, "\xB0\xA1", 2},     {euc_kr, "\x81\x41", 2},    {euc_kr, "\x81\x5B", 0},    {euc_kr, "\x81\x61", 2},
      {euc_kr, "\x81\x7B", 0},     {euc_kr, "\xA0\x81", 2},    {euc_kr, "\xC6\x52", 2},    {euc_kr, "\xC6\x53", 0},
      {euc_kr, "\xC6\x81", 0},     {euc_kr, "\xC6\xA1", 2},    {euc_kr, "\xC7\x41", 0},    {euc_kr, "\x80\xA1", 0},
      {euc_jp, "\xA4\xA2", 2},     {euc_jp, "\xA4\xA0", 0},    {euc_jp, "\xA0\xA1", 0},    {euc_jp, "\x8E\xA1", 2},
      {euc_jp, "\x8E\xDF", 2},     {euc_jp, "\x8E\xE0", 0},    {euc_jp, "\x8F\xA1\xA1", 3}, {euc_jp, "\x8F\xA1", 0},
      {euc_jp, "\x8F\xA1\x41", 0}, {euc_jp, "\xFE\xFE", 2},
  };
  for (const Case& c : cases) {
    std::string hex;
    for (const char b : c.bytes) {
      const auto byte = static_cast<unsigned char>(b);
      hex += {' ', "0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
    }
    SCOPED_TRACE(std::string(sgf_charset_name(c.charset)) + hex);
    const SgfCharacter read = sgf_character_at(c.charset, c.bytes, 0);
    EXPECT_EQ(read.valid ? read.length : 0, c.length);
    if (c.bytes.size() == 2) {
      EXPECT_EQ(sgf_pair(c.charset, c.bytes[0], c.bytes[1]), c.length == 2);
    }
  }
}

}  // namespace
}  // namespace orv
