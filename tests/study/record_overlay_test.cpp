// The record overlay on the main board: the reached node's continuations, labels, move
// numbers and comment, and its pass handling, driven through the main game's own handlers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "common/program_folder.h"
#include "game/game_texts.h"
#include "records/record_database.h"
#include "study/record_overlay.h"
#include "tests/study/study_fixture.h"

namespace orv {
namespace {

using test::BoardText;
using test::StudyTest;

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlackInk = rgb(0, 0, 0);
constexpr Rgb kWhiteInk = rgb(255, 255, 255);
constexpr PointXY kPass{};

class RecordOverlayTest : public StudyTest {
 protected:
  // Plays the moves on a new game: a point is a board click, (0, 0) the Pass button.
  void play(const std::vector<PointXY>& moves) {
    new_game();
    for (const PointXY& m : moves) {
      if (m.x == 0)
        game.Command_pass_Click();
      else
        click(m.x, m.y);
    }
  }

  std::optional<BoardText> last_text_at(int x, int y) const {
    const std::vector<BoardText> texts = texts_at(x, y);
    if (texts.empty()) return std::nullopt;
    return texts.back();
  }

  bool shown(const std::string& text) const {
    for (const std::string& t : messages.texts())
      if (t == text) return true;
    return false;
  }
};

TEST_F(RecordOverlayTest, LettersLabelsAndMoveNumbersOfTheReachedNode) {
  struct Case {
    const char* name;
    std::function<void()> build;
    std::vector<PointXY> moves;           // (0, 0): the Pass button
    std::vector<BoardText> last_texts;    // the last text written on each of these points
    std::vector<PointXY> bare;            // points that carry no text
  };
  // The 27 continuations of the start node lie on rows 1 and 2.
  const auto child_point = [](int i) {
    return PointXY{static_cast<std::int16_t>(1 + (i - 1) % 19), static_cast<std::int16_t>(1 + (i - 1) / 19)};
  };
  const std::vector<Case> cases = {
      {"the continuations are lettered A..Z, then [",
       [&] {
         start_problem();
         for (int i = 1; i <= 27; ++i) add(-1, child_point(i).x, child_point(i).y);
       },
       {},
       {{1, 1, "A", kRed}, {2, 1, "B", kRed}, {7, 2, "Z", kRed}, {8, 2, "[", kRed}},
       {{9, 2}}},
      {"a label is drawn in place of a move number, in the colour that shows on the point",
       [&] {
         start_problem();
         const std::int16_t b = add(add(-1, 4, 4), 16, 16);
         node(b).ZF = "0404L:1010E:";
       },
       {{4, 4}, {16, 16}},
       {{4, 4, "L", kWhiteInk}, {10, 10, "E", kRed}, {16, 16, "2", kBlackInk}},
       {}},
      {"a pass counts in the move numbers",
       [&] {
         start_problem();
         const std::int16_t b = add(-1, 4, 4);
         add(b, 10, 10);
         add(add(b, 0, 0), 16, 4);
       },
       {{4, 4}, kPass, {16, 4}},
       {{4, 4, "1", kWhiteInk}, {16, 4, "3", kWhiteInk}},
       {}},
      {"a restart node numbers the move played after it as 1",
       [&] {
         start_problem();
         const std::int16_t b = add(-1, 4, 4);
         node(b).XS = 1;
         add(add(b, 16, 16), 4, 16);
       },
       {{4, 4}, {16, 16}, {4, 16}},
       {{16, 16, "1", kBlackInk}, {4, 16, "2", kWhiteInk}},
       {{4, 4}}},
      {"the restart ends at the next node with two continuations",
       [&] {
         start_problem();
         const std::int16_t b = add(-1, 4, 4);
         node(b).XS = 1;
         const std::int16_t w = add(add(b, 16, 16), 4, 16);
         add(w, 16, 4);
         add(w, 10, 10);
       },
       {{4, 4}, {16, 16}, {4, 16}, {16, 4}},
       {{4, 4, "1", kWhiteInk}, {16, 16, "2", kBlackInk}, {16, 4, "4", kBlackInk}},
       {}},
      {"the setup moves of a problem are not numbered",
       [&] {
         start_problem(2);
         add(add(add(-1, 4, 4), 16, 16), 10, 10);
       },
       {{10, 10}},
       {{10, 10, "1", kWhiteInk}},
       {{4, 4}, {16, 16}}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reset_study();
    c.build();
    play(c.moves);
    for (const BoardText& expected : c.last_texts)
      EXPECT_EQ(last_text_at(expected.x, expected.y), expected);
    for (const PointXY& p : c.bare) EXPECT_EQ(last_text_at(p.x, p.y), std::nullopt) << p.x << "," << p.y;
  }
}

TEST_F(RecordOverlayTest, TheFirstContinuationIsGreenAndTheOthersYellow) {
  start_problem();
  add(add(-1, 4, 4), 16, 16);
  add(-1, 10, 10);
  new_game();
  EXPECT_EQ(discs_at(4, 4), std::vector<Rgb>{rgb(0, 255, 0)});
  EXPECT_EQ(discs_at(10, 10), std::vector<Rgb>{rgb(255, 255, 0)});
  // A numbered stone that is not the last move gets a disc under its number.
  click(4, 4);
  click(16, 16);
  EXPECT_EQ(discs_at(4, 4), std::vector<Rgb>{kBlackInk});
  EXPECT_EQ(discs_at(16, 16), std::vector<Rgb>{});
}

TEST_F(RecordOverlayTest, CommentsInOneOrBothLanguages) {
  struct Case {
    std::string SM, SMEN;
    std::int16_t language, bilingual;
    std::string expected;
  };
  const std::string both_zh = "黑先\r\n\r\n★★★★★★★★★★\r\n\r\nBlack first";
  const std::string both_en = "Black first\r\n\r\n★★★★★★★★★★\r\n\r\n黑先";
  const std::vector<Case> cases = {
      {"黑先", "Black first", 0, -1, both_zh},
      {"黑先", "Black first", 1, -1, both_en},
      {"黑先", "Black first", 0, 0, "黑先\r\n\r\n"},
      {"黑先", "Black first", 1, 0, "Black first\r\n\r\n"},
      {"", "Black first", 0, 0, "\r\n\r\n"},
      {"", "", 0, -1, ""},
      {"注解：[x]", "注解：[x]", 1, -1, "注解：[x]\r\n\r\n"},  // an imported comment, once
  };
  for (const Case& c : cases) {
    RecordNode n;
    n.SM = c.SM;
    n.SMEN = c.SMEN;
    EXPECT_EQ(record_comment(n, c.language, c.bilingual), c.expected)
        << c.SM << "/" << c.SMEN << " language " << c.language << " bilingual " << c.bilingual;
  }

  // On the board: the comment of the node the game has reached goes into the pane.
  start_problem();
  const std::int16_t b = add(-1, 4, 4);
  node(b).SM = "黑先";
  node(b).SMEN = "Black first";
  set_interface_language(1);
  play({{4, 4}});
  EXPECT_EQ(study_window.comment, both_en);
}

TEST_F(RecordOverlayTest, AnOnlyPassContinuationIsPlayedByItselfButNotAfterAnUndo) {
  start_problem();
  const std::int16_t b = add(-1, 4, 4);
  const std::int16_t pass = add(b, 0, 0);
  add(pass, 16, 16);

  play({{4, 4}});
  ASSERT_EQ(move_count(), 2);
  EXPECT_EQ(board_state().slot_moves[main_slot()][2], kPass);
  EXPECT_TRUE(shown(pass_message(kWhite)));
  EXPECT_EQ(main_window_state().current_library_node, pass);
  EXPECT_EQ(last_text_at(16, 16), (BoardText{16, 16, "A", kRed}));

  // The undo takes the pass back and lands where the record goes on only with a pass: it
  // stays there, and the Pass button keeps its colour.
  messages.shown.clear();
  game.Command_huiqi_Click();
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(main_window_state().current_library_node, b);
  EXPECT_FALSE(shown(pass_message(kWhite)));
  EXPECT_EQ(study_window.buttons[ToolButton::Command_pass].back, ButtonBack::pass_normal);
}

TEST_F(RecordOverlayTest, GoingBackInARecordThatStartsWithAPassKeepsTheMovesAskedFor) {
  // White moves first: the record's first move is Black's pass.
  start_problem();
  const std::int16_t pass = add(-1, 0, 0);
  add(add(add(add(pass, 4, 4), 16, 16), 10, 10), 3, 3);

  new_game();
  ASSERT_EQ(move_count(), 1);  // the pass is played at once
  for (const PointXY p : {PointXY{4, 4}, PointXY{16, 16}, PointXY{10, 10}, PointXY{3, 3}}) click(p.x, p.y);
  ASSERT_EQ(move_count(), 5);

  // The restart inside the take-back passes nothing by itself: the kept moves are replayed
  // as they were.
  game.Command_goback_3_Click();
  ASSERT_EQ(move_count(), 2);
  EXPECT_EQ(board_state().slot_moves[main_slot()][1], kPass);
  EXPECT_EQ(board_state().slot_moves[main_slot()][2], (PointXY{4, 4}));
  EXPECT_EQ(main_window_state().current_library_node, node(pass).children[1]);
}

TEST_F(RecordOverlayTest, APassAmongOtherContinuationsTurnsPassRedUntilTheNextMove) {
  start_problem();
  const std::int16_t b = add(-1, 4, 4);
  add(b, 3, 3);
  add(b, 0, 0);
  add(b, 5, 5);

  play({{4, 4}});
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(study_window.buttons[ToolButton::Command_pass].back, ButtonBack::red);
  EXPECT_EQ(last_text_at(3, 3), (BoardText{3, 3, "A", kRed}));
  EXPECT_EQ(last_text_at(5, 5), (BoardText{5, 5, "C", kRed}));
  for (const BoardText& t : board_texts()) EXPECT_NE(t.text, "B") << t;

  click(3, 3);
  EXPECT_EQ(study_window.buttons[ToolButton::Command_pass].back, ButtonBack::pass_normal);
}

TEST_F(RecordOverlayTest, ALabelOffTheBoardIsSkippedAndTheRestOfTheNodeStillShows) {
  EXPECT_EQ(record_point_labels("2001X:0303Y:0a03Z:1719:0000Q:0404W"),
            (std::vector<PointLabel>{{3, 3, "Y"}, {17, 19, ""}}));

  start_problem();
  const std::int16_t b = add(-1, 4, 4);
  node(b).ZF = "2001X:0303Y:";
  node(b).SM = "注释";
  add(b, 0, 0);
  add(b, 10, 10);

  play({{4, 4}});
  EXPECT_EQ(last_text_at(3, 3), (BoardText{3, 3, "Y", kRed}));
  EXPECT_EQ(last_text_at(4, 4), (BoardText{4, 4, "1", kWhiteInk}));
  EXPECT_EQ(study_window.comment, "注释\r\n\r\n★★★★★★★★★★\r\n\r\n");
  EXPECT_EQ(study_window.buttons[ToolButton::Command_pass].back, ButtonBack::red);
  EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
}

TEST_F(RecordOverlayTest, LeavingTheRecordAndComingBackByUndo) {
  start_problem();
  const std::int16_t b = add(-1, 4, 4);
  node(b).SM = "好";
  add(b, 16, 16);

  play({{4, 4}, {10, 10}});
  EXPECT_EQ(main_window_state().current_library_node, kLeftRecordTree);
  EXPECT_TRUE(board_texts().empty());
  EXPECT_EQ(study_window.comment, "");
  bool last_move_marked = false;
  for (const DrawOp& op : window.surface.operations())
    last_move_marked = last_move_marked || (op.kind == DrawOp::Kind::circle && op.filled &&
                                            op.x1 == 10 * kCell && op.y1 == 10 * kCell &&
                                            op.fill == kRed && op.radius == kCell / 5);
  EXPECT_TRUE(last_move_marked);

  game.Command_huiqi_Click();
  EXPECT_EQ(main_window_state().current_library_node, b);
  EXPECT_EQ(last_text_at(16, 16), (BoardText{16, 16, "A", kRed}));
  EXPECT_EQ(study_window.comment, record_comment(node(b), 0, -1));
}

TEST_F(RecordOverlayTest, TheProblemStartReplaysTheSetupMovesAndAddsTheProblemText) {
  // Three setup moves are asked for, but the first-child chain holds only one.
  start_problem(3, "黑先活");
  const std::int16_t b = add(-1, 4, 4);
  node(b).SM = "第一手";
  add(-1, 16, 16);
  set_interface_language(1);

  new_game();
  ASSERT_EQ(move_count(), 1);
  EXPECT_EQ(board_state().board_cells[main_slot()][4][4].colour, kBlack);
  EXPECT_EQ(main_window_state().current_library_node, b);
  EXPECT_EQ(study_window.comment, record_comment(node(b), 1, -1) + "\r\n黑先活");
  EXPECT_EQ(last_text_at(16, 16), std::nullopt);

  // A problem without setup moves starts at its start node, whose comment is the problem
  // text; nothing is added under it.
  reset_study();
  start_problem(0, "白先");
  add(-1, 4, 4);
  new_game();
  EXPECT_EQ(move_count(), 0);
  EXPECT_EQ(main_window_state().current_library_node, -1);
  EXPECT_EQ(study_window.comment, "白先\r\n\r\n★★★★★★★★★★\r\n\r\n");
  EXPECT_EQ(last_text_at(4, 4), (BoardText{4, 4, "A", kRed}));
}

// A record file whose setup line holds a move on the ring around the board (column 20) is
// replayed with that move as the pass: the stone after it goes down as White's and the
// board is drawn, where the ring point once ended the replay before anything was shown.
TEST_F(RecordOverlayTest, AProblemFromAFileWithAMoveOnTheRingReplaysItAsThePass) {
  start_problem(2, "白先");
  add(add(-1, 20, 4), 4, 4);
  node(0).FF = kRecordRootParent;
  const std::string path = path_text(folder->path() / "ring.orv");
  write_record_database(path, 321);
  empty_record_tree();
  ASSERT_TRUE(load_record_tree(path).loaded);

  new_game();
  EXPECT_EQ(move_count(), 2);
  EXPECT_EQ(board_state().slot_moves[main_slot()][1], (PointXY{0, 0}));
  EXPECT_EQ(board_state().board_cells[main_slot()][4][4].colour, kWhite);
  const auto& ops = window.surface.operations();
  const Rgb white = board_view_state().white_stone_colour;
  EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [white](const DrawOp& op) {
    return op.kind == DrawOp::Kind::circle && op.filled && op.fill == white && op.x1 / kCell == 4 && op.y1 / kCell == 4;
  })) << "the white stone is not drawn";
  EXPECT_NE(study_window.comment.find("白先"), std::string::npos);
}

// A problem set up with stones opens without a last-move mark (a black
// last setup stone with Black to play read as "White has just played"); the first move
// played is marked, and a take-back to the setup position takes the mark away again.
TEST_F(RecordOverlayTest, SetupStonesCarryNoLastMarkUntilAMoveIsPlayed) {
  const auto red_marks = [this] {
    std::vector<PointXY> marks;
    for (const DrawOp& op : window.surface.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.fill == kRed && op.radius == kCell / 5)
        marks.push_back({static_cast<std::int16_t>(op.x1 / kCell), static_cast<std::int16_t>(op.y1 / kCell)});
    return marks;
  };

  // Black (4,4) and White (16,16) set up, Black to play (10,10), White replies (10,11).
  start_problem(2, "黑先");
  const std::int16_t first = add(-1, 4, 4);
  const std::int16_t second = add(first, 16, 16);
  const std::int16_t answer = add(second, 10, 10);
  add(answer, 10, 11);

  new_game();
  ASSERT_EQ(move_count(), 2);
  EXPECT_TRUE(red_marks().empty()) << "the last setup stone is no move just played";
  EXPECT_EQ(last_text_at(10, 10), (BoardText{10, 10, "A", kRed}));
  click(10, 10);
  EXPECT_EQ(red_marks(), (std::vector<PointXY>{{10, 10}}));
  click(10, 11);
  EXPECT_EQ(red_marks(), (std::vector<PointXY>{{10, 11}}));
  // Back to the problem's first move, it keeps its mark; back to the setup, none.
  game.Command_huiqi_Click();
  EXPECT_EQ(red_marks(), (std::vector<PointXY>{{10, 10}}));
  game.Command_huiqi_Click();
  ASSERT_EQ(move_count(), 2);
  EXPECT_TRUE(red_marks().empty());
  game.Command_huiqi_Click();  // a part of the setup is setup all the same
  ASSERT_EQ(move_count(), 1);
  EXPECT_TRUE(red_marks().empty());

  // Setup ending in a black stone, with the White pass that lets Black play first.
  reset_study();
  start_problem(3, "黑先");
  const std::int16_t b1 = add(-1, 4, 4);
  const std::int16_t w1 = add(b1, 16, 16);
  const std::int16_t b2 = add(w1, 4, 16);
  const std::int16_t pass = add(b2, 0, 0);
  add(pass, 10, 10);
  new_game();
  ASSERT_EQ(move_count(), 4);
  EXPECT_EQ(board_state().board_cells[main_slot()][4][16].colour, kBlack);
  EXPECT_TRUE(red_marks().empty()) << "a black setup stone with Black to play";
  click(10, 10);
  EXPECT_EQ(red_marks(), (std::vector<PointXY>{{10, 10}}));

  // A problem without setup stones marks the record's moves from the first.
  reset_study();
  start_problem(0, "白先");
  const std::int16_t b = add(-1, 4, 4);
  add(b, 16, 16);
  new_game();
  click(4, 4);
  EXPECT_EQ(red_marks(), (std::vector<PointXY>{{4, 4}}));
  click(16, 16);
  game.Command_huiqi_Click();
  EXPECT_EQ(red_marks(), (std::vector<PointXY>{{4, 4}}));
}

TEST_F(RecordOverlayTest, WithoutARecordTheBoardIsOnlyCleared) {
  click(4, 4);
  EXPECT_EQ(move_count(), 1);
  EXPECT_TRUE(board_texts().empty());
  new_game();
  EXPECT_EQ(move_count(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordOverlayTest, AFailureShowsItsTextAndTheMoveStays) {
  start_problem();
  add(-1, 4, 4);
  new_game();
  record_tree_state().current_problem = 41;
  click(4, 4);
  EXPECT_EQ(move_count(), 1);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_NE(messages.last_text().find("41"), std::string::npos) << messages.last_text();
}

}  // namespace
}  // namespace orv
