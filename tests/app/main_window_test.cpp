// Offscreen tests that drive the real main window: its widget tree and start-up, board
// clicks with their rule messages, the computer's turn on its timer, the auto-save and
// the quit question.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <stdexcept>
#include <tuple>

#include "common/interface_language.h"
#include "game/game_texts.h"
#include "tests/support/pattern_fixtures.h"
#include "game/main_game.h"
#include "app/main_window_layout.h"
#include "board/board_view.h"
#include "common/program_folder.h"
#include "engine/runtime_file.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/runtime_fixture.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::MainWindowTest;
using test::RecordingStatusPane;

TEST_F(MainWindowTest, StartUpLaysOutTheBoardAndPanelWithTheirNames) {
  Form_AAA& w = open(true);
  for (const char* name : {"Command_new", "Command_huiqi", "Command_pass", "Command_goback_3",
                           "Command_goback_8", "Command_pri_fenzhi", "Command_next_tm"})
    control<QPushButton>(name);
  auto* grid = control<QTableWidget>("Mg");
  control<QLineEdit>("Text_NOW");
  control<QTextEdit>("Text_debug");
  auto* frame = control<QWidget>("Frame_set");
  auto* duizhan = control<QTimer>("Timer_duizhan");
  auto* shijian = control<QTimer>("Timer_shijian");
  auto* popup_holder = control<QMenu>("POP_mmmm");
  control<QMenu>("menu_POPmenu");
  control<QAction>("pop_sel_fz(0)");
  control<QAction>("pop_sel_fz(10)");

  // The board fills the window's height less 2000 twips; the panel lies to its right.
  const double tpp = w.board_widget()->twips_per_pixel();
  const auto height = static_cast<std::int32_t>(std::lround(w.geometry().height() * tpp));
  const MainWindowState& mw = main_window_state();
  EXPECT_EQ(board_view_state().board_size_twips, height - 2000);
  EXPECT_EQ(board_view_state().board_cell_twips, std::lround((height - 2000) / 19.0));
  EXPECT_GT(frame->geometry().left(), w.board_widget()->geometry().right());
  EXPECT_EQ(grid->rowCount(), 503);
  EXPECT_EQ(grid->item(0, 0)->text().toStdString(), " 1");
  EXPECT_EQ(grid->item(499, 0)->text().toStdString(), " 500");
  EXPECT_FALSE(popup_holder->menuAction()->isVisible());
  EXPECT_FALSE(duizhan->isActive());
  EXPECT_FALSE(shijian->isActive());

  // Start values of the game and of the computer player.
  EXPECT_EQ(main_slot(), 0);
  EXPECT_EQ(mw.game_stopped, -1);
  EXPECT_EQ(mw.display_mode, 0);
  EXPECT_EQ(mw.rule_set, 0);
  const EngineState& e = engine_state();
  EXPECT_EQ(e.use_opening_library, 0);
  EXPECT_EQ(e.use_half_game_library, -1);
  EXPECT_EQ(e.use_centre_patterns, -1);
  EXPECT_EQ(e.joseki_max_match, 10);
  EXPECT_EQ(e.joseki_min_match, 7);
  EXPECT_EQ(e.joseki_extra_match, 2);
  EXPECT_FALSE(w.board_surface().operations().empty());  // the empty board is drawn

  EXPECT_EQ(interface_language(), 1);
  EXPECT_EQ(w.windowTitle().toStdString(), "Orvendel GO (Orvendel)");
  EXPECT_EQ(control<QPushButton>("Command_new")->text().toStdString(), "New");
}

TEST_F(MainWindowTest, ChineseProgramStartsInChinese) {
  Form_AAA& w = open(false);
  EXPECT_EQ(interface_language(), 0);
  EXPECT_EQ(w.windowTitle().toStdString(), "Orvendel_GO （翎川围棋汉英双语版）");
  EXPECT_EQ(control<QPushButton>("Command_new")->text().toStdString(), "新局");
  EXPECT_EQ(control<QPushButton>("Command_huiqi")->text().toStdString(), "<悔棋");
  EXPECT_EQ(control<QTableWidget>("Mg")->horizontalHeaderItem(1)->text().toStdString(),
            "课程名称");
}

TEST_F(MainWindowTest, ClicksPlayInTurnAndRefuseOccupiedPoints) {
  open();
  click(4, 4);
  click(16, 16);
  EXPECT_EQ(move_count(), 2);
  EXPECT_EQ(colour_at(4, 4), kBlack);
  EXPECT_EQ(colour_at(16, 16), kWhite);
  EXPECT_EQ(main_window_state().game_stopped, 0);  // the first click started a game
  EXPECT_EQ(main_window_state().computer_may_move, -1);
  EXPECT_TRUE(messages.shown.empty());

  click(4, 4);
  EXPECT_EQ(move_count(), 2);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"There have a stone now!\n\n这里已经有子！"});
  EXPECT_EQ(messages.shown[0].title, "Orvendel GO VER1.0");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);  // a rule's refusal

  // Off the board nothing happens; a right click opens the popup instead of playing.
  messages.shown.clear();
  click(20, 10);
  click(10, 10, Qt::RightButton);
  EXPECT_EQ(move_count(), 2);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, SuicideIsRefusedWithTheRulesText) {
  open();
  // Black (1,2), White elsewhere, Black (2,1): White may not play the corner.
  for (auto [x, y] : {std::pair{1, 2}, {10, 10}, {2, 1}}) click(x, y);
  click(1, 1);
  EXPECT_EQ(move_count(), 3);
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{
                "Forbidden Moves(disable)(suicide)(self-capture)\n"
                "Stones at the top to have no liberties \n"
                "No Dutch act,can not kill yourself! \n\n根据规则,禁止自杀！"});
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
}

TEST_F(MainWindowTest, IngBlockSuicideIsPlayedWarnedAndCountedForTheOpponent) {
  open();
  RecordingStatusPane status;
  set_status_pane(&status);
  main_window_state().rule_set = 2;
  for (auto [x, y] : {std::pair{1, 2}, {1, 1}, {2, 2}, {10, 10}, {3, 1}}) click(x, y);
  click(2, 1);  // White's two stones (1,1) and (2,1) take their own last liberty
  EXPECT_EQ(move_count(), 6);
  EXPECT_EQ(colour_at(1, 1), kEmpty);
  EXPECT_EQ(colour_at(2, 1), kEmpty);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                  "Dutch act,self-capture\n\n根据应氏规则\n块子自尽！\n\nX= 2  Y= 1"});
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::warning);
  EXPECT_EQ(game_window_state().black_captures, 2);
  EXPECT_EQ(game_window_state().white_captures, 0);
  EXPECT_EQ(status.Text_hftz, "2");
  EXPECT_EQ(status.Label_ZX, "X=02");
  EXPECT_EQ(status.Label_zy, "Y=01");
  EXPECT_EQ(status.Text_dqdjs, "6");
  EXPECT_EQ(status.Label_HBXZ, "BLACK");
  // The next move's captures go to its own mover again.
  EXPECT_EQ(game_window_state().block_suicide_flag, 0);
}

TEST_F(MainWindowTest, CapturesAreCountedWhileTheStatusWindowIsClosed) {
  open();
  // Black captures White's corner stone with the status window closed ...
  for (auto [x, y] : {std::pair{1, 2}, {1, 1}, {2, 1}}) click(x, y);
  EXPECT_EQ(game_window_state().black_captures, 1);
  // ... and the window, opened later, shows the whole count.
  RecordingStatusPane status;
  set_status_pane(&status);
  click(10, 10);
  EXPECT_EQ(status.Text_hftz, "1");
  EXPECT_EQ(status.Text_bftz, "0");
}

TEST_F(MainWindowTest, StudyModesHandTheMoveToTheirOverlayAndLetTheComputerRest) {
  open();
  click(4, 4);  // starts the game in play mode
  // The opening and joseki overlays, recorded in one list.
  struct Overlays final : StudyBrowser {
    std::vector<std::tuple<int, int, int, int>> shown;
    void show_record_browse_node(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void show_opening_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                                  std::int16_t c) override {
      shown.emplace_back(slot, x, y, c);
    }
    void show_joseki_browse_node(std::int16_t slot, std::int16_t x, std::int16_t y,
                                 std::int16_t c) override {
      shown.emplace_back(slot, x, y, c);
    }
    void show_half_game_browse_node(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void show_problem_start() override {}
    bool record_loaded() const override { return false; }
  } study;
  const auto& shown = study.shown;
  window->game().connect_study(&study);
  main_window_state().display_mode = 3;
  click(16, 4);
  EXPECT_EQ(shown, (std::vector<std::tuple<int, int, int, int>>{{0, 16, 4, kWhite}}));
  EXPECT_EQ(main_window_state().computer_may_move, 0);

  // In the joseki view a click on the tenuki marker "P" passes.
  main_window_state().display_mode = 4;
  main_window_state().tenuki_marker_point = PointXY{10, 3};
  click(10, 3);
  EXPECT_EQ(move_count(), 3);
  EXPECT_EQ(move(3), (PointXY{0, 0}));
  EXPECT_EQ(shown.back(), std::make_tuple(0, 0, 0, int{kBlack}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainWindowTest, AStudyModeWithoutTheStudyBrowserSaysSo) {
  open();
  window->game().connect_study(nullptr);  // the window connects its own at start-up
  click(4, 4);
  main_window_state().display_mode = 3;
  click(16, 4);  // played, but there is nobody to draw the overlay
  EXPECT_EQ(move_count(), 2);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text().find("The study browser is not connected"), std::string::npos);
}

TEST_F(MainWindowTest, ClickWhileTheComputerThinksIsRefused) {
  open();
  click(4, 4);
  main_window_state().computer_opponent_on = 1;
  engine_state().engine_busy = -1;
  click(16, 16);
  EXPECT_EQ(move_count(), 1);
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>{"Computer is thinking now!\n\n电脑我正在思考中！"});
}

// In the game against the computer a click on the computer's turn plays nothing: the
// computer moves at the next tick, or, in a stopped game, not before a new game. A study
// mode's click is the study browser's move, whoever plays.
TEST_F(MainWindowTest, AClickOnTheComputersTurnLeavesTheMoveToTheComputer) {
  open();
  start_computer_game(kBlack);
  click(10, 10);  // the new game's first tick has not come yet
  EXPECT_EQ(move_count(), 0);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{computer_thinking_message()});
  window->Timer_duizhan_Timer();
  ASSERT_EQ(move_count(), 1);
  EXPECT_EQ(colour_at(move(1).x, move(1).y), kBlack);

  click(4, 16);
  click(10, 10);
  ASSERT_EQ(move_count(), 2);
  main_window_state().game_stopped = -1;
  messages.shown.clear();
  click(10, 10);
  EXPECT_EQ(move_count(), 2);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{game_over_message()});
  window->Timer_duizhan_Timer();
  EXPECT_EQ(move_count(), 2);

  struct NoStudy final : StudyBrowser {
    void show_record_browse_node(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void show_opening_browse_node(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void show_joseki_browse_node(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void show_half_game_browse_node(std::int16_t, std::int16_t, std::int16_t, std::int16_t) override {}
    void show_problem_start() override {}
    bool record_loaded() const override { return false; }
  } study;
  window->game().connect_study(&study);
  main_window_state().display_mode = 1;
  click(10, 10);
  EXPECT_EQ(colour_at(10, 10), kBlack);
}

TEST_F(MainWindowTest, ComputerAsBlackOpensAndAnswersTheHuman) {
  open();
  start_computer_game(kBlack);
  auto* timer = control<QTimer>("Timer_duizhan");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 500);

  window->Timer_duizhan_Timer();
  ASSERT_EQ(move_count(), 1);
  EXPECT_EQ(move(1), (PointXY{16, 4}));
  EXPECT_EQ(main_window_state().last_computer_x, 16);
  EXPECT_NE(debug_text().find("当前手数=1"), std::string::npos);
  EXPECT_EQ(engine_state().engine_busy, 0);
  EXPECT_TRUE(timer->isActive());

  // The computer's move leaves the timer idle until the human plays.
  window->Timer_duizhan_Timer();
  EXPECT_EQ(move_count(), 1);
  click(4, 16);
  EXPECT_EQ(main_window_state().last_human_x, 4);
  window->Timer_duizhan_Timer();
  EXPECT_EQ(move_count(), 3);
  EXPECT_NE(debug_text().find("当前手数=3"), std::string::npos);
  EXPECT_EQ(colour_at(move(3).x, move(3).y), kBlack);
}

TEST_F(MainWindowTest, HumanTurnWaitsAndAutoSavesOnceIntoANewFolder) {
  open();
  RecordingStatusPane status;
  set_status_pane(&status);
  ASSERT_FALSE(fs::exists(folder->path() / text_path("棋谱")));
  start_computer_game(kBlack);
  window->Timer_duizhan_Timer();  // Black (16,4)
  // The computer's move hands the human the turn: the status waits, the game is written.
  EXPECT_TRUE(status.waiting);
  EXPECT_EQ(test::read_file_bytes(folder->path() / text_path("棋谱/new_GAME.sgf")),
            "(;CA[UTF-8]SZ[19]EV[Orvendel 翎川围棋程序对局]\r\n;B[pd];)\r\n");
  click(4, 16);  // White: written at once
  const fs::path saved = folder->path() / text_path("棋谱/new_GAME.sgf");
  EXPECT_EQ(test::read_file_bytes(saved),
            "(;CA[UTF-8]SZ[19]EV[Orvendel 翎川围棋程序对局]\r\n;B[pd];W[dp];)\r\n");
  window->Timer_duizhan_Timer();  // Black's answer
  click(4, 4);
  // A second click in a row falls on the computer's turn: it plays nothing.
  click(10, 10);
  ASSERT_EQ(move_count(), 4);
  window->Timer_duizhan_Timer();
  ASSERT_EQ(move_count(), 5);
  EXPECT_TRUE(status.waiting);
  EXPECT_EQ(main_window_state().auto_saved_this_turn, -1);

  std::string expected = "(;CA[UTF-8]SZ[19]EV[Orvendel 翎川围棋程序对局]\r\n;B[pd];W[dp]";
  for (long i : {3L, 4L, 5L})
    expected += std::string(i % 2 == 1 ? ";B[" : ";W[") + char('a' + move(i).x - 1) +
                char('a' + move(i).y - 1) + "]";
  expected += ";)\r\n";
  EXPECT_EQ(test::read_file_bytes(saved), expected);

  // Once per turn: a second tick writes nothing more.
  fs::remove(saved);
  window->Timer_duizhan_Timer();
  EXPECT_FALSE(fs::exists(saved));
  EXPECT_EQ(messages.texts(), std::vector<std::string>{computer_thinking_message()});
}

TEST_F(MainWindowTest, FailedAutoSaveIsOneTraceLineAndNoBox) {
  open();
  RecordingStatusPane status;
  set_status_pane(&status);
  test::write_file_bytes(folder->path() / text_path("棋谱"), "a file where the folder belongs");
  start_computer_game(kWhite);  // the human (Black) is to move: the first tick saves
  window->Timer_duizhan_Timer();
  EXPECT_TRUE(status.waiting);
  EXPECT_TRUE(messages.shown.empty());
  const std::string text = debug_text();
  EXPECT_NE(text.find("自动保存失败"), std::string::npos);
  EXPECT_EQ(text.find('\n'), text.rfind('\n'));  // one line
}

TEST_F(MainWindowTest, TimerStopsWithoutAnOpponentAndSurvivesAFailingSource) {
  open();
  auto* timer = control<QTimer>("Timer_duizhan");
  start_computer_game(kBlack);
  // Four moves on the board, the empty corners done: the half-game source is asked next,
  // and it fails. The computer still moves, and stays ready for the next turn.
  main_window_state().computer_opponent_on = 0;  // the four moves clicked for both sides
  for (auto [x, y] : {std::pair{4, 4}, {16, 16}, {4, 16}, {16, 4}}) click(x, y);
  main_window_state().computer_opponent_on = 1;
  engine_state().empty_corner_flags[0] = 0;
  half_game_runtime().half_game_runtime_loaded = -1;
  MoveSources sources = program_move_sources();
  sources.find_half_game_moves = [](std::int16_t, std::int16_t, PointXY) {
    throw std::runtime_error("broken half-game record");
  };
  window->game().use_move_sources(sources);
  main_window_state().computer_may_move = -1;
  window->Timer_duizhan_Timer();
  EXPECT_EQ(move_count(), 5);
  EXPECT_EQ(engine_state().engine_busy, 0);
  EXPECT_TRUE(timer->isActive());
  EXPECT_NE(debug_text().find("broken half-game record"), std::string::npos);
  EXPECT_TRUE(messages.shown.empty());

  main_window_state().computer_opponent_on = 0;
  window->Timer_duizhan_Timer();
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timer->interval(), 0);
}

TEST_F(MainWindowTest, AFullGameTakesNoFurtherMove) {
  open();
  start_computer_game(kWhite);
  click(4, 4);
  board_state().slot_move_count[main_slot()] = 1000;  // as if 1000 moves were played
  click(10, 10);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                  "The game has reached 1000 moves!\n\n对局已满1000手！"});
  main_window_state().computer_may_move = -1;
  board_state().slot_computer_colour[main_slot()] = kBlack;  // Black to move at 1000
  window->Timer_duizhan_Timer();
  EXPECT_EQ(board_state().slot_move_count[main_slot()], 1000);
  EXPECT_EQ(main_window_state().computer_may_move, 0);
  EXPECT_NE(debug_text().find("对局已满1000手"), std::string::npos);
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(MainWindowTest, ComputerPassIsAnnouncedAndDrawingFollowsThePosition) {
  Form_AAA& w = open();
  start_computer_game(kWhite);
  click(4, 4);
  const std::int32_t cell = board_view_state().board_cell_twips;
  const auto& ops = w.board_surface().operations();
  const auto red_mark = std::find_if(ops.begin(), ops.end(), [&](const DrawOp& op) {
    return op.kind == DrawOp::Kind::circle && op.fill == kLastMoveColour;
  });
  ASSERT_NE(red_mark, ops.end());
  EXPECT_EQ(red_mark->x1, 4 * cell);
  EXPECT_EQ(red_mark->radius, std::lround(0.2 * cell));

  // The computer's pass: its message, no mark.
  w.show_out_ME(main_slot(), 0, 0, kWhite);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"White pass 电脑我白方！"});

  // Discs for the study overlays: off-board points are ignored.
  const std::size_t before = ops.size();
  w.print_form_yuan(0, 5, 0xFF);
  w.print_form_BGyuan(3, 3, 0x8080FF, 0.3f);
  ASSERT_EQ(ops.size(), before + 1);
  EXPECT_EQ(ops.back().radius, std::lround(0.3 * cell));
  EXPECT_EQ(ops.back().fill, 0x8080FF);
}

TEST_F(MainWindowTest, PreparingAGameLoadsTheSwitchedOnRuntimeLibraries) {
  open();
  window->game().use_library_preparation(prepare_computer_libraries);
  // No file is there: each load fails with its message and leaves its source off.
  start_computer_game(kWhite);
  EXPECT_EQ(messages.texts(),
            (std::vector<std::string>{"半局运行库加载失败！", "角定式运行库加载失败！",
                                      "database does not exist", "database does not exist"}));
  EXPECT_EQ(half_game_runtime().half_game_runtime_loaded, 0);
  EXPECT_EQ(joseki_runtime().joseki_runtime_loaded, 0);
  EXPECT_EQ(engine_state().side_pattern_runtime_ready, 0);
  EXPECT_EQ(engine_state().pattern_runtime_ready, 0);

  messages.shown.clear();
  write_runtime_file(kJosekiRuntime, test::sample_joseki_library());
  write_runtime_file(kHalfGameRuntime, test::chain_library(kHalfGameRuntime, 5));
  test::save_side_patterns({test::side_pattern({"X*.", "..."})});
  test::save_centre_patterns(
      {test::centre_pattern({"       ", "       ", "  ...  ", "  .*X  ", "  ...  ", "       ", "       "})});
  start_computer_game(kWhite);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(half_game_runtime().half_game_runtime_loaded, -1);
  EXPECT_EQ(joseki_runtime().joseki_runtime_loaded, -1);
  EXPECT_EQ(joseki_runtime().joseki_top_id, 250000);
  EXPECT_EQ(engine_state().side_pattern_runtime_ready, -1);
  EXPECT_EQ(engine_state().pattern_runtime_ready, -1);
  test::reset_pattern_engines();
}

TEST_F(MainWindowTest, QuitAsksWithAVerseAndNoKeepsTheGame) {
  open();
  click(4, 4);
  random.values = {0.5};  // 12.5 rounds to 12
  window->show();
  EXPECT_FALSE(window->close());
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string& text = messages.shown[0].text;
  EXPECT_EQ(text.rfind("Are you sure ,you will Quit? \n\n真的要退出么？\n\n离离盘上棋\n", 0), 0u);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(move_count(), 1);

  messages.yes_no_answers = {true};
  EXPECT_TRUE(window->close());
}

TEST(GameTexts, QuitVersePicksAndRuleMessages) {
  EXPECT_EQ(quit_verse_number(0.01), 1);
  EXPECT_EQ(quit_verse_number(0.9), 1);  // 22.5 -> 22, beyond the table
  EXPECT_EQ(quit_verse_number(0.5), 12);
  EXPECT_EQ(quit_verse_number(0.52), 13);
  EXPECT_EQ(quit_verse_number(0.0), 1);
  const std::string verse4 = quit_question(4);
  EXPECT_EQ(verse4.substr(verse4.size() - 11), "输不悔\n\n");

  EXPECT_FALSE(rule_message(0));
  EXPECT_FALSE(rule_message(7));
  EXPECT_EQ(*rule_message(3), "Forbidden Moves(disable)(suicide)(self-capture)\n"
                              "Stones at the top to have no liberties \n"
                              "No Dutch act,can not kill yourself! \n\n根据应氏规则,禁止颗子自尽！");
  const std::string ko5 = *rule_message(5);
  EXPECT_EQ(ko5,
            "ko!\nRule of No Repetition:\n"
            "One may not play a move which repeats a previous board position.\n"
            "This is a Ko! play a ko threat please!\n\n根据规则\n"
            "禁止3劫循环导致的全局同型再现！\n请寻找劫材");
  EXPECT_EQ(coordinate_label("X=", 0), "X=00");
  EXPECT_EQ(coordinate_label("Y=", 16), "Y=16");
  EXPECT_EQ(side_to_move_text(1, 0), "轮到白方下子");
  EXPECT_EQ(side_to_move_text(-1, 1), "BLACK");
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(MainWindowLayout, BoardGeometryAndPanelFollowTheWindowSize) {
  const MainWindowLayout a = main_window_layout(15360, 11500);
  EXPECT_EQ(a.board_size_twips, 9500);
  EXPECT_EQ(a.board_cell_twips, 500);
  const MainWindowLayout b = main_window_layout(15360, 11527);
  EXPECT_EQ(b.board_size_twips, 9527);
  EXPECT_EQ(b.board_cell_twips, 501);  // 501.4
  // The panel starts 100 twips right of the board and keeps 200 twips at the right edge;
  // the grid takes half its height, the panes stack 50 twips apart below it.
  EXPECT_EQ(a.Frame_set, (TwipsRect{10100, 0, 15360 - 10100 - 200, 10000}));
  EXPECT_EQ(a.Mg.height, 5000);
  EXPECT_EQ(a.Mg.width, a.Frame_set.width - 200);
  EXPECT_EQ(a.Text_NOW.top, a.Mg.top + a.Mg.height + 50);
  EXPECT_EQ(a.Text_debug.top, a.Text_NOW.top + a.Text_NOW.height + 50);
  EXPECT_EQ(a.Text_debug.top + a.Text_debug.height, a.Frame_set.height - 100);
  EXPECT_EQ(a.Mg_column1_width, a.Mg.width - 600);
}

}  // namespace
}  // namespace orv
