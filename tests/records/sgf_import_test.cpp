#include "records/sgf_import.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/text_encoding.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "records/sgf_grammar.h"
#include "records/sgf_main_line.h"
#include "records/sgf_text.h"
#include "tests/records/encoded_sgf.h"
#include "tests/records/record_tree_text.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using test::record_tree_text;
using test::utf16;

// ";B[xy]" for move i of a line, colours alternating from black, points cycling a..s.
std::string line_of_moves(int count) {
  std::string sgf;
  for (int i = 0; i < count; ++i) {
    sgf += i % 2 == 0 ? ";B[" : ";W[";
    sgf += static_cast<char>('a' + i % 19);
    sgf += static_cast<char>('a' + i / 19 % 19);
    sgf += ']';
  }
  return sgf;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Each text the own text of a branch nested inside the one before: "(t1(t2(t3)))".
std::string nest(const std::vector<std::string>& own_texts) {
  std::string out;
  for (const std::string& t : own_texts) out += "(" + t;
  return out + std::string(own_texts.size(), ')');
}

// A line of moves cut into nested branches of at most 400 nodes each.
std::string nested_line(const std::string& nodes) {
  std::vector<std::string> parts;
  for (std::size_t at = 0; at < nodes.size(); at += 400 * 6) parts.push_back(nodes.substr(at, 400 * 6));
  return nest(parts);
}

// A node of 360 black and 360 white setup stones.
std::string setup_node() { return ";AB" + repeat("[aa]", 360) + "AW" + repeat("[bb]", 360); }

// A comment as the tree text shows it in both languages.
std::string both(const std::string& text) { return " SM=\"" + text + "\" SMEN=\"" + text + "\""; }

class SgfImportTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    empty_record_tree();
    RecordTreeState& s = record_tree_state();
    s.current_problem = 1;
    s.problem_timer_interval = 0;
  }

  SgfImportResult import(const std::string& text, std::int16_t language = 0,
                         std::int32_t corner = 1) {
    SgfImportOptions options;
    options.ui_language = language;
    options.corner_switch = corner;
    return import_sgf_text(text, options);
  }
};

TEST(SgfParse, BranchesAndNodesByParenthesesAndSemicolons) {
  {
    // Parentheses inside a value are text, kept as they stand.
    const auto t = sgf_open_tree("(;GM[1]C[see (a) and (b)];B[pd])");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 1);
    ASSERT_EQ(t->node_texts.size(), 3u);
    EXPECT_EQ(t->node_texts[1], ";GM[1]C[see (a) and (b)]");
    EXPECT_EQ(t->node_texts[2], ";B[pd]");
  }
  {
    const auto t = sgf_open_tree("(;B[pd](;W[dd])(;W[dp]))");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 3);
    EXPECT_EQ(t->sgf_branches[1].nodes, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(t->sgf_branches[1].children, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(t->sgf_branches[2].nodes, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(t->sgf_branches[3].nodes, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(t->node_texts, (std::vector<std::string>{"", ";B[pd]", ";W[dd]", ";W[dp]"}));
    EXPECT_EQ(t->sgf_branches[3].parent, 1);
  }
  {
    // Only the first game tree of a collection is read, whatever follows it.
    const auto t = sgf_open_tree("(;B[pd])(;B[dd]))");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 1);
    EXPECT_EQ(t->sgf_branches[0].children, (std::vector<std::int32_t>{1}));
  }
  {
    // A ";" inside a value is text; ";;" and blanks give no empty node.
    const auto t = sgf_open_tree("(;B[pd]C[a;b];;\n; \t;W[dd])");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->node_texts.size(), 3u);
    EXPECT_EQ(t->node_texts[1], ";B[pd]C[a;b]");
    EXPECT_EQ(t->node_texts[2], ";W[dd]");
  }
  {
    // An escaped bracket keeps the value open: the "(" after it is text.
    const auto t = sgf_open_tree("(;C[a\\](b)])");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 1);
    EXPECT_EQ(t->node_texts[1], ";C[a\\](b)]");
  }
  {
    // Branches still open where the text ends are closed there, each with its nodes.
    const auto t = sgf_open_tree("(;B[pd](;W[dd];B[dp]");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 2);
    EXPECT_EQ(t->sgf_branches[1].nodes, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(t->sgf_branches[2].nodes, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(t->node_texts, (std::vector<std::string>{"", ";B[pd]", ";W[dd]", ";B[dp]"}));
  }
  {
    // A branch opening straight into a sub-branch has no nodes of its own.
    const auto t = sgf_open_tree("(;B[pd]((;W[dd])))");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 3);
    EXPECT_TRUE(t->sgf_branches[2].nodes.empty());
    EXPECT_EQ(t->sgf_branches[3].nodes, std::vector<std::int32_t>{2});
  }
  {
    // The game tree starts at the first "(" followed, after blanks, by ";": a note before
    // it is no part of the record, whatever it holds.
    const auto t = sgf_open_tree("A note (read me) before the game; [x] ) (\n( \n;B[pd];W[dd])");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 1);
    EXPECT_EQ(t->node_texts, (std::vector<std::string>{"", ";B[pd]", ";W[dd]"}));
    EXPECT_EQ(sgf_open_tree("((;B[pd]))")->node_texts, (std::vector<std::string>{"", ";B[pd]"}));
  }
  {
    // A text without "(" is one branch with every character.
    const auto t = sgf_open_tree(";B[pd];W[dd]");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 1);
    ASSERT_EQ(t->node_texts.size(), 3u);
    EXPECT_EQ(t->node_texts[2], ";W[dd]");
  }
}

TEST(SgfParse, TheRootNodeIsTheParsersFirstNode) {
  // The charset of a file is read from its root before the file is decoded, and must be
  // the node the import then reads as the root.
  for (const std::string text : {"(;GM[1]C[see (a)];B[pd])", "(;B[pd](;W[dd])(;W[dp]))", "(;B[pd])(;B[dd]))",
                                 "(;;\n; \t;CA[x];W[dd])", "(;C[a\\](b)]CA[x];B[pd])", "((;B[pd]))",
                                 "(()(;B[aa]))", "(;B[pd](;W[dd]);C[after])", ";B[pd];W[dd]",
                                 "x;C[outside](;B[pd])", "()", "(;)", ")(;B[pd])", "(;GM[1]\r\n;B[pd]\r\n)",
                                 "(;B[pd](;W[dd]", "(;B[pd](", "((;C[x]", "(;C[cut off", "(B[pd])(;C[y])",
                                 "A note (read me) before the game.\n(;CA[x];B[pd])", "note; C[z] ( ;C[root])",
                                 "note [ (;C[root])", ")(B[pd])", "(B[pd]"}) {
    SCOPED_TRACE(text);
    const auto tree = sgf_open_tree(text);
    const std::string first = tree && tree->node_texts.size() > 1 ? tree->node_texts[1] : "";
    EXPECT_EQ(sgf_root_node_text(text), first);
  }
}

// The marks a walk of the value grammar tells: "(", ")", ";", "[" as they stand, "]n" a
// value closed at byte n, any other character outside a value as itself; then "|open" when
// the text ends inside a value.
template <typename Length>
std::string told_marks(std::string_view text, Length length_at, bool in_value = false) {
  std::string told;
  const bool open = walk_sgf_grammar(
      text, 0, length_at,
      [&](SgfMark mark, std::size_t i, std::size_t length) {
        told += text.substr(i, length);
        if (mark == SgfMark::value_close) told += std::to_string(i);
        return true;
      },
      in_value);
  return open ? told + "|open" : told;
}

TEST(SgfGrammar, EscapesAndCutValuesWalkTheSameByteByByteAndByCharacters) {
  // Byte by byte, and by characters of a charset whose lead bytes 0x81.. take the next byte,
  // whatever it is; `by_characters` is what the second walk tells where they differ.
  const auto double_byte = [](std::string_view text) {
    return [text](std::size_t i, bool) -> std::size_t {
      return static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
    };
  };
  struct Case {
    std::string text;
    std::string told;
    std::string by_characters = "";
    bool in_value = false;
  };
  const Case cases[] = {
      {"(;C[a]B[pd])", "(;C[]5B[]10)"},
      {"C[a\\]b]", "C[]6"},
      {"C[a\\\\]b]", "C[]5b]"},
      {"C[(;)]", "C[]5"},
      // An escape at the end, or before the text's last "]", leaves the value open; so does a
      // text cut inside one.
      {"C[ab\\", "C[|open"},
      {"C[a\\]", "C[|open"},
      {"(;C[abc", "(;C[|open"},
      {"C[", "C[|open"},
      // Runs of escapes: an even run before "]" closes the value, an odd one escapes it.
      {"C[\\\\\\\\]", "C[]6"},
      {"C[\\\\\\]]", "C[]6"},
      {"C[" + std::string(1001, '\\') + "]]", "C[]1004"},
      {"C[" + std::string(1000, '\\') + "]]", "C[]1002]"},
      // Escapes before one value's "]" and the next value's.
      {"C[\\]]D[\\\\]E[x]", "C[]4D[]9E[]13"},
      {"C[\\]]D[x\\]", "C[]4D[|open"},
      // A walk that starts inside a value.
      {"ab]c[d]", "]2c[]6", "", true},
      {"\\]]", "]2", "", true},
      // A lead byte takes the "\" or "]" after it into its character.
      {"C[\x81\\]]", "C[]5", "C[]4]"},
      {"C[\x81]x]", "C[]3x]", "C[]5"},
      {"C[x]\x81[y]", "C[]3\x81[]7", "C[]3\x81[y]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(told_marks(c.text, SgfBytewise{}, c.in_value), c.told);
    EXPECT_EQ(told_marks(c.text, double_byte(c.text), c.in_value), c.by_characters.empty() ? c.told : c.by_characters);
  }
}

TEST(SgfParse, NodePropertiesAreWholeTokensWithUnescapedValues) {
  struct Case {
    std::string node;
    std::vector<std::pair<std::string, std::vector<std::string>>> properties;
  };
  const std::vector<Case> cases = {
      {";B[pd]PC[Tokyo]C[hello]", {{"B", {"pd"}}, {"PC", {"Tokyo"}}, {"C", {"hello"}}}},
      {";\n AB [dd]\t[pp]\r\n W[qd] ", {{"AB", {"dd", "pp"}}, {"W", {"qd"}}}},
      // Escapes: "\]" and "\\" are text, a backslash before a line break removes both.
      {";C[a\\]b\\\\c\\\nd\\\r\ne\\x]", {{"C", {"a]b\\cdex"}}}},
      {";C[x;(y)]", {{"C", {"x;(y)"}}}},
      // The long names of old files read by their capitals.
      {";AddBlack[dd]Comment[hi]", {{"AB", {"dd"}}, {"C", {"hi"}}}},
      {";B[]", {{"B", {""}}}},
      // A value never closed is dropped, and with it a name left without a value.
      {";C[never closed", {}},
      {";B[pd]W", {{"B", {"pd"}}}},
      // An escape at the end, or before the last "]", leaves the value open.
      {";B[pd]C[ab\\", {{"B", {"pd"}}}},
      {";B[pd]C[ab\\]", {{"B", {"pd"}}}},
      // Escapes before one "]" and the next: each value closes at its own.
      {";C[\\]]D[\\\\]E[x]", {{"C", {"]"}}, {"D", {"\\"}}, {"E", {"x"}}}},
      {";C[\\\\\\\\]B[pd]", {{"C", {"\\\\"}}, {"B", {"pd"}}}},
      {";C[\\\\\\]]B[pd]", {{"C", {"\\]"}}, {"B", {"pd"}}}},
      // A value without a name belongs to the last property; before any, to none.
      {";[x]B[pd] [qq]", {{"B", {"pd", "qq"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    std::vector<std::pair<std::string, std::vector<std::string>>> got;
    for (const SgfProperty& p : sgf_node_properties(c.node)) got.emplace_back(p.name, p.values);
    EXPECT_EQ(got, c.properties);
  }
}

TEST(SgfParse, TableLimitsFailByCount) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;
  };
  const std::vector<Case> cases = {
      {"empty", "", false},
      {"a ) that closes nothing", ")(B[pd])", false},
      {"a ) in a note before the game", ")(;B[pd])", true},
      {"20,000 branches", "(;B[aa]" + repeat("(", 19999) + ";W[bb]" + repeat(")", 20000), true},
      {"20,001 branches", "(;B[aa]" + repeat("(", 20000) + ";W[bb]" + repeat(")", 20001), false},
      {"20,001 branches, none closed", "(;B[aa]" + repeat("(", 20000) + ";W[bb]", false},
      {"61 game trees, the first one read", repeat("(;B[aa])", 61), true},
      {"a text above 500,000 characters", std::string(kMaxSgfCharacters + 1, ' '), false},
      {"500,000 characters counted as characters", repeat("棋", static_cast<int>(kMaxSgfCharacters)), true},
      {"60 children", "(;B[aa]" + repeat("(;W[bb])", 60) + ")", true},
      {"61 children", "(;B[aa]" + repeat("(;W[bb])", 61) + ")", false},
      {"all 100,000 nodes in one branch", "(" + repeat(";x", 100000) + ")", true},
      {"100,001 nodes in one branch", "(" + repeat(";x", 100001) + ")", false},
      {"100,000 nodes", nest(std::vector<std::string>(20000, repeat(";x", 5))), true},
      {"100,001 nodes", nest(std::vector<std::string>(20000, repeat(";x", 5))).insert(1, ";x"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sgf_open_tree((c.text)).has_value(), c.parses);
  }
}

TEST_F(SgfImportTest, EdgeCasesGiveTheseTrees) {
  struct Case {
    std::string sgf;
    std::string tree;
  };
  const std::string root = "root top=";
  const std::string one = " problems=-1 FF=-2 children=0\n-1";
  const std::vector<Case> cases = {
      {"(;B[pd](;W[dd])(;W[dp]))", root + "3" + one + "\n  1 16,4\n    2 4,4\n    3 4,16\n"},
      // The first node's description is the problem's text.
      {"(;GM[1]C[see (a) and (b)];B[pd])",
       root + "1" + one + both("注解：[see (a) and (b)]\r\n") + "\n  1 16,4\n"},
      {"(;B[pd])(;B[dd])", root + "1" + one + "\n  1 16,4\n"},
      {"(;B[pd]C[a;b];W[dd])", root + "2" + one + "\n  1 16,4" + both("注解：[a;b]\r\n") + "\n    2 4,4\n"},
      {"(;AB[aa][bb];W[cc])",
       root + "4" + one + " BZ=3\n  1 1,1\n    2 0,0" + both("pass") + "\n      3 2,2\n        4 3,3\n"},
      {";B[pd];B[dd]", root + "3" + one + "\n  1 16,4\n    2 0,0" + both("pass") + "\n      3 4,4\n"},
      {"(;W[dd])", root + "2" + one + "\n  1 0,0" + both("pass") + "\n    2 4,4\n"},
      // Two passes dropped, three leave one.
      {"(;B[pd];W[tt];B[tt];W[dd])", root + "2" + one + "\n  1 16,4\n    2 4,4\n"},
      {"(;B[pd];W[tt];B[tt];W[tt];B[dd])", root + "3" + one + "\n  1 16,4\n    2 0,0\n      3 4,4\n"},
      {"(;GM[1]PB[A]PW[B];B[pd])",
       root + "1" + one + both("黑方：[A]\r\n白方：[B]\r\n") + "\n  1 16,4\n"},
      {"(;AB[dd][pp]AW[dp]C[Black to play];W[qq])",
       root + "4" + one + both("注解：[Black to play]\r\n") + " BZ=3\n  1 4,4\n    2 4,16\n      3 16,16\n"
       "        4 17,17\n"},
      {"(;B[pd]BR[5d])", root + "1" + one + "\n  1 16,4" + both("黑方：[5d]\r\n") + "\n"},
      {"(;B[pd]GN[x])", root + "1" + one + "\n  1 16,4" + both("局名：[x]\r\n") + "\n"},
      // An empty value is a pass; a move after another property is the node's move.
      {"(;B[pd];W[];C[x]B[qq];W[dd])",
       root + "4" + one + "\n  1 16,4\n    2 0,0\n      3 17,17" + both("注解：[x]\r\n") + "\n        4 4,4\n"},
      // A line that ends inside an existing path adds nothing.
      {"(;B[pd](;W[dd];B[dp])(;W[dd]))", root + "3" + one + "\n  1 16,4\n    2 4,4\n      3 4,16\n"},
      // An escaped bracket stays inside the comment.
      {"(;B[pd]C[a\\]b\\\\])", root + "1" + one + "\n  1 16,4" + both("注解：[a]b\\]\r\n") + "\n"},
      // A node of more than 360 black stones gives nothing; the next node counts as the first.
      {"(;AB" + repeat("[aa]", 361) + ";AB[bb];W[cc])", root + "2" + one + " BZ=1\n  1 2,2\n    2 3,3\n"},
      // A compressed list of setup points: the rectangle from a to b.
      {"(;AB[aa:ab];W[cc])", root + "4" + one + " BZ=3\n  1 1,1\n    2 0,0" + both("pass") +
                                 "\n      3 1,2\n        4 3,3\n"},
      // Coordinates outside a..s are passes.
      {"(;B[pd];W[zz];B[dd])", root + "3" + one + "\n  1 16,4\n    2 0,0\n      3 4,4\n"},
      {"(;B[pd];W[中文];B[dd];W[中])", root + "3" + one + "\n  1 16,4\n    2 0,0\n      3 4,4\n"},
      // The program's own files of old: in quotes, a pass written "@@", an empty last node.
      {"\"(;EV[Orvendel 翎川围棋程序对局]\r\n;B[pd];W[@@];B[dd];)\"\r\n",
       root + "3" + one + both("赛名：[Orvendel 翎川围棋程序对局]\r\n") + "\n  1 16,4\n    2 0,0\n      3 4,4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sgf.substr(0, 60));
    const SgfImportResult r = import(c.sgf);
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(record_tree_text(), c.tree);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SgfImportTest, CornerSwitchMapsEveryMove) {
  const std::vector<std::pair<int, PointXY>> mapped_16_4 = {
      {1, {16, 4}}, {2, {4, 16}}, {3, {16, 16}}, {4, {16, 16}},
      {5, {4, 16}}, {6, {16, 4}}, {7, {4, 4}},   {8, {4, 4}}};
  for (const auto& [corner, expected] : mapped_16_4) {
    EXPECT_EQ(corner_switch_point(corner, {16, 4}), expected) << corner;
    EXPECT_EQ(corner_switch_point(corner, {0, 0}), (PointXY{0, 0})) << corner;
  }
  EXPECT_EQ(corner_switch_point(5, {17, 3}), (PointXY{3, 17}));
  EXPECT_EQ(corner_switch_point(3, {17, 3}), (PointXY{17, 17}));
  EXPECT_EQ(corner_switch_point(7, {17, 3}), (PointXY{3, 3}));
  EXPECT_THROW(corner_switch_point(9, {1, 1}), std::invalid_argument);

  ASSERT_TRUE(import("(;B[pd];W[qc];B[tt])", 0, 5).ok());
  EXPECT_EQ(record_tree_text(),
            "root top=3 problems=-1 FF=-2 children=0\n-1\n  1 4,16\n    2 3,17\n      3 0,0\n");
  ASSERT_TRUE(import("(;B[pd])", 0, 2).ok());
  EXPECT_EQ(record_tree_text(), "root top=1 problems=-1 FF=-2 children=0\n-1\n  1 4,16\n");
}

TEST_F(SgfImportTest, DescriptionLabelsFollowTheInterfaceLanguage) {
  const std::string node =
      "(;EV[e]GN[g]PB[pb]BR[br]PW[pw]WR[wr]KM[6.5]RE[B+R]AN[an]US[us]SO[so]C[c]B[pd])";
  const std::string text = node.substr(1, node.size() - 2);
  EXPECT_EQ(get_sgf_nod_sm(text, 0, {}),
            "赛名：[e]\r\n局名：[g]\r\n黑方：[pb][br]\r\n白方：[pw][wr]\r\n贴目：[6.5]\r\n"
            "胜负：[B+R]\r\n解说：[an]\r\n录入：[us]\r\n来源：[so]\r\n注解：[c]\r\n");
  EXPECT_EQ(get_sgf_nod_sm(text, 1, {}),
            "EVent name：[e]\r\nGame Name:  [g]\r\nBlack：     [pb][br]\r\nWhite：     [pw][wr]\r\n"
            "Komi：      [6.5]\r\nREsult：    [B+R]\r\nANnotator ：[an]\r\nUSer：      [us]\r\n"
            "SOurce,：   [so]\r\nComment：   [c]\r\n");

  EXPECT_EQ(get_sgf_nod_sm(";N[n]GN[g]", 0, {}), "局名：[g]\r\n备注：[n]\r\n");

  ASSERT_TRUE(import("(;AB[dd]C[Black to play];W[pp])", 1).ok());
  EXPECT_EQ(record_tree_state().record_tree[-1].SM, "Comment：   [Black to play]\r\n");
  EXPECT_EQ(record_tree_state().record_tree[-1].SMEN, "Comment：   [Black to play]\r\n");
  ASSERT_TRUE(import("(;AB[dd]C[Black to play];W[pp])", 0).ok());
  EXPECT_EQ(record_tree_state().record_tree[-1].SM, "注解：[Black to play]\r\n");
}

TEST_F(SgfImportTest, SiteNamesAreRewrittenOnlyWhenConfigured) {
  const std::string text =
      "对局 ok 编辑整理：某人 news.example.org 后文 ------ 新闻网 尾 本站棋谱";
  EXPECT_EQ(clear_txt(text, {}), text);
  const SgfSiteNames sites{"news.example.org", "新闻网", "本站"};
  EXPECT_EQ(clear_txt(text, sites), "对局 ok  后文  尾 Orvendel棋谱");
}

TEST_F(SgfImportTest, ChineseFilesGiveTheSameTreeInEveryEncoding) {
  // 乚 and 乗 end in the bytes of "]" and "\" in GB18030: only a parse of the decoded text
  // keeps them inside the comment.
  const std::string utf8_text = "(;GN[对局]AB[dd]C[黑先乚乗活];W[pp]C[好手(妙)];B[dp])";
  const auto gb = utf8_to_gb18030(utf8_text);
  ASSERT_TRUE(gb);
  ASSERT_NE(gb->find("\x81\x5d"), std::string::npos);
  test::write_file_bytes(folder->path() / "utf8.sgf", utf8_text);
  test::write_file_bytes(folder->path() / "gb.sgf", *gb);
  test::write_file_bytes(folder->path() / "declared.sgf", "(;CA[gb2312]" + gb->substr(2));

  ASSERT_TRUE(import_sgf_file(path_text(folder->path() / "utf8.sgf"), {}).ok());
  const std::string tree = record_tree_text();
  EXPECT_NE(tree.find("注解：[黑先乚乗活]"), std::string::npos) << tree;
  EXPECT_NE(tree.find("注解：[好手(妙)]"), std::string::npos) << tree;
  test::write_file_bytes(folder->path() / "bom.sgf", "\xEF\xBB\xBF" + utf8_text);
  test::write_file_bytes(folder->path() / "utf16le.sgf", utf16(utf8_text, true));
  test::write_file_bytes(folder->path() / "utf16be.sgf", utf16(utf8_text, false));
  for (const char* name : {"gb.sgf", "declared.sgf", "bom.sgf", "utf16le.sgf", "utf16be.sgf"}) {
    ASSERT_TRUE(import_sgf_file(path_text(folder->path() / name), {}).ok()) << name;
    EXPECT_EQ(record_tree_text(), tree) << name;
  }

  // A declared charset is honoured: these Big5 bytes read otherwise as other characters.
  test::write_file_bytes(folder->path() / "big5.sgf", "(;CA[Big5];B[pd]C[\xb3\xf2\xb4\xd1])");
  ASSERT_TRUE(import_sgf_file(path_text(folder->path() / "big5.sgf"), {}).ok());
  EXPECT_EQ(record_tree_state().record_tree[1].SM, "注解：[圍棋]\r\n");
}

TEST_F(SgfImportTest, FailuresAndWhatTheyLeave) {
  // A record loaded before.
  test::add_line(1, {{4, 4, "kept"}});
  record_tree_state().record_tree[0].FF = kRecordRootParent;
  write_record_database(path_text(folder->path() / "kept.orv"), 5);
  empty_record_tree();
  ASSERT_TRUE(load_record_tree(path_text(folder->path() / "kept.orv")).loaded);
  record_tree_state().problem_timer_interval = kProblemTimerInterval;
  const std::string kept = record_tree_text();

  // Parse failures change nothing.
  for (const std::string& text :
       {std::string(), std::string(kMaxSgfCharacters + 1, ' '), std::string(")(B[pd])")}) {
    messages.shown.clear();
    const SgfImportResult r = import(text);
    EXPECT_EQ(r.status, SgfImportStatus::parse_failed);
    EXPECT_EQ(r.message, kSgfFormatError);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kSgfFormatError});
    EXPECT_EQ(record_tree_text(), kept);
    EXPECT_EQ(record_tree_state().problem_timer_interval, kProblemTimerInterval);
  }
  messages.shown.clear();
  EXPECT_EQ(import_sgf_file(path_text(folder->path() / "missing.sgf"), {}).status,
            SgfImportStatus::parse_failed);
  EXPECT_EQ(record_tree_text(), kept);

  // Failures after the parse keep the former record too, and name the limit.
  std::string children_31 = "(;B[aa]";
  for (int i = 0; i < 31; ++i) children_31 += std::string("(;W[") + static_cast<char>('a' + i % 19) +
                                              static_cast<char>('b' + i / 19) + "])";
  children_31 += ")";
  struct Case {
    const char* name;
    std::string text;
    SgfImportLimit limit;
  };
  const std::vector<Case> cases = {
      {"a line of 1,001 moves", nested_line(line_of_moves(1001)), SgfImportLimit::line_entries},
      {"1,001 entries after the passes", nested_line(";B[ss]" + line_of_moves(999)),
       SgfImportLimit::line_entries},
      {"5,001 moves in one branch", "(" + repeat(setup_node(), 7) + ")", SgfImportLimit::branch_moves},
      {"5,001 move nodes in one branch", "(" + line_of_moves(5001) + ")", SgfImportLimit::branch_moves},
      {"1,001 move nodes in one branch", "(" + line_of_moves(1001) + ")", SgfImportLimit::line_entries},
      {"no move at all", "(;GM[1])", SgfImportLimit::nothing_added},
      {"a 31st child", children_31, SgfImportLimit::children},
      {"more than 50,000 moves", "(;B[aa]" + repeat("(" + repeat(setup_node(), 6) + ")", 12) + ")",
       SgfImportLimit::branch_moves},
      {"a line of 5,001 moves", "(" + repeat(setup_node(), 6) + "(" + repeat(setup_node(), 1) + "))",
       SgfImportLimit::line_moves},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    const SgfImportResult r = import(c.text);
    EXPECT_EQ(r.status, SgfImportStatus::merge_failed);
    EXPECT_EQ(r.message, import_failure_message(c.limit, 0));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{r.message});
    EXPECT_EQ(record_tree_text(), kept);
  }
  EXPECT_EQ(import_failure_message(SgfImportLimit::children, 1),
            "error错误\nA node can hold at most 30 variations");
  // 1,000 moves fit.
  EXPECT_TRUE(import(nested_line(line_of_moves(1000))).ok());
  EXPECT_EQ(record_tree_state().record_top_node, 1000);
}

TEST_F(SgfImportTest, ImportStartsANewRecordAsProblemOne) {
  RecordTreeState& s = record_tree_state();
  // Leftovers of an earlier record in the root and a problem root.
  s.record_tree[0].SM = "old root";
  s.record_tree[-3].SMEN = "old";
  s.record_tree[-3].ZF = "0101A:";
  s.record_tree[-3].XS = 1;
  s.record_tree[-3].SM = "old problem";
  s.current_problem = 3;
  s.problem_timer_interval = kProblemTimerInterval;
  const std::string sgf = "(;B[pd](;W[dd])(;W[dp];B[qq]))";
  ASSERT_TRUE(import(sgf).ok());
  const std::string first = record_tree_text();
  EXPECT_EQ(first,
            "root top=4 problems=-1 FF=-2 children=0\n-1\n  1 16,4\n    2 4,4\n    3 4,16\n"
            "      4 17,17\n");
  EXPECT_TRUE(s.record_tree[0].SM.empty());
  EXPECT_TRUE(s.record_tree[-3].is_free());
  EXPECT_EQ(s.current_problem, 1);
  EXPECT_EQ(s.problem_timer_interval, 0);
  // As after a record file is read, the root lists no child, so a walk down from node 0
  // never meets node 0 again.
  EXPECT_EQ(s.record_tree[0].child_count, 0);

  // Again: the same tree.
  ASSERT_TRUE(import(sgf).ok());
  EXPECT_EQ(record_tree_text(), "root top=4 problems=-1 FF=-2 children=0\n-1\n  1 16,4\n    2 4,4\n    3 4,16\n"
                                "      4 17,17\n");
  ASSERT_TRUE(import(sgf).ok());
  EXPECT_EQ(record_tree_text(), "root top=4 problems=-1 FF=-2 children=0\n-1\n  1 16,4\n    2 4,4\n    3 4,16\n"
                                "      4 17,17\n");
}

TEST_F(SgfImportTest, DeepAndLongTextsNeedNoRecursion) {
  // 20,000 nested variations around one move, closed and with their ")" never come.
  std::string nested = "(;B[pd]" + std::string(19999, '(') + ";W[dd]";
  ASSERT_TRUE(import(nested).ok());
  EXPECT_EQ(record_tree_state().record_top_node, 2);
  ASSERT_TRUE(import(nested + std::string(20000, ')')).ok());
  EXPECT_EQ(record_tree_state().record_top_node, 2);

}

// The moves down the first children of problem 1, the problem's setup count, and every
// comment on that way (the problem's text first), as the main window would step through.
struct MainLine {
  std::vector<PointXY> moves;
  std::int16_t setup = 0;
  std::vector<std::string> comments;
  friend bool operator==(const MainLine&, const MainLine&) = default;
};

std::ostream& operator<<(std::ostream& os, const MainLine& line) {
  for (const PointXY& m : line.moves) os << "(" << m.x << "," << m.y << ")";
  os << " setup " << line.setup;
  for (const std::string& c : line.comments) os << " [" << c << "]";
  return os;
}

MainLine main_line() {
  const RecordTreeState& s = record_tree_state();
  MainLine line;
  if (s.problem_count < 1) return line;
  std::int16_t node = s.problem_roots[1];
  line.setup = s.record_tree[node].BZ;
  while (true) {
    const RecordNode& n = s.record_tree[node];
    EXPECT_EQ(n.SM, n.SMEN) << "node " << node;
    if (node > 0) line.moves.push_back({n.ZX, n.ZY});
    if (!n.SM.empty()) line.comments.push_back(n.SM);
    if (n.child_count == 0) break;
    node = n.children[1];
  }
  return line;
}

std::string comment(const std::string& text) { return "注解：[" + text + "]\r\n"; }

// UTF-32 without a mark: a zero byte after every other one at the start, like UTF-16.
std::string utf32_little_endian(const std::string& utf8) {
  std::string out;
  for (char32_t c : utf8_characters(utf8))
    for (int k = 0; k < 4; ++k, c >>= 8) out += static_cast<char>(c & 0xFF);
  return out;
}

TEST_F(SgfImportTest, FilesFromTheWorldImportAsAPlayerExpects) {
  // A 31st variation below the first move.
  std::string children_31 = "(;B[aa]";
  for (int i = 0; i < 31; ++i)
    children_31 += std::string("(;W[") + static_cast<char>('a' + i % 19) + static_cast<char>('b' + i / 19) + "])";
  children_31 += ")";
  const std::string japanese = "(;CA[ISO-2022-JP];B[pd]C[\x1b$BF|K\\\x1b(B])";  // 日本
  const std::string korean = "(;GM[1]C[흑선 (백 두 점)];B[cc];W[qq])";
  const std::string kept_text = "root top=1 problems=-1 FF=-2 children=0\n-1\n  1 10,10\n";
  struct Case {
    const char* name;
    std::string file;
    std::int16_t language;
    std::string refusal;  // empty: imported
    MainLine expected;
  };
  const std::vector<Case> cases = {
      {"blanks between the nodes", "(;GM[1]\n;B[pd]\n;\nW[dd]\n;B[pp])", 0, "",
       {{{16, 4}, {4, 4}, {16, 16}}, 0, {}}},
      {"every token on its own line", "(\n;\nGM[1]\n;\nB[cg]\n;\nW[ed]\n)", 0, "", {{{3, 7}, {5, 4}}, 0, {}}},
      {"an escaped bracket and a parenthesis in a comment",
       "(;GM[1]AB[dd][pp]C[GNU [13k\\]: engine (white)]\n;W[qd];B[dp])", 0, "",
       {{{4, 4}, {0, 0}, {16, 16}, {17, 4}, {4, 16}}, 3, {comment("GNU [13k]: engine (white)"), "pass"}}},
      {"a semicolon in a comment", "(;GM[1];B[pd]C[first; second];W[dd])", 0, "",
       {{{16, 4}, {4, 4}}, 0, {comment("first; second")}}},
      {"parentheses in a comment", "(;GM[1];B[pd]C[see (a)])", 0, "", {{{16, 4}}, 0, {comment("see (a)")}}},
      {"a property ending in C", "(;GM[1];B[pd]PC[Tokyo]C[hello])", 0, "", {{{16, 4}}, 0, {comment("hello")}}},
      {"ISO-2022-JP", japanese, 0, "", {{{16, 4}}, 0, {comment("日本")}}},
      {"UTF-16 LE", utf16(korean, true), 0, "", {{{3, 3}, {17, 17}}, 0, {comment("흑선 (백 두 점)")}}},
      {"UTF-16 BE", utf16(korean, false), 1, "",
       {{{3, 3}, {17, 17}}, 0, {"Comment：   [흑선 (백 두 점)]\r\n"}}},
      {"UTF-16 LE without a mark", utf16(korean, true, false), 0, "",
       {{{3, 3}, {17, 17}}, 0, {comment("흑선 (백 두 점)")}}},
      {"UTF-16 BE without a mark", utf16(korean, false, false), 0, "",
       {{{3, 3}, {17, 17}}, 0, {comment("흑선 (백 두 점)")}}},
      {"UTF-16 ending in half a surrogate pair", utf16(korean, true) + std::string("\x3D\xD8", 2), 0,
       kUnknownEncodingChinese, {}},
      {"UTF-16 without a mark, cut after an odd byte", utf16(korean, false, false) + "\n", 1,
       kUnknownEncodingEnglish, {}},
      {"UTF-32, its zero bytes taken for UTF-16", utf32_little_endian(korean), 0, kUnknownEncodingChinese, {}},
      {"a 9x9 record", "(;GM[1]SZ[9];B[ee])", 0, kOnly19Chinese, {}},
      {"a 13x13 record", "(;GM[1]SZ[13];B[ee])", 1, kOnly19English, {}},
      {"a collection of 61 games", "(;GM[1];B[pd];W[dd])" + repeat("(;B[aa])", 60), 0, "",
       {{{16, 4}, {4, 4}}, 0, {}}},
      {"a 31st variation", children_31, 0, import_failure_message(SgfImportLimit::children, 0), {}},
      {"a 31st variation, English", children_31, 1, import_failure_message(SgfImportLimit::children, 1), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(import("(;B[jj])").ok());
    record_tree_state().current_problem = 2;
    messages.shown.clear();
    const SgfImportResult r = import(c.file, c.language);
    if (c.refusal.empty()) {
      EXPECT_TRUE(r.ok()) << r.message;
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(main_line(), c.expected);
      EXPECT_EQ(record_tree_state().current_problem, 1);
    } else {
      EXPECT_FALSE(r.ok());
      EXPECT_EQ(messages.texts(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(record_tree_text(), kept_text) << "the former record stays";
      EXPECT_EQ(record_tree_state().current_problem, 2);
    }
  }
}

TEST_F(SgfImportTest, TheDeclaredCharsetIsTheRootNodesOwnCaProperty) {
  // Each file reads as the same record written in UTF-8 does.
  const std::vector<test::EncodedSgf> files = {
      test::shift_jis_record(),
      // A trail byte 0x5C ("\") in the player's name before CA[]: read byte by byte it
      // would escape the "]" and hide the CA[] inside the name.
      {"Shift_JIS, a backslash trail byte before CA[]",
       "(;PB[\x83\x5c]CA[Shift_JIS]C[a\\]b];B[pd]C[\x95\x5c])", "(;PB[ソ]CA[UTF-8]C[a\\]b];B[pd]C[表])"},
      // The escaped bracket of a Shift_JIS file is a backslash, not a yen sign.
      {"Shift_JIS under the name SJIS", "(;CA[sjis];B[pd]C[\x8d\x95\\]\x94\xd4])",
       "(;CA[UTF-8];B[pd]C[黒\\]番])"},
      // As a Windows program writes it: lines, the players before CA[], 能 ending in 0x5C.
      {"Shift_JIS in lines", "(;GM[1]FF[4]SZ[19]\r\nPB[\x8d\x95\x94\xd4]PW[\x94\x5c]\r\nCA[SHIFT_JIS]"
       "C[\x83\x5c; \x95\x5c\\]]\r\n;B[pd]\r\n;W[dd]C[(\x90\xaf)]\r\n)",
       "(;GM[1]FF[4]SZ[19]\r\nPB[黒番]PW[能]\r\nCA[SHIFT_JIS]C[ソ; 表\\]]\r\n;B[pd]\r\n;W[dd]C[(星)]\r\n)"},
      test::iso_2022_jp_record(),
      test::gb18030_record(),
      {"CA[] only in a later node", "(;PB[\x8d\x95];B[pd]CA[Shift_JIS])", "(;PB[\x8d\x95];B[pd])"},
  };
  for (const test::EncodedSgf& file : files) {
    SCOPED_TRACE(file.name);
    test::write_file_bytes(folder->path() / "utf8.sgf", file.utf8);
    test::write_file_bytes(folder->path() / "encoded.sgf", file.bytes);
    ASSERT_TRUE(import_sgf_file(path_text(folder->path() / "utf8.sgf"), {}).ok());
    const MainLine expected = main_line();
    ASSERT_TRUE(import_sgf_file(path_text(folder->path() / "encoded.sgf"), {}).ok());
    EXPECT_EQ(main_line(), expected);
    EXPECT_TRUE(messages.shown.empty());
  }
  EXPECT_EQ(declared_sgf_charset(test::shift_jis_record().bytes), "Shift_JIS");
}

TEST_F(SgfImportTest, AGameTheProgramSavedOpensWithEveryMove) {
  // Games of 999 and 1,000 moves with passes among them (never two in a row, which the
  // import drops as a pair), saved as the auto-save and the board windows save them.
  constexpr std::int16_t kSlot = 7;
  for (const std::int16_t count : {std::int16_t{999}, std::int16_t{1000}}) {
    SCOPED_TRACE(count);
    std::vector<PointXY> moves;
    for (std::int16_t i = 1; i <= count; ++i) {
      const bool pass = i % 97 == 0;
      moves.push_back(pass ? PointXY{} : PointXY{static_cast<std::int16_t>(1 + i * 7 % 19),
                                                 static_cast<std::int16_t>(1 + i * 11 % 19)});
      board_state().slot_moves[kSlot][i] = moves.back();
    }
    const auto file = folder->path() / "new_GAME.sgf";
    ASSERT_EQ(write_sgf_main_line(file, kSlot, count), "");

    const SgfImportResult r = import_sgf_file(path_text(file), {});
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(main_line().moves, moves);
    load_sgf_moves(path_text(file), kSlot);
    ASSERT_EQ(board_state().slot_replay_count[kSlot], count);
    for (std::int16_t i = 1; i <= count; ++i)
      ASSERT_EQ(board_state().slot_replay_moves[kSlot][i], moves[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_TRUE(messages.shown.empty());
  }
}

TEST_F(SgfImportTest, AGameTreeWhoseClosingParenthesisNeverComesReadsToTheEnd) {
  // A download cut short, a program stopped while writing: every branch still open at the
  // end of the text is read as closed there, and no variation is taken for the game.
  const std::string root = "root top=";
  const std::string one = " problems=-1 FF=-2 children=0\n-1";
  struct Case {
    const char* name;
    std::string sgf;
    std::string tree;
  };
  const std::vector<Case> cases = {
      {"the main line", "(;GM[1];B[pd];W[dd]", root + "2" + one + "\n  1 16,4\n    2 4,4\n"},
      {"a variation open at the end", "(;GM[1];B[pd];W[dd](;B[pp];W[dp])(;B[qq]",
       root + "5" + one + "\n  1 16,4\n    2 4,4\n      3 16,16\n        4 4,16\n      5 17,17\n"},
      {"the root's comment kept", "(;GM[1]C[game];B[pd];W[dd](;B[pp];W[dp]C[closed])",
       root + "4" + one + both("注解：[game]\r\n") + "\n  1 16,4\n    2 4,4\n      3 16,16\n        4 4,16" +
           both("注解：[closed]\r\n") + "\n"},
      {"nested branches open", "(;B[pd](;W[dd](;B[pp](;W[dp]",
       root + "4" + one + "\n  1 16,4\n    2 4,4\n      3 16,16\n        4 4,16\n"},
      {"nested, with closed variations between",
       "(;B[pd](;W[dd](;B[pp])(;B[dp];W[qq]\n", root + "5" + one + "\n  1 16,4\n    2 4,4\n      3 16,16\n"
                                                   "      4 4,16\n        5 17,17\n"},
      // A value cut short is dropped, the moves before it kept.
      {"a value cut short", "(;GM[1];B[pd];W[dd]C[cut off her", root + "2" + one + "\n  1 16,4\n    2 4,4\n"},
      {"a variation opened and nothing in it", "(;B[pd];W[dd](", root + "2" + one + "\n  1 16,4\n    2 4,4\n"},
      // A move cut off in or before its value is no move, not a pass.
      {"a move cut off in its value", "(;GM[1];B[pd];W[dd];B[p", root + "2" + one + "\n  1 16,4\n    2 4,4\n"},
      {"a move cut off before its value", "(;GM[1];B[pd];W[dd];B", root + "2" + one + "\n  1 16,4\n    2 4,4\n"},
      {"a variation's move cut off", "(;B[pd](;W[dd])(;W[d",
       root + "2" + one + "\n  1 16,4\n    2 4,4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    const SgfImportResult r = import(c.sgf);
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(record_tree_text(), c.tree);
    EXPECT_TRUE(messages.shown.empty());
    // The same record with its parentheses closed gives the same tree.
    if (c.sgf.find("cut off") != std::string::npos) continue;
    std::int32_t open = 0;
    for (const char ch : c.sgf) open += ch == '(' ? 1 : ch == ')' ? -1 : 0;
    ASSERT_TRUE(import(c.sgf + std::string(static_cast<std::size_t>(open), ')')).ok());
    EXPECT_EQ(record_tree_text(), c.tree);
  }
}

TEST_F(SgfImportTest, ANoteBeforeTheGameIsNoPartOfIt) {
  for (const std::string note : {"A note (read me) before the game.\n", "Note: a) old; b) [see below]\r\n",
                                 "x)\n", "(", "Mail (forwarded) [\n"}) {
    SCOPED_TRACE(note);
    messages.shown.clear();
    const SgfImportResult r = import(note + "(;GM[1]C[root];B[pd];W[dd])");
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(record_tree_text(), "root top=2 problems=-1 FF=-2 children=0\n-1" + both("注解：[root]\r\n") +
                                      "\n  1 16,4\n    2 4,4\n");
    EXPECT_TRUE(messages.shown.empty());
  }
  // A record written without its root's ";": the properties before the first ";" are the
  // root's, and a note in parentheses before the game is still no game.
  ASSERT_TRUE(import("(;GM[1]FF[4]PB[A]PW[B]RE[B+R];B[pd];W[dd])").ok());
  const std::string with_root = record_tree_text();
  for (const std::string rootless : {"(GM[1]FF[4]PB[A]PW[B]RE[B+R];B[pd];W[dd])",
                                     "( GM [1]FF[4]PB[A]PW[B]RE[B+R]\r\n;B[pd];W[dd])",
                                     "A note (FF[4] is the format) first.\n(GM[1]FF[4]PB[A]PW[B]RE[B+R];B[pd];W[dd])"}) {
    SCOPED_TRACE(rootless);
    ASSERT_TRUE(import(rootless).ok());
    EXPECT_EQ(record_tree_text(), with_root);
  }
  EXPECT_EQ(sgf_root_node_text("(CA[UTF-8]PB[A];B[pd])"), "(CA[UTF-8]PB[A]");
  // Only the game's information makes a root: a note in parentheses that holds moves or a
  // comment alone before its ";" is no game, and the game after it is read.
  // A "(" inside the value of another counts by the properties its own value is followed by;
  // so does each "(" of a long note of them.
  std::string parentheses;
  for (int k = 0; k < 20000; ++k) parentheses += "(X[";
  for (const std::string& note : std::vector<std::string>{"(B[pd]; then W[dd])\n", "(C[x];)\n", "(W[aa] C[see];)\n",
                                 "(X[(GM[1]]B[pd];)\n", "(X[(GM[1]\\](B[pd]]PB[x] B [pd];)\n", parentheses + "];\n"}) {
    SCOPED_TRACE(note);
    ASSERT_TRUE(import(note + "(;GM[1]FF[4]PB[A]PW[B]RE[B+R];B[pd];W[dd])").ok());
    EXPECT_EQ(record_tree_text(), with_root);
  }
  ASSERT_TRUE(import("(;PB[A];B[pd];W[dd])").ok());
  const std::string player = record_tree_text();
  for (const std::string inside : {"(B[(GM[1]]PB[A];B[pd];W[dd])", "(B[x(W[(GM[1]]PB[A];B[pd];W[dd])"}) {
    SCOPED_TRACE(inside);
    ASSERT_TRUE(import(inside).ok());
    EXPECT_EQ(record_tree_text(), player);
  }
  // The game tree's "(" may stand before blanks and line breaks.
  ASSERT_TRUE(import("A note (read me).\n(\r\n ;B[pd]\n)").ok());
  EXPECT_EQ(record_tree_text(), "root top=1 problems=-1 FF=-2 children=0\n-1\n  1 16,4\n");
  // The charset is read from the root that follows the note.
  test::write_file_bytes(folder->path() / "note.sgf", "Korean (KS) record:\n" + test::korean_record().bytes);
  ASSERT_TRUE(import_sgf_file(path_text(folder->path() / "note.sgf"), {}).ok());
  EXPECT_EQ(record_tree_state().record_tree[-1].SM, "黑方：[이창호]\r\n注解：[한국기원 바둑 똠]\r\n");
}

// A real game as another program writes it: a few hundred moves in lines, comments holding
// brackets, parentheses and semicolons, and the last ")" missing.
// A comment of a lead byte and a long run of "\\" (an even run: read byte by byte, the value
// closes at the "]" after it) keeps the moves around it, as long as the import reads and
// twice the parse's own limit.
TEST_F(SgfImportTest, ALongRunOfEscapesKeepsTheMovesAroundIt) {
  const std::string head = "(;B[pd];C[\x81";
  const std::string tail = "];W[dd])";
  const std::string longest = head + std::string((kMaxSgfCharacters - head.size() - tail.size()) / 2 * 2, '\\') + tail;
  ASSERT_TRUE(import(longest).ok());
  EXPECT_EQ(record_tree_text(), "root top=2 problems=-1 FF=-2 children=0\n-1\n  1 16,4\n    2 4,4\n");

  const std::string megabyte = head + std::string(1000000, '\\') + tail;
  SgfTextReading reading;
  const std::optional<std::string> text = decode_sgf_text(megabyte, &reading);
  ASSERT_TRUE(text);
  const std::optional<SgfTree> tree = sgf_open_tree(*text, text->size());
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->node_texts.size(), 4u);
  const std::vector<SgfProperty> comment = sgf_node_properties(tree->node_texts[2]);
  ASSERT_EQ(comment.size(), 1u);
  EXPECT_EQ(character_count(comment[0].values.at(0)), 500001u);
  EXPECT_TRUE(comment[0].values[0].ends_with(std::string(500000, '\\')));
  EXPECT_EQ(*sgf_property_value(sgf_node_properties(tree->node_texts[1]), "B"), "pd");
  EXPECT_EQ(*sgf_property_value(sgf_node_properties(tree->node_texts[3]), "W"), "dd");
}

TEST_F(SgfImportTest, ALongGameWithoutItsLastParenthesisImportsWhole) {
  std::string sgf = "(;GM[1]FF[4]CA[UTF-8]AP[Other:1.0]SZ[19]KM[6.5]\r\nPB[Black]PW[White]"
                    "C[Round 3 (final); notes [1\\] and [2\\] below]\r\n";
  std::vector<PointXY> moves;
  for (int i = 0; i < 352; ++i) {
    const PointXY m{static_cast<std::int16_t>(1 + (i * 7) % 19), static_cast<std::int16_t>(1 + (i * 11 + i / 19) % 19)};
    moves.push_back(m);
    sgf += i % 2 == 0 ? ";B[" : ";W[";
    sgf += static_cast<char>('a' + m.x - 1);
    sgf += static_cast<char>('a' + m.y - 1);
    sgf += ']';
    if (i % 10 == 3) sgf += "C[move " + std::to_string(i + 1) + ": (a) or (b); see [ref\\]]";
    if (i % 6 == 5) sgf += "\r\n";
    // After move 201 a variation; the game goes on in a second one, still open at the end.
    if (i == 200) sgf += "(;W[aa]C[a variation (closed)])(";
  }
  const auto file = folder->path() / "cut.sgf";
  test::write_file_bytes(file, sgf + "\r\n");
  const SgfImportResult r = import_sgf_file(path_text(file), {});
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_TRUE(messages.shown.empty());
  // The first variation after move 201 is W aa; the whole game is the last one.
  const RecordTreeState& s = record_tree_state();
  std::int16_t node = s.problem_roots[1];
  std::vector<PointXY> line;
  std::vector<std::string> comments;
  while (s.record_tree[node].child_count > 0) {
    const RecordNode& n = s.record_tree[node];
    node = n.children[n.child_count];  // the last variation
    line.push_back({s.record_tree[node].ZX, s.record_tree[node].ZY});
    if (!s.record_tree[node].SM.empty()) comments.push_back(s.record_tree[node].SM);
  }
  EXPECT_EQ(line, moves);
  EXPECT_EQ(s.record_tree[-1].SM.find("注解：[Round 3 (final); notes [1] and [2] below]") != std::string::npos, true)
      << s.record_tree[-1].SM;
  ASSERT_FALSE(comments.empty());
  EXPECT_EQ(comments.front(), comment("move 4: (a) or (b); see [ref]"));
  EXPECT_EQ(comments.back(), comment("move 344: (a) or (b); see [ref]"));

  // Closed, the same file gives the same tree.
  const std::string cut = record_tree_text();
  test::write_file_bytes(file, sgf + "))\r\n");
  ASSERT_TRUE(import_sgf_file(path_text(file), {}).ok());
  EXPECT_EQ(record_tree_text(), cut);
}

TEST_F(SgfImportTest, KoreanRecordsReadUnderEveryKoreanName) {
  // 한국기원 바둑 똠 in code page 949 bytes (똠 beyond EUC-KR, as Windows writes it under each
  // name).
  const std::string comment_bytes = "\xc7\xd1\xb1\xb9\xb1\xe2\xbf\xf8 \xb9\xd9\xb5\xcf \x8c\x63";
  for (const char* name : {"KS_C_5601-1987", "ks_c_5601-1987", "KS-C-5601-1987", "EUC-KR", "euc_kr", "CP949",
                           "UHC", "windows-949", "KSC5601"}) {
    SCOPED_TRACE(name);
    const auto file = folder->path() / "korean.sgf";
    test::write_file_bytes(file, std::string("(;GM[1]CA[") + name + "]C[" + comment_bytes + "];B[pd])");
    trace.appended.clear();
    ASSERT_TRUE(import_sgf_file(path_text(file), {}).ok());
    EXPECT_EQ(record_tree_state().record_tree[-1].SM, comment("한국기원 바둑 똠"));
    EXPECT_TRUE(trace.appended.empty());
  }
  // The player's name before the CA[]: the declaration is found all the same.
  const test::EncodedSgf korean = test::korean_record();
  test::write_file_bytes(folder->path() / "utf8.sgf", korean.utf8);
  test::write_file_bytes(folder->path() / "encoded.sgf", korean.bytes);
  ASSERT_TRUE(import_sgf_file(path_text(folder->path() / "utf8.sgf"), {}).ok());
  const std::string tree = record_tree_text();
  ASSERT_TRUE(import_sgf_file(path_text(folder->path() / "encoded.sgf"), {}).ok());
  EXPECT_EQ(record_tree_text(), tree);
  EXPECT_EQ(declared_sgf_charset(korean.bytes), "KS_C_5601-1987");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SgfImportTest, AnUnknownCharsetReadsAsUtf8WhenItIsAndSaysSo) {
  const auto file = folder->path() / "unknown.sgf";
  test::write_file_bytes(file, "(;GM[1]CA[x-unknown-charset]C[흑선 围棋];B[pd])");
  SgfImportResult result = import_sgf_file(path_text(file), {});
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(record_tree_state().record_tree[-1].SM, comment("흑선 围棋"));
  EXPECT_EQ(result.charset_note, "unknown.sgf：棋谱声明的文字编码 CA[x-unknown-charset] 无法识别，按 UTF-8 读取");

  // Bytes that are no UTF-8 read as GB18030, as before, and are named so (the trace pane
  // speaks the interface language).
  struct English {
    English() { set_interface_language(kEnglish); }
    ~English() { set_interface_language(kChinese); }
  } english;
  trace.appended.clear();
  test::write_file_bytes(file, "(;GM[1]CA[x-unknown-charset]C[\xCE\xA7\xC6\xE5];B[pd])");
  SgfImportOptions options;
  options.ui_language = 1;
  result = import_sgf_file(path_text(file), options);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(record_tree_state().record_tree[-1].SM, "Comment：   [围棋]\r\n");
  EXPECT_EQ(result.charset_note,
            "unknown.sgf: the record's charset CA[x-unknown-charset] is not recognised; read as GB18030");

  // Plain ASCII reads alike in every charset: nothing to say.
  test::write_file_bytes(file, "(;GM[1]CA[x-unknown-charset]C[plain];B[pd])");
  result = import_sgf_file(path_text(file), {});
  ASSERT_TRUE(result.ok());
  EXPECT_TRUE(result.charset_note.empty());
  // The import itself writes nothing: the window that shows the record writes the note.
  EXPECT_TRUE(trace.appended.empty());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orv
