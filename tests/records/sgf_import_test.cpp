#include "records/sgf_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_folder.h"
#include "common/text_encoding.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "tests/records/record_tree_text.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using test::record_tree_text;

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

// A line of moves cut into nested branches of at most 400 nodes (a branch holds 500).
std::string nested_line(const std::string& nodes) {
  std::vector<std::string> parts;
  for (std::size_t at = 0; at < nodes.size(); at += 400 * 6) parts.push_back(nodes.substr(at, 400 * 6));
  return nest(parts);
}

// A node of 360 black and 360 white setup stones.
std::string setup_node() { return ";AB" + repeat("[aa]", 360) + "AW" + repeat("[bb]", 360); }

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
    const auto t = sgf_open_tree("(;GM[1]C[see (a) and (b)];B[pd])");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 1);
    ASSERT_EQ(t->node_texts.size(), 3u);
    EXPECT_EQ(t->node_texts[1], ";GM[1]C[see {a} and {b}]");
    EXPECT_EQ(t->node_texts[2], ";B[pd]");
  }
  {
    const auto t = sgf_open_tree("(;B[pd](;W[dd])(;W[dp]))");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 3);
    EXPECT_EQ(t->sgf_branches[1].text, ";B[pd]");
    EXPECT_EQ(t->sgf_branches[1].children, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(t->sgf_branches[2].text, ";W[dd]");
    EXPECT_EQ(t->sgf_branches[3].text, ";W[dp]");
    EXPECT_EQ(t->sgf_branches[3].parent, 1);
  }
  {
    const auto t = sgf_open_tree("(;B[pd])(;B[dd])");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->sgf_branches[0].children, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(t->sgf_branches[1].child_count() + t->sgf_branches[2].child_count(), 0);
  }
  {
    // A ";" inside a value cuts the node; ";;" gives no empty node.
    const auto t = sgf_open_tree("(;B[pd]C[a;b];;W[dd])");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->node_texts.size(), 4u);
    EXPECT_EQ(t->node_texts[1], ";B[pd]C[a");
    EXPECT_EQ(t->node_texts[2], ";b]");
    EXPECT_EQ(t->node_texts[3], ";W[dd]");
  }
  {
    // The pre-pass knows no escapes: a "(" after "\]" opens a branch.
    const auto t = sgf_open_tree("(;C[a\\](b)])");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->branch_count, 2);
  }
  {
    // Unclosed branches parse and give no node.
    const auto t = sgf_open_tree("(;B[pd](;W[dd]");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->node_texts.size(), 1u);
  }
  {
    // A branch opening straight into a sub-branch has no nodes of its own.
    const auto t = sgf_open_tree("((;B[pd]))");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->sgf_branches[1].nodes.empty());
    EXPECT_EQ(t->sgf_branches[2].nodes, std::vector<std::int32_t>{1});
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

TEST(SgfParse, PrePassTurnsParenthesesInsideValuesIntoBraces) {
  EXPECT_EQ(sgf_ycl("(;C[(x)]B[aa](;W[bb]))"), "(;C[{x}]B[aa](;W[bb]))");
  // With no bracket on the searched side a parenthesis stays.
  EXPECT_EQ(sgf_ycl("(((x)))"), "(((x)))");
  EXPECT_EQ(sgf_ycl("]( ) ["), "]( ) [");
  EXPECT_EQ(sgf_ycl("[ ( ) ]"), "[ { } ]");
  EXPECT_TRUE(sgf_ycl("").empty());
  EXPECT_TRUE(sgf_ycl(std::string(kMaxSgfCharacters + 1, '(')).empty());
  EXPECT_EQ(sgf_ycl(std::string(kMaxSgfCharacters, '(')).size(), kMaxSgfCharacters);
  // The limit counts characters, not bytes.
  EXPECT_FALSE(sgf_ycl(repeat("棋", static_cast<int>(kMaxSgfCharacters))).empty());
  EXPECT_TRUE(sgf_ycl(repeat("棋", static_cast<int>(kMaxSgfCharacters) + 1)).empty());
}

TEST(SgfParse, TableLimitsFailByCount) {
  struct Case {
    const char* name;
    std::string text;
    bool parses;
  };
  const std::vector<Case> cases = {
      {"empty", "", false},
      {"a ) that closes nothing", "(;B[pd]))", false},
      {"20,000 branches", repeat("(", 20000) + ";B[aa]" + repeat(")", 20000), true},
      {"20,001 branches", repeat("(", 20001) + ";B[aa]" + repeat(")", 20001), false},
      {"60 game trees", repeat("(;B[aa])", 60), true},
      {"61 game trees", repeat("(;B[aa])", 61), false},
      {"60 children", "(;B[aa]" + repeat("(;W[bb])", 60) + ")", true},
      {"61 children", "(;B[aa]" + repeat("(;W[bb])", 61) + ")", false},
      {"500 nodes in a branch", "(" + repeat(";B[aa]", 500) + ")", true},
      {"501 nodes in a branch", "(" + repeat(";B[aa]", 501) + ")", false},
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
    const char* tree;
  };
  const std::vector<Case> cases = {
      {"(;B[pd](;W[dd])(;W[dp]))",
       "root top=3 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 4,4\n    3 4,16\n"},
      {"(;GM[1]C[see (a) and (b)];B[pd])", "root top=1 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n"},
      {"(;B[pd])(;B[dd])", "root top=1 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n"},
      {"(;B[pd]C[a;b];W[dd])", "root top=2 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 4,4\n"},
      {"(;AB[aa][bb];W[cc])",
       "root top=4 problems=-1 FF=-2 children=1\n-1 BZ=3\n  1 1,1\n    2 0,0 SM=\"pass\"\n"
       "      3 2,2\n        4 3,3\n"},
      {";B[pd];B[dd]",
       "root top=3 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 0,0 SM=\"pass\"\n      3 4,4\n"},
      {"(;W[dd])", "root top=2 problems=-1 FF=-2 children=1\n-1\n  1 0,0 SM=\"pass\"\n    2 4,4\n"},
      // Two passes dropped, three leave one.
      {"(;B[pd];W[tt];B[tt];W[dd])", "root top=2 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 4,4\n"},
      {"(;B[pd];W[tt];B[tt];W[tt];B[dd])",
       "root top=3 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 0,0\n      3 4,4\n"},
      // Game information of a first node without setup stones is not kept.
      {"(;GM[1]PB[A]PW[B];B[pd])", "root top=1 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n"},
      {"(;AB[dd][pp]AW[dp]C[Black to play];W[qq])",
       "root top=4 problems=-1 FF=-2 children=1\n-1 SM=\"注解：[Black to play]\r\n\" BZ=3\n  1 4,4\n"
       "    2 4,16\n      3 16,16\n        4 17,17\n"},
      {"(;B[pd]BR[5d])", "root top=1 problems=-1 FF=-2 children=1\n-1\n  1 16,4 SM=\"黑方：[5d]\r\n\"\n"},
      {"(;B[pd]GN[x])",
       "root top=1 problems=-1 FF=-2 children=1\n-1\n  1 16,4 SM=\"局名：[x]\r\n备注：[x]\r\n\"\n"},
      // No move from an empty value or from a move that is not the node's first property.
      {"(;B[pd];W[];C[x]B[qq];W[dd])", "root top=2 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 4,4\n"},
      // A line that ends inside an existing path adds nothing.
      {"(;B[pd](;W[dd];B[dp])(;W[dd]))",
       "root top=3 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 4,4\n      3 4,16\n"},
      // An escaped bracket stays inside the comment.
      {"(;B[pd]C[a\\]b\\\\])", "root top=1 problems=-1 FF=-2 children=1\n-1\n  1 16,4 SM=\"注解：[a]b\\]\r\n\"\n"},
      // A node of more than 360 black stones gives nothing; the next node counts as the first.
      {"(;AB" + repeat("[aa]", 361) + ";AB[bb];W[cc])",
       "root top=2 problems=-1 FF=-2 children=1\n-1 BZ=1\n  1 2,2\n    2 3,3\n"},
      // Coordinates outside a..s are passes.
      {"(;B[pd];W[zz];B[dd])", "root top=3 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 0,0\n      3 4,4\n"},
      {"(;B[pd];W[中文];B[dd];W[中])",
       "root top=3 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 0,0\n      3 4,4\n"},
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
            "root top=3 problems=-1 FF=-2 children=1\n-1\n  1 4,16\n    2 3,17\n      3 0,0\n");
  ASSERT_TRUE(import("(;B[pd])", 0, 2).ok());
  EXPECT_EQ(record_tree_text(), "root top=1 problems=-1 FF=-2 children=1\n-1\n  1 4,16\n");
}

TEST_F(SgfImportTest, DescriptionLabelsFollowTheInterfaceLanguage) {
  const std::string node =
      "(;EV[e]GN[g]PB[pb]BR[br]PW[pw]WR[wr]KM[6.5]RE[B+R]AN[an]US[us]SO[so]C[c]B[pd])";
  const std::string text = node.substr(1, node.size() - 2);
  EXPECT_EQ(get_sgf_nod_sm(text, 0, {}),
            "赛名：[e]\r\n局名：[g]\r\n黑方：[pb][br]\r\n白方：[pw][wr]\r\n贴目：[6.5]\r\n"
            "胜负：[B+R]\r\n解说：[an]\r\n录入：[us]\r\n来源：[so]\r\n备注：[g]\r\n注解：[c]\r\n");
  EXPECT_EQ(get_sgf_nod_sm(text, 1, {}),
            "EVent name：[e]\r\nGame Name:  [g]\r\nBlack：     [pb][br]\r\nWhite：     [pw][wr]\r\n"
            "Komi：      [6.5]\r\nREsult：    [B+R]\r\nANnotator ：[an]\r\nUSer：      [us]\r\n"
            "SOurce,：   [so]\r\nBakname：   [g]\r\nComment：   [c]\r\n");

  ASSERT_TRUE(import("(;AB[dd]C[Black to play];W[pp])", 1).ok());
  EXPECT_EQ(record_tree_state().record_tree[-1].SM, "Comment：   [Black to play]\r\n");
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
  EXPECT_NE(tree.find("注解：[好手{妙}]"), std::string::npos) << tree;
  for (const char* name : {"gb.sgf", "declared.sgf"}) {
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
       {std::string(), std::string(kMaxSgfCharacters + 1, ' '), std::string("(;B[pd]))")}) {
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

  // Merge failures leave the tree empty.
  std::string children_31 = "(;B[aa]";
  for (int i = 0; i < 31; ++i) children_31 += std::string("(;W[") + static_cast<char>('a' + i % 19) +
                                              static_cast<char>('b' + i / 19) + "])";
  children_31 += ")";
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a line of 1,001 moves", nested_line(line_of_moves(1001))},
      {"1,001 entries after the passes", nested_line(";B[ss]" + line_of_moves(999))},
      {"5,001 moves in one branch", "(" + repeat(setup_node(), 7) + ")"},
      {"no move at all", "(;GM[1])"},
      {"a 31st child", children_31},
      {"more than 50,000 moves", "(;B[aa]" + repeat("(" + repeat(setup_node(), 6) + ")", 12) + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    const SgfImportResult r = import(c.text);
    EXPECT_EQ(r.status, SgfImportStatus::merge_failed);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kImportFailedMessage});
    EXPECT_EQ(record_tree_state().record_top_node, 0);
    EXPECT_EQ(record_tree_text(), "root top=0 problems= FF=-1000 children=0\n");
  }
  // 1,000 moves fit.
  EXPECT_TRUE(import(nested_line(line_of_moves(1000))).ok());
  EXPECT_EQ(record_tree_state().record_top_node, 1000);
}

TEST_F(SgfImportTest, ImportReplacesTheWholeTreeUnderTheCurrentProblem) {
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
            "root top=4 problems=-3 FF=-2 children=1\n-3\n  1 16,4\n    2 4,4\n    3 4,16\n"
            "      4 17,17\n");
  EXPECT_TRUE(s.record_tree[0].SM.empty());
  EXPECT_EQ(s.current_problem, 1);
  EXPECT_EQ(s.problem_timer_interval, 0);

  // Again, now under problem 1: the same tree.
  ASSERT_TRUE(import(sgf).ok());
  EXPECT_EQ(record_tree_text(), "root top=4 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 4,4\n    3 4,16\n"
                                "      4 17,17\n");
  ASSERT_TRUE(import(sgf).ok());
  EXPECT_EQ(record_tree_text(), "root top=4 problems=-1 FF=-2 children=1\n-1\n  1 16,4\n    2 4,4\n    3 4,16\n"
                                "      4 17,17\n");
}

TEST_F(SgfImportTest, DeepAndLongTextsNeedNoRecursion) {
  // 20,000 nested variations around one move.
  std::string nested(20000, '(');
  nested += ";B[pd]";
  nested += std::string(20000, ')');
  ASSERT_TRUE(import(nested).ok());
  EXPECT_EQ(record_tree_state().record_top_node, 1);

}

}  // namespace
}  // namespace orv
