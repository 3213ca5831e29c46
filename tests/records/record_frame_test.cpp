// The record frame of the board windows (载入, 保存, 第一, 最后, 上一, 下一, 复盘) with
// the program's SGF reader and writer behind it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "common/program_folder.h"
#include "records/sgf_main_line.h"
#include "tests/support/board_picture.h"
#include "tests/support/board_window_fixture.h"
#include "tests/support/model_board_window.h"
#include "tests/support/slot_consistency.h"

namespace orv {
namespace {

using test::read_file_bytes;
using test::write_file_bytes;

constexpr std::int32_t kCell = test::kBoardWindowCell;
// The error every stepping button shows when no record is loaded; it is also the second message
// after the reader refuses a file.
const std::string kNoRecord = "没有载入有效棋谱！";

// A window whose record frame reads and writes SGF files.
struct Window : test::ModelWindow {
  // Records go through the SGF record files, so the record frame reads and writes real .sgf text.
  // redraws is zeroed so that redraw counts in the tests start after construction.
  explicit Window(const std::string& window_class) : ModelWindow(window_class) {
    model.use_record_files(sgf_record_files());
    model.redraws = 0;
  }
  // Length of the loaded record, read from this window's slot: 10 after loading kTenMoves, 4 after
  // 复盘 of a four-move game.
  std::int16_t record_count() const { return board_state().slot_replay_count[slot()]; }
};

// Ten moves of a game, with game information before them.
const std::string kTenMoves =
    "(;GM[1]SZ[19]PB[Black]PW[White]KM[7.5]\n;B[pd];W[dp];B[pq];W[dd];B[fq];W[cn];B[jp];W[qf];B[nc];W[rd])";
// kTenMoves read with 'a' as 1: pd is (16,4) and rd is (18,4). moves_on_board lists the points in
// play order.
const std::vector<PointXY> kTenPoints = {{16, 4}, {4, 16}, {16, 17}, {4, 4},  {6, 17},
                                         {3, 14}, {10, 16}, {17, 6}, {14, 3}, {18, 4}};

class RecordFrameTest : public test::BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    std::filesystem::create_directories(folder->path() / text_path("棋谱"));
  }
  // Full path of a file in the program folder's 棋谱 folder, which SetUp creates and which the open
  // dialog starts in.
  std::string file(const std::string& name) const { return path_text(folder->path() / text_path("棋谱") / name); }
  std::string sgf(const std::string& name, const std::string& text) {
    write_file_bytes(text_path(file(name)), text);
    return file(name);
  }
  // Queues the path as the next dialog answer, then clicks 载入, which takes that answer when it
  // asks.
  void load(Window& w, const std::string& path) {
    dialogs.answers.push_back(path);
    w.model.Command_dapu_in_Click();
  }
};

// 载入 asks once, with the record folder, an SGF filter and new_GAME.sgf as the name, then shows
// only the first move with its mark. 最后 plays all ten moves; 上一 and 下一 move one step each way.
TEST_F(RecordFrameTest, LoadingARecordShowsItsFirstMoveAndTheButtonsStepThroughIt) {
  Window w("Form_record_steps");
  load(w, sgf("ten.sgf", kTenMoves));
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const FileDialogRequest& asked = dialogs.requests[0];
  EXPECT_EQ(asked.title, "Select SGF. 请选择你要打开的棋谱");
  EXPECT_EQ(asked.start_folder, path_text(folder->path() / text_path("棋谱")));
  EXPECT_EQ(asked.filter, "SGF棋谱文件|*.sgf");
  EXPECT_EQ(asked.default_extension, "sgf");
  EXPECT_EQ(asked.file_name, "new_GAME.sgf");

  EXPECT_EQ(w.record_count(), 10);
  EXPECT_EQ(w.moves(), 1);
  EXPECT_EQ(w.colour_at(16, 4), kBlack);
  EXPECT_TRUE(test::last_move_marked(w.surface, 16, 4, kCell));

  w.model.command_dapu_last_Click();
  EXPECT_EQ(w.moves_on_board(), kTenPoints);
  EXPECT_TRUE(test::last_move_marked(w.surface, 18, 4, kCell));
  w.model.Command_dapu_pri_Click();
  EXPECT_EQ(w.moves(), 9);
  EXPECT_EQ(w.colour_at(18, 4), kEmpty);
  EXPECT_TRUE(test::last_move_marked(w.surface, 14, 3, kCell));
  w.model.Command_dapu_next_Click();
  EXPECT_EQ(w.moves(), 10);
  EXPECT_EQ(w.colour_at(18, 4), kWhite);
  EXPECT_TRUE(messages.shown.empty());
  // Past the tenth move, 下一 reports the end with an error icon and leaves the count at 10.
  w.model.Command_dapu_next_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"棋局已经结束！"});
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
  EXPECT_EQ(w.moves(), 10);

  // 新局 keeps the record: 下一 starts it again, 第一 too.
  w.model.Command_new_Click();
  // After 新局 the board is empty but the record remains, so 下一 plays its first move again.
  w.model.Command_dapu_next_Click();
  EXPECT_EQ(w.moves_on_board(), std::vector<PointXY>{kTenPoints[0]});
  w.model.command_dapu_last_Click();
  w.model.command_dapu_first_Click();
  EXPECT_EQ(w.moves(), 1);
  messages.shown.clear();
  // At move 1, 上一 refuses with 刚开始！ instead of emptying the board.
  w.model.Command_dapu_pri_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"刚开始！"});
  EXPECT_EQ(w.moves(), 1);
  EXPECT_TRUE(test::slot_consistent(w.slot()));
}

// With only a stone played by hand and no record, each stepping button must leave the board as it
// is and must not redraw.
TEST_F(RecordFrameTest, WithoutARecordTheSteppingButtonsSaySoAndLeaveTheBoard) {
  Window w("Form_record_none");
  w.click(4, 4);
  const std::vector<std::pair<const char*, void (BoardWindowModel::*)()>> buttons = {
      {"第一", &BoardWindowModel::command_dapu_first_Click},
      {"下一", &BoardWindowModel::Command_dapu_next_Click},
      {"最后", &BoardWindowModel::command_dapu_last_Click},
      {"上一", &BoardWindowModel::Command_dapu_pri_Click},
  };
  for (const auto& [caption, handler] : buttons) {
    SCOPED_TRACE(caption);
    messages.shown.clear();
    w.model.redraws = 0;
    (w.model.*handler)();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kNoRecord});
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::error);
    EXPECT_EQ(w.moves_on_board(), (std::vector<PointXY>{PointXY{4, 4}}));
    EXPECT_EQ(w.model.redraws, 0);
  }

  // A file the reader refuses: its message, an empty board, and no record.
  messages.shown.clear();
  // missing.sgf is never written, so the reader refuses it: two messages follow, and the stone at
  // (4,4) is cleared as well.
  load(w, file("missing.sgf"));
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"棋谱格式错误！", kNoRecord}));
  EXPECT_EQ(w.moves(), 0);
}

TEST_F(RecordFrameTest, CancellingTheDialogsChangesNothing) {
  Window w("Form_record_cancel");
  load(w, sgf("ten.sgf", kTenMoves));
  w.model.command_dapu_last_Click();
  const std::vector<PointXY> before = w.moves_on_board();
  // Nothing is queued, so both the open and the save dialogs come back cancelled.
  w.model.Command_dapu_in_Click();  // no answer: cancelled
  w.model.Command_dapu_save_Click();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(w.moves_on_board(), before);
  EXPECT_EQ(w.record_count(), 10);
}

TEST_F(RecordFrameTest, SavingWritesTheMovesOnTheBoardAndAsksBeforeReplacingAFile) {
  Window w("Form_record_save");
  // With no move on the board, 保存 refuses before any dialog opens.
  w.model.Command_dapu_save_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"棋局没有开始！"});
  EXPECT_TRUE(dialogs.requests.empty());

  w.click(16, 4);
  // Passes are saved as moves and come back as (0,0) in the reload below.
  w.model.Command_pass_Click();
  w.click(4, 16);
  w.model.Command_pass_Click();
  w.click(10, 10);
  messages.shown.clear();
  const std::string path = file("mine.sgf");
  dialogs.answers.push_back(path);
  w.model.Command_dapu_save_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"保存成功！"});
  EXPECT_EQ(dialogs.requests.back().title, "请输入你要保存的文件名称");
  EXPECT_EQ(dialogs.requests.back().filter, "sgf文件|*.sgf");
  // The first save in this window offers an empty file name.
  EXPECT_EQ(dialogs.requests.back().file_name, "");

  // Onto the same file: the dialog offers the last name; No leaves the file as it was.
  const std::string saved = read_file_bytes(text_path(path));
  w.click(3, 3);
  messages.shown.clear();
  dialogs.answers.push_back(path);
  // No yes/no answer is queued, so the replace question gets No, as the unchanged bytes show.
  w.model.Command_dapu_save_Click();
  EXPECT_EQ(dialogs.requests.back().file_name, path);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"当前文件已存在，是否替换？"});
  EXPECT_EQ(read_file_bytes(text_path(path)), saved);

  // The saved game comes back whole, passes included, in another window.
  Window other("Form_record_reload");
  load(other, path);
  other.model.command_dapu_last_Click();
  EXPECT_EQ(other.moves_on_board(),
            (std::vector<PointXY>{{16, 4}, {0, 0}, {4, 16}, {0, 0}, {10, 10}}));

  // Yes replaces it.
  messages.yes_no_answers.push_back(true);
  dialogs.answers.push_back(path);
  w.model.Command_dapu_save_Click();
  load(other, path);
  other.model.command_dapu_last_Click();
  // Yes writes the six moves now on the board: the five saved before, plus (3,3).
  EXPECT_EQ(other.moves(), 6);
}

TEST_F(RecordFrameTest, AFailedSaveSaysError) {
  Window w("Form_record_failed_save");
  w.click(4, 4);
  dialogs.answers.push_back(path_text(folder->path() / "no_such_folder" / "game.sgf"));
  w.model.Command_dapu_save_Click();
  // Writing into a folder that does not exist gives the plain 错误！ message.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"错误！"});
}

TEST_F(RecordFrameTest, RecordMovesOntoStonesAreRefusedAndNothingIsPlayed) {
  Window w("Form_record_occupied");
  load(w, sgf("three.sgf", "(;B[cc];W[dd];B[ee])"));
  w.click(5, 5);  // White where the record plays its third move
  // 下一 plays the record move after the board's move count. With two moves on the board it tries
  // ee, (5,5), where the White stone stands, so nothing is played and the count stays 2.
  w.model.Command_dapu_next_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
  EXPECT_EQ(w.moves(), 2);
  EXPECT_EQ(w.colour_at(5, 5), kWhite);
  EXPECT_TRUE(test::slot_consistent(w.slot()));

  // A record that plays twice on one point: the replay stops before the second.
  messages.shown.clear();
  load(w, sgf("twice.sgf", "(;B[cc];W[dd];B[cc];W[ee])"));
  // 最后 stops at the third move, cc again on (3,3): only the first two moves stay, and just one
  // message is shown.
  w.model.command_dapu_last_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"这里已经有子！"});
  EXPECT_EQ(w.moves_on_board(), (std::vector<PointXY>{{3, 3}, {4, 4}}));
  EXPECT_TRUE(test::slot_consistent(w.slot()));
}

TEST_F(RecordFrameTest, PreviousNeverReplaysPastTheRecordsEnd) {
  Window w("Form_record_past_end");
  // An earlier, longer record leaves entries past the short record's end.
  load(w, sgf("ten.sgf", kTenMoves));
  // The three-move record replaces the ten-move one in the same slot.
  load(w, sgf("three.sgf", "(;B[cc];W[dd];B[ee])"));
  w.model.command_dapu_last_Click();
  w.click(16, 4);
  w.click(4, 16);
  // Five moves are on the board, but 上一 rebuilds only from the record, which ends at three. So
  // (16,4) and (4,16), played by hand, are gone, and nothing past ee is replayed.
  w.model.Command_dapu_pri_Click();
  EXPECT_EQ(w.moves_on_board(), (std::vector<PointXY>{{3, 3}, {4, 4}, {5, 5}}));
}

TEST_F(RecordFrameTest, ReviewMakesTheGameOnTheBoardTheRecord) {
  Window w("Form_record_review");
  // 复盘 with no game refuses with a plain message that has no icon.
  w.model.Command_fupan_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"还没有开局！"});
  EXPECT_EQ(messages.shown.back().icon, MessageIcon::none);

  load(w, sgf("ten.sgf", kTenMoves));
  w.model.Command_new_Click();
  const std::vector<PointXY> game = {{3, 3}, {17, 17}, {0, 0}, {3, 17}};
  w.click(3, 3);
  w.click(17, 17);
  w.model.Command_pass_Click();
  w.click(3, 17);
  messages.shown.clear();
  // 复盘 makes the four moves just played, the pass included, the record in place of the loaded one,
  // then shows its first move as 载入 does.
  w.model.Command_fupan_Click();
  EXPECT_EQ(w.record_count(), 4);
  EXPECT_EQ(w.moves_on_board(), std::vector<PointXY>{game[0]});
  w.model.command_dapu_last_Click();
  EXPECT_EQ(w.moves_on_board(), game);
  EXPECT_TRUE(messages.shown.empty());
}

// A single 下一 step redraws once; the steps that replay from the start redraw twice. 保存, cancelled
// because no answer is queued, draws nothing.
TEST_F(RecordFrameTest, StepsRedrawOnceAndReplaysTwice) {
  Window w("Form_record_redraws");
  load(w, sgf("ten.sgf", kTenMoves));
  struct Case {
    const char* caption;
    std::function<void()> run;
    int redraws;
  };
  const std::vector<Case> cases = {
      {"最后", [&] { w.model.command_dapu_last_Click(); }, 2},
      {"上一", [&] { w.model.Command_dapu_pri_Click(); }, 2},
      {"下一", [&] { w.model.Command_dapu_next_Click(); }, 1},
      {"第一", [&] { w.model.command_dapu_first_Click(); }, 2},
      {"保存", [&] { w.model.Command_dapu_save_Click(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    w.model.redraws = 0;
    c.run();
    EXPECT_EQ(w.model.redraws, c.redraws);
  }
}

}  // namespace
}  // namespace orv
