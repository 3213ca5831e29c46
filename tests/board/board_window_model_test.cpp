/*
 * Drives the board window model through test windows, each built from a form class name, and
 * checks what the clicks and buttons do to the shared board state. A window takes a board slot
 * when it loads. Tests then click points or press new game, pass, take back, copy, paste and
 * inherit. They check the slot's move list and colours, the drawing surface, the model's redraw
 * count and the recorded messages. The fixture supplies board_state(), board_clipboard() and the
 * message recorder, which every window in a test shares. Refusals are checked by comparing whole
 * slot snapshots taken before and after the action.
 */
#include "board/board_window_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "board/board_clipboard.h"
#include "board/board_view.h"
#include "board/legality.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_picture.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/random_moves.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/model_board_window.h"

namespace orv {
namespace {

using test::Diagram;

// Spacing between board lines in mouse units: board line n lies at n * kCell, which is how the
// edge test places its clicks.
constexpr std::int32_t kCell = test::kBoardWindowCell;

// The exact texts the model shows; tests compare them byte for byte with the recorded messages.
const std::string kOccupied = "这里已经有子！";
const std::string kNothingToTakeBack = "局面无棋可悔！按新局！";

using test::CountingModel;
using Window = test::ModelWindow;

// Empty subclass so TEST_F has a suite name; the shared state and message recorder come from
// BoardWindowFixture.
class BoardWindowModelTest : public test::BoardWindowFixture {
};

TEST_F(BoardWindowModelTest, SetUpTakesTheClassSlotOnceAndShowsAnEmptyBoard) {
  std::int16_t first_slot = 0;
  {
    // The inner scope destroys this window before the reload, so the second window of the same
    // class is a fresh load and not a copy.
    Window first("Form_first");
    first_slot = first.slot();
    // A board window never takes the main board's slot.
    EXPECT_NE(first_slot, board_state().main_slot);
    EXPECT_EQ(board_clipboard().board_window_loaded, -1);
    EXPECT_TRUE(test::shows_empty_board(first.surface));
    first.click(4, 4);
    // A replay record count is planted here so the reload can be seen to clear it back to 0.
    board_state().slot_replay_count[first_slot] = 7;
  }
  // Loaded again: the same slot, emptied, without the record loaded before.
  Window again("Form_first");
  EXPECT_EQ(again.slot(), first_slot);
  EXPECT_EQ(again.moves(), 0);
  EXPECT_EQ(again.colour_at(4, 4), kEmpty);
  EXPECT_EQ(board_state().slot_replay_count[first_slot], 0);
  // With the replay count back at 0, the first-record button finds no record and shows its error.
  again.model.command_dapu_first_Click();
  EXPECT_EQ(messages.last_text(), "没有载入有效棋谱！");
  // Cleared so the final empty-messages check covers only the loads below.
  messages.shown.clear();

  Window other("Form_other");
  EXPECT_NE(other.slot(), first_slot);

  // 150 loads of one class take no further slot.
  for (int i = 0; i < 150; ++i) Window reopened("Form_first");
  // The next allocation returns the slot right after other's, so none of the 150 reloads took a
  // slot.
  EXPECT_EQ(allocate_board_slot(), other.slot() + 1);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BoardWindowModelTest, WithoutAFreeSlotTheButtonsShowTheirErrorAndTheClipboardStillOpens) {
  // Marking every slot as in use leaves none to allocate.
  board_state().slot_in_use.fill(1);
  Window window("Form_no_slot");
  // With no free slot, the window's slot reads -1000.
  EXPECT_EQ(window.slot(), -1000);
  EXPECT_EQ(messages.shown.size(), 1u) << "the set-up's new game fails with its message";
  EXPECT_EQ(board_clipboard().board_window_loaded, -1);
  window.model.Command_new_Click();
  window.model.Command_huiqi_Click();
  window.model.Command_pass_Click();
  // Each of the three buttons adds one error to the set-up's one, giving 4, and none of them
  // redraws.
  EXPECT_EQ(messages.shown.size(), 4u);
  EXPECT_EQ(window.model.redraws, 0);

  // A slot freed since (a reset of the boards) is taken anew at the next load.
  board_state().slot_in_use.fill(0);
  Window later("Form_no_slot");
  EXPECT_GE(later.slot(), 0);
}

TEST_F(BoardWindowModelTest, ClicksPlayForTheSideToMoveOrShowTheRuleAndChangeNothing) {
  struct Case {
    const char* name;
    Diagram position;  // stones, then numbered moves from Black
    PointXY click;
    const char* message;  // null: the click plays
  };
  // Each row is set up fresh in the same window. The first three rows must play; the last three
  // must be refused with the given text.
  const Case cases[] = {
      {"Black on an empty board", {"."}, {4, 16}, nullptr},
      {"White after one move", {"1"}, {5, 5}, nullptr},
      {"a capture", {"21"}, {1, 2}, nullptr},
      {"an occupied point", {"1"}, {1, 1}, "这里已经有子！"},
      {"suicide", {".X.", "X..", "..1"}, {1, 1}, "根据规则\r\n禁止自杀！"},
      {"retaking the ko at once", {".XO..X", "XO1O", ".XO."}, {2, 2},
       "根据规则\r\n禁止1劫循环导致的全局同型再现！\r\n请寻找劫材"},
  };
  Window window("Form_clicks");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::set_up_slot(window.slot(), c.position);
    // Parity of the move count decides the side: an even count means Black plays next.
    const std::int16_t colour = window.moves() % 2 == 0 ? kBlack : kWhite;
    // Whole-slot snapshot taken so a refused click can be shown to change nothing at all.
    const test::SlotSnapshot before = test::snapshot_slot(window.slot());
    messages.shown.clear();
    // Reset so each case counts only its own redraw.
    window.model.redraws = 0;
    window.click(c.click.x, c.click.y);
    if (c.message == nullptr) {
      EXPECT_TRUE(messages.shown.empty());
      EXPECT_EQ(window.moves(), before.move_count + 1);
      EXPECT_EQ(window.colour_at(c.click.x, c.click.y), colour);
      EXPECT_TRUE(test::last_move_marked(window.surface, c.click.x, c.click.y, kCell));
      EXPECT_EQ(window.model.redraws, 1);
      EXPECT_TRUE(test::slot_consistent(window.slot()));
    } else {
      EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(messages.shown.front().icon, MessageIcon::error);
      // A refused click leaves the slot identical to the snapshot and draws nothing.
      EXPECT_TRUE(test::same_slot(before, test::snapshot_slot(window.slot())));
      EXPECT_EQ(window.model.redraws, 0);
    }
  }
}

TEST_F(BoardWindowModelTest, ClicksOffTheBoardAreIgnored) {
  Window window("Form_edges");
  // Half a spacing beyond line 19 (or before line 1) is off the board; just inside, a line.
  const double half = kCell / 2.0;
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {19 * kCell + half, 10 * kCell}, {10 * kCell, 19 * kCell + half}, {kCell - half - 1, 10 * kCell},
           {10 * kCell, 0}, {-5000, -5000}, {40000, 40000}})
    window.model.Form_MouseDown(x, y);
  EXPECT_EQ(window.moves(), 0);
  EXPECT_TRUE(messages.shown.empty());
  window.model.Form_MouseDown(19 * kCell + half - 1, kCell - half);
  EXPECT_EQ(window.colour_at(19, 1), kBlack);
}

TEST_F(BoardWindowModelTest, PassPlaysNothingForTheSideToMoveAndSaysSo) {
  Window window("Form_pass");
  window.model.Command_pass_Click();
  // With 0 moves played, the first pass is Black's.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"黑方pass！"});
  EXPECT_EQ(window.moves(), 1);
  // The move list is 1-based, and a pass is stored as the point (0, 0).
  EXPECT_EQ(board_state().slot_moves[window.slot()][1], (PointXY{0, 0}));
  // The pass counted as move 1, so this click is move 2 and is White's.
  window.click(3, 3);
  EXPECT_EQ(window.colour_at(3, 3), kWhite);
  window.model.Command_pass_Click();
  EXPECT_EQ(messages.last_text(), "黑方pass！");
  window.model.Command_pass_Click();
  EXPECT_EQ(messages.last_text(), "白方pass！");
  // One redraw each for the set-up's new game, the click and the three passes: 5 in all.
  EXPECT_EQ(window.model.redraws, 1 /* new game */ + 1 /* click */ + 3);
}

TEST_F(BoardWindowModelTest, TakeBackReplaysAllButTheLastMove) {
  Window window("Form_take_back");
  window.model.Command_huiqi_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kNothingToTakeBack});
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);

  window.click(3, 3);
  messages.shown.clear();
  // With a single move on the board, take back keeps it and shows the same message as on an empty
  // board.
  window.model.Command_huiqi_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kNothingToTakeBack});
  EXPECT_EQ(window.moves(), 1) << "a single move stays";
  EXPECT_EQ(window.colour_at(3, 3), kBlack);

  window.click(17, 17);
  window.click(16, 4);
  window.model.redraws = 0;
  // Take back of three moves replays the first two: Black (3,3) and White (17,17) stay, and (16,4)
  // is cleared.
  window.model.Command_huiqi_Click();
  EXPECT_EQ(window.moves(), 2);
  EXPECT_EQ(window.colour_at(16, 4), kEmpty);
  EXPECT_EQ(window.colour_at(17, 17), kWhite);
  EXPECT_TRUE(test::last_move_marked(window.surface, 17, 17, kCell));
  EXPECT_EQ(window.model.redraws, 2) << "the new game's and the replay's";

  // Taking back a capture brings the captured stone back.
  test::set_up_slot(window.slot(), {"21"});
  // The 3 x 3 corner before the capture, to compare with after the take back.
  const Diagram before = test::slot_diagram(window.slot(), 3, 3);
  window.click(1, 2);
  // The capture must have removed the stone at (1,1), so the take back has to put it back.
  ASSERT_EQ(window.colour_at(1, 1), kEmpty);
  window.model.Command_huiqi_Click();
  EXPECT_EQ(test::slot_diagram(window.slot(), 3, 3), before);
  EXPECT_TRUE(test::slot_consistent(window.slot()));

  // A pass as the new last move: its message instead of the mark.
  window.model.Command_new_Click();
  window.click(5, 5);
  window.model.Command_pass_Click();
  window.click(6, 6);
  messages.shown.clear();
  // Moves were Black (5,5), a White pass and Black (6,6). Taking back the last leaves two moves,
  // the last a White pass, so its pass message is shown instead of a mark.
  window.model.Command_huiqi_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"白方pass！"});
  EXPECT_EQ(window.moves(), 2);
}

TEST_F(BoardWindowModelTest, ALongRandomGameTakesBackToThePositionBeforeItsLastMove) {
  Window window("Form_long");
  // A fixed seed makes the 600-move game the same on every run.
  std::mt19937 rng(35);
  test::SlotSnapshot before_last;
  for (int i = 0; i < 600; ++i) {
    // Snapshot taken just before the 600th move is played.
    if (i == 599) before_last = test::snapshot_slot(window.slot());
    const PointXY p = test::random_legal_point(window.slot(), window.model.colour_to_move(), rng, 0.02, 7);
    // A returned point with x == 0 stands for a pass.
    if (p.x == 0) window.model.Command_pass_Click();
    else ASSERT_EQ(window.model.play_or_refuse(p), kMoveLegal);
  }
  ASSERT_EQ(window.moves(), 600);
  messages.shown.clear();
  window.model.Command_huiqi_Click();
  test::SlotSnapshot after = test::snapshot_slot(window.slot());
  // Take back lowers the count but leaves move 600 in the list, so that entry is copied across
  // before comparing.
  after.moves[600] = before_last.moves[600];  // the taken-back move stays beyond the count
  EXPECT_TRUE(test::same_slot(before_last, after));
  // The replay may show pass messages, but none of them may be an error.
  for (const auto& shown : messages.shown) EXPECT_NE(shown.icon, MessageIcon::error) << shown.text;
}

TEST_F(BoardWindowModelTest, AFullMoveListRefusesClicksAndPassesAndStillTakesBack) {
  Window window("Form_full");
  std::mt19937 rng(7);
  // The list is filled to kMaxMoves with play_move directly, bypassing the window's own full-list
  // check.
  for (int i = 0; i < kMaxMoves; ++i) {
    const PointXY p = test::random_legal_point(window.slot(), test::side_to_move(window.moves()), rng, 0.0, 6);
    play_move(window.slot(), p.x, p.y, test::side_to_move(window.moves()));
  }
  const test::SlotSnapshot full = test::snapshot_slot(window.slot());
  // Moves are drawn from a 6 x 6 corner, so (19,19) stays empty. The ASSERT confirms it is legal,
  // so the refusal can come only from the full list.
  PointXY empty_point{19, 19};
  ASSERT_EQ(check_move(window.slot(), empty_point.x, empty_point.y, window.model.colour_to_move()), kMoveLegal);
  window.click(empty_point.x, empty_point.y);
  window.model.Command_pass_Click();
  // The click and the pass each show the same full-list message once.
  EXPECT_EQ(messages.texts(), std::vector<std::string>(2, "已经下满1000手，不能再落子！"));
  EXPECT_TRUE(test::same_slot(full, test::snapshot_slot(window.slot())));

  messages.shown.clear();
  window.model.Command_huiqi_Click();
  // Take back still works on a full list, leaving one move fewer.
  EXPECT_EQ(window.moves(), kMaxMoves - 1);
  EXPECT_TRUE(test::slot_consistent(window.slot()));
}

TEST_F(BoardWindowModelTest, AReplayStopsBeforeAMoveOntoAStone) {
  // A game pasted with its colours out of turn: White's move 3 took Black's (1, 1) off, but
  // replayed by parity move 3 is Black's, nothing is captured and move 5 meets a stone.
  Window window("Form_out_of_turn");
  const std::int16_t slot = window.slot();
  // Cleared so that the moves below can be played with colours chosen freely, out of turn.
  clear_board_slot(slot);
  for (const auto& [p, colour] : std::vector<std::pair<PointXY, std::int16_t>>{
           {{1, 1}, kBlack}, {{2, 1}, kWhite}, {{1, 2}, kWhite}, {{9, 9}, kBlack}, {{1, 1}, kWhite}, {{5, 5}, kBlack}})
    play_move(slot, p.x, p.y, colour);
  ASSERT_EQ(window.moves(), 6);
  window.model.Command_huiqi_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kOccupied});
  // The replay of the first five moves stops at move 5, since (1,1) still holds Black there, and
  // leaves a count of 4.
  EXPECT_EQ(window.moves(), 4);
  // Black at (1,1) and (1,2), White at (2,1): move 3 was replayed as Black's.
  EXPECT_EQ(test::slot_diagram(slot, 3, 2), (Diagram{"XO.", "X.."}));
  EXPECT_TRUE(test::slot_consistent(slot));
  // The last move kept is move 4, at (9,9), and it carries the mark.
  EXPECT_TRUE(test::last_move_marked(window.surface, 9, 9, kCell));
}

TEST_F(BoardWindowModelTest, CopyPasteAndInheritCarryWholePositionsAndKeepTheLoadedRecord) {
  Window first("Form_copy_from");
  Window second("Form_paste_to");
  // Black takes a ko on move 9: W(2,2) is captured and the ko point set.
  for (const PointXY p : {PointXY{2, 1}, {2, 2}, {1, 2}, {3, 1}, {2, 3}, {4, 2}, {16, 16}, {3, 3}, {3, 2}})
    first.click(p.x, p.y);
  // The target window gets a move and a planted replay record, so the paste can be seen to replace
  // the position but keep the record.
  second.click(10, 10);
  board_state().slot_replay_count[second.slot()] = 3;
  board_state().slot_replay_moves[second.slot()][1] = {7, 7};

  first.model.redraws = second.model.redraws = 0;
  first.model.Command_copy_Click();
  EXPECT_EQ(first.model.redraws + second.model.redraws, 0) << "copy draws nothing";
  second.model.Command_paste_Click();
  EXPECT_EQ(second.model.redraws, 1);

  // The expected slot is the source's, except for what paste keeps from the target: its history,
  // in-use flag, replay record and list entries past the move count.
  test::SlotSnapshot expected = test::snapshot_slot(first.slot());
  const test::SlotSnapshot pasted = test::snapshot_slot(second.slot());
  expected.history = pasted.history;
  expected.in_use = pasted.in_use;
  expected.replay_count = 3;
  expected.replay_moves[1] = {7, 7};
  for (long m = expected.move_count + 1; m <= kMaxMoves; ++m) expected.moves[m] = pasted.moves[m];
  EXPECT_TRUE(test::same_slot(expected, pasted));
  // The pasted drawing has one operation fewer than the source's: no last-move mark.
  EXPECT_EQ(second.surface.operations().size(), first.surface.operations().size() - 1) << "no last-move mark";

  // The pasted game goes on there as here: the ko retake is refused, a take back replays the
  // copied moves.
  second.click(2, 2);
  EXPECT_EQ(messages.last_text(), "根据规则\r\n禁止1劫循环导致的全局同型再现！\r\n请寻找劫材");
  second.model.Command_huiqi_Click();
  // Take back replays 8 of the 9 copied moves, so White is back on (2,2).
  EXPECT_EQ(second.moves(), 8);
  EXPECT_EQ(second.colour_at(2, 2), kWhite);

  // Inherit: the main board's position with its moves.
  const std::int16_t main = board_state().main_slot;
  // Two stones plus two numbered moves: the main slot then counts four moves.
  test::set_up_slot(main, {"XO", "1.", "..2"});
  second.model.Command_jicheng_Click();
  EXPECT_EQ(test::slot_diagram(second.slot()), test::slot_diagram(main));
  EXPECT_EQ(second.moves(), board_state().slot_move_count[main]);
  // Inherit, like paste, keeps the window's own replay record.
  EXPECT_EQ(board_state().slot_replay_count[second.slot()], 3);
  EXPECT_EQ(board_state().slot_replay_moves[second.slot()][1], (PointXY{7, 7}));
  second.click(5, 5);
  EXPECT_EQ(second.colour_at(5, 5), kBlack) << "four moves inherited: Black to play";
  // Cleared so that later tests start with an empty main board.
  clear_board_slot(main);
}

}  // namespace
}  // namespace orv
