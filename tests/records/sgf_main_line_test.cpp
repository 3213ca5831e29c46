#include "records/sgf_main_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_state.h"
#include "common/program_folder.h"
#include "common/text_encoding.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using test::read_file_bytes;
using test::write_file_bytes;

constexpr std::int16_t kSlot = 5;

class SgfMainLineTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    auto& b = board_state();
    b.slot_move_count[kSlot] = 0;
    b.slot_replay_count[kSlot] = 0;
  }

  void set_moves(const std::vector<PointXY>& moves) {
    auto& b = board_state();
    for (std::size_t i = 0; i < moves.size(); ++i) b.slot_moves[kSlot][static_cast<long>(i + 1)] = moves[i];
    b.slot_move_count[kSlot] = static_cast<std::int16_t>(moves.size());
  }

  std::vector<PointXY> replay() const {
    const auto& b = board_state();
    std::vector<PointXY> out;
    for (long i = 1; i <= b.slot_replay_count[kSlot]; ++i) out.push_back(b.slot_replay_moves[kSlot][i]);
    return out;
  }

  std::string file(const std::string& name) const { return path_text(folder->path() / name); }

  std::vector<PointXY> load_text(const std::string& bytes) {
    write_file_bytes(folder->path() / "in.sgf", bytes);
    load_sgf_moves(file("in.sgf"), kSlot);
    return replay();
  }
};

const std::string kHeaderLine = "(;CA[UTF-8]SZ[19]EV[Orvendel 翎川围棋程序对局]\r\n";

TEST_F(SgfMainLineTest, SavedFileIsPlainSgf) {
  set_moves({{16, 4}, {4, 16}, {0, 0}});
  save_sgf_moves(file("game.sgf"), 3, kSlot);
  EXPECT_EQ(read_file_bytes(folder->path() / "game.sgf"), kHeaderLine + ";B[pd];W[dp];B[];)\r\n");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"保存成功！"});

  // No moves: header and end only; a lone pass; the colour letter follows the move number.
  EXPECT_EQ(sgf_main_line_text(kSlot, 0), kHeaderLine + ";)\r\n");
  set_moves({{0, 0}});
  EXPECT_EQ(sgf_main_line_text(kSlot, 1), kHeaderLine + ";B[];)\r\n");
  set_moves({{1, 1}, {19, 19}, {3, 3}, {10, 1}, {1, 10}});
  EXPECT_EQ(sgf_main_line_text(kSlot, 5), kHeaderLine + ";B[aa];W[ss];B[cc];W[ja];B[aj];)\r\n");
}

TEST_F(SgfMainLineTest, FailedSaveIsReportedAndLeavesNoFile) {
  set_moves({{4, 4}});
  save_sgf_moves(file("no_such_folder/game.sgf"), 1, kSlot);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text().find("保存失败！"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder->path() / "no_such_folder"));

  messages.shown.clear();
  save_sgf_moves(file("game.sgf"), 1001, kSlot);  // beyond the move table
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text().find("保存失败！"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder->path() / "game.sgf"));
}

TEST_F(SgfMainLineTest, ScannerReadsMovesWhereverTheyStand) {
  struct Case {
    const char* text;
    std::vector<PointXY> moves;
  };
  const std::vector<Case> cases = {
      {"(;B[pd];W[tt];B[dd])", {{16, 4}, {0, 0}, {4, 4}}},  // tt is a pass
      {"(;b[PD])", {{16, 4}}},
      {"(;AB[dd][pp])", {{4, 4}}},                     // [pp] has no B[ or W[ before it
      {"(;B[tt];W[@@];B[pd])", {{16, 4}}},             // leading passes dropped
      {"(;B[];W[pd])", {{16, 4}}},                     // a leading pass dropped
      {"(;B[pd];W[];B[dd]AB[];PB[])", {{16, 4}, {0, 0}, {4, 4}}},  // an empty move is a pass
      // The program's own files of old: in quotes, "@@" a pass.
      {"\"(;EV[Orvendel 翎川围棋程序对局]\r\n;B[pd];W[@@];B[dd];)\"\r\n", {{16, 4}, {0, 0}, {4, 4}}},
      {"(;PB[Li];B[pdd];W[aa])", {{12, 9}, {1, 1}}},   // a two-letter name reads as a move
      {"(;C[see W[ss]];B[a1])", {{19, 19}, {0, 0}}},   // inside a comment; digit = pass
      {"(;B[zz];W[sa];B[`a])", {{19, 1}, {0, 0}}},     // z and ` are outside a..s
      {"(;PB[Li;B[pd];W[dd])", {{16, 4}, {4, 4}}},  // any later "]" counts as its end
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(load_text(c.text), c.moves);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SgfMainLineTest, UnclosedGamesAndNotesBeforeTheGameReadWhole) {
  // The moves reader reads every move of the text, as it stands, whatever its parentheses.
  EXPECT_EQ(load_text("(;GM[1];B[pd];W[dd]"), (std::vector<PointXY>{{16, 4}, {4, 4}}));
  EXPECT_EQ(load_text("(;GM[1];B[pd];W[dd](;B[pp];W[dp])(;B[qq]"),
            (std::vector<PointXY>{{16, 4}, {4, 4}, {16, 16}, {4, 16}, {17, 17}}));
  EXPECT_EQ(load_text("(;GM[1]C[game];B[pd];W[dd](;B[pp];W[dp]C[closed])"),
            (std::vector<PointXY>{{16, 4}, {4, 4}, {16, 16}, {4, 16}}));
  EXPECT_EQ(load_text("A note (read me) before the game.\n(;GM[1];B[pd];W[dd])"),
            (std::vector<PointXY>{{16, 4}, {4, 4}}));
  // A Korean record under the name Windows writes: its moves, and its comment's bytes
  // (똠 ends in the letter "c") give none.
  EXPECT_EQ(load_text("(;CA[KS_C_5601-1987]C[\x8c\x63\xb9\xd9];B[pd];W[\xc7\xd1])"),
            (std::vector<PointXY>{{16, 4}}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SgfMainLineTest, RefusedRecordsKeepWhatWasReadAndSayWhy) {
  struct Case {
    std::string text;
    std::int16_t count;
  };
  std::string long_game = "(;";
  for (int i = 0; i < 1001; ++i) long_game += (i % 2 ? ";W[" : ";B[") + std::string("dd]");
  long_game += ")";
  const std::vector<Case> cases = {
      {"(;B[pd];W[dd]PB[Li", 0},  // an unclosed player name refuses the whole record
      {"(;B[pd];W[dd];re[B+R", 0},
      {long_game, 1000},
      {"(;B[pd]C[" + std::string(32767, 'x') + "])", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 30));
    messages.shown.clear();
    load_text(c.text);
    EXPECT_EQ(board_state().slot_replay_count[kSlot], c.count);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"棋谱格式错误！"});
  }

  messages.shown.clear();
  board_state().slot_replay_count[kSlot] = 7;
  load_sgf_moves(file("missing.sgf"), kSlot);
  EXPECT_EQ(board_state().slot_replay_count[kSlot], 0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"棋谱格式错误！"});
}

TEST_F(SgfMainLineTest, LegacyChineseFilesAreReadByCharacters) {
  // 20000 Chinese characters are 40000 bytes in GB18030 but stay under the 32767
  // character limit; the comment's bytes never form a move.
  std::string comment;
  for (int i = 0; i < 10000; ++i) comment += "围棋";
  const auto gb = utf8_to_gb18030("(;PB[李昌镐]C[" + comment + "];B[qd];W[dc])");
  ASSERT_TRUE(gb);
  ASSERT_GT(gb->size(), 32767u);
  EXPECT_EQ(load_text(*gb), (std::vector<PointXY>{{17, 4}, {4, 3}}));
  EXPECT_TRUE(messages.shown.empty());

  write_file_bytes(folder->path() / "gb.txt", *utf8_to_gb18030("黑方：李昌镐"));
  EXPECT_EQ(read_text_file(file("gb.txt")), "黑方：李昌镐");
  write_file_bytes(folder->path() / "u8.txt", "白方：曹薰铉\r\n");
  EXPECT_EQ(read_text_file(file("u8.txt")), "白方：曹薰铉\r\n");
  EXPECT_EQ(read_text_file(file("missing.txt")), "");
  EXPECT_EQ(read_text_file(path_text(folder->path())), "");  // a folder is not a file
}

TEST_F(SgfMainLineTest, SavedGameReadsBackWithoutItsLeadingPasses) {
  set_moves({{0, 0}, {4, 4}, {16, 17}, {0, 0}, {10, 10}});
  save_sgf_moves(file("round.sgf"), 5, kSlot);
  EXPECT_EQ(load_text(read_file_bytes(folder->path() / "round.sgf")),
            (std::vector<PointXY>{{4, 4}, {16, 17}, {0, 0}, {10, 10}}));
}

}  // namespace
}  // namespace orv
