// Offscreen tests of the main game's tool buttons (undo, go back, pass), the clocks, the
// handicap stones and the game settings window, driven through the real windows.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "game/game_texts.h"
#include "game/handicap_layouts.h"
#include "app/windows/form_set_game.h"
#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "board/move_play.h"
#include "records/record_tree.h"
#include "records/sgf_import.h"
#include "records/sgf_main_line.h"
#include "tests/app/main_window_fixture.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

using test::MainWindowTest;
using test::RecordingStatusPane;

class GameCommandsTest : public MainWindowTest {
 protected:
  void press(const char* button) { control<QPushButton>(button)->click(); }

  void click_all(std::initializer_list<std::pair<int, int>> points) {
    for (auto [x, y] : points) click(x, y);
  }

  std::vector<PointXY> moves() const {
    std::vector<PointXY> out;
    for (long i = 1; i <= move_count(); ++i) out.push_back(move(i));
    return out;
  }

  // Opens the game settings window through its menu item.
  Form_SET_game& settings_window(const char* item = "MENU_DUIZHAN_ORVENDEL") {
    control<QAction>(item)->trigger();
    Form_SET_game* settings = window->game_settings();
    EXPECT_NE(settings, nullptr);
    return *settings;
  }

  // The human's next move: the first empty point of the centre, row by row.
  void human_move() {
    const std::int16_t before = move_count();
    for (int y = 7; y <= 13; ++y)
      for (int x = 7; x <= 13; ++x)
        if (colour_at(x, y) == kEmpty) {
          click(x, y);
          if (move_count() == before + 1) return;
        }
    FAIL() << "no point left for the human";
  }

  template <typename T>
  T* setting(const char* name) const {
    T* found = window->game_settings()->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
};

TEST_F(GameCommandsTest, UndoTakesBackOneMoveBetweenPeopleAndTwoAgainstTheComputer) {
  open();
  click_all({{4, 4}, {16, 16}, {4, 16}, {16, 4}, {10, 10}});
  const std::vector<PointXY> before = moves();
  press("Command_huiqi");
  EXPECT_EQ(moves(), std::vector<PointXY>(before.begin(), before.begin() + 4));
  EXPECT_EQ(colour_at(10, 10), kEmpty);
  EXPECT_EQ(main_window_state().game_stopped, 0);
  EXPECT_EQ(main_window_state().last_human_x, 16);  // the last replayed move
  EXPECT_EQ(main_window_state().replay_in_progress, 0);

  // Against the computer (White) six moves leave four, Black to move again.
  messages.yes_no_answers = {true};
  start_computer_game(kWhite);
  for (auto [x, y] : {std::pair{10, 10}, {10, 12}, {12, 10}}) {
    click(x, y);
    window->Timer_duizhan_Timer();
  }
  ASSERT_EQ(move_count(), 6);
  const std::vector<PointXY> game = moves();
  press("Command_huiqi");
  EXPECT_EQ(moves(), std::vector<PointXY>(game.begin(), game.begin() + 4));
  EXPECT_EQ(colour_to_move(main_slot()), kBlack);
  EXPECT_EQ(main_window_state().computer_may_move, -1);
  EXPECT_EQ(main_window_state().undo_in_progress, 0);
}

TEST_F(GameCommandsTest, UndoRefusalsAndTheNewGameForASingleMove) {
  open();
  main_window_state().computer_opponent_on = 1;
  press("Command_huiqi");  // no game started yet
  press("Command_pass");
  EXPECT_EQ(messages.texts(),
            std::vector<std::string>(2, "The game is over ,press <New> please!\n\n对局已经结束，请按新局！"));
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
  EXPECT_EQ(messages.shown[1].icon, MessageIcon::error);

  main_window_state().computer_opponent_on = 0;
  messages.shown.clear();
  click(4, 4);
  messages.yes_no_answers = {true};
  press("Command_huiqi");  // one move: a new game, after its question
  EXPECT_EQ(messages.texts(), std::vector<std::string>{new_game_question()});
  EXPECT_EQ(move_count(), 0);
}

TEST_F(GameCommandsTest, GoBackReplaysWhatIsLeftAndRestsInCollections) {
  open();
  RecordingStatusPane status;
  set_status_pane(&status);
  click_all({{4, 4}, {16, 16}});
  press("Command_goback_3");
  EXPECT_EQ(move_count(), 0);
  EXPECT_EQ(status.Label_ZX, "X=00");
  EXPECT_EQ(status.Label_zy, "Y=00");
  EXPECT_EQ(status.Label_HBXZ, "BLACK");
  EXPECT_EQ(status.Text_dqdjs, "0");

  click_all({{4, 4}, {16, 16}, {4, 16}});
  main_window_state().display_mode = 6;
  press("Command_goback_8");
  EXPECT_EQ(move_count(), 3);
  main_window_state().display_mode = 3;
  press("Command_pass");
  EXPECT_EQ(move_count(), 3);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(GameCommandsTest, GoBackAgainstTheComputerLeavesItWaitingForTheUser) {
  open();
  click_all({{4, 4}, {16, 16}, {4, 16}, {16, 4}, {10, 10}, {10, 4}, {4, 10}, {16, 10}, {10, 16},
             {3, 3}});
  main_window_state().computer_opponent_on = 1;
  board_state().slot_computer_colour[main_slot()] = kWhite;
  press("Command_goback_3");
  ASSERT_EQ(move_count(), 7);
  EXPECT_EQ(main_window_state().computer_may_move, 0);
  window->Timer_duizhan_Timer();
  EXPECT_EQ(move_count(), 7);
  // A click on the computer's turn plays nothing: White's move is left to the computer,
  // which makes it at the next tick.
  click(17, 17);
  EXPECT_EQ(move_count(), 7);
  EXPECT_EQ(colour_at(17, 17), kEmpty);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{computer_thinking_message()});
  window->Timer_duizhan_Timer();
  ASSERT_EQ(move_count(), 8);
  EXPECT_EQ(colour_at(move(8).x, move(8).y), kWhite);
}

TEST_F(GameCommandsTest, TakeBacksRecountCapturesAndKeepTheClocks) {
  open();
  RecordingStatusPane status;
  set_status_pane(&status);
  main_window_state().rule_set = 2;
  // Black takes White's corner stone; later White's two stones commit a block suicide,
  // which counts for Black as well.
  click_all({{1, 2}, {1, 1}, {2, 1}, {1, 19}, {1, 18}, {10, 10}, {2, 18}, {12, 12}, {3, 19}});
  click(2, 19);  // White's (1,19) and (2,19) take their own last liberty
  ASSERT_EQ(move_count(), 10);
  ASSERT_EQ(game_window_state().black_captures, 3);
  ASSERT_EQ(game_window_state().white_captures, 0);
  game_window_state().black_clock_seconds = 75;
  game_window_state().white_clock_seconds = 30;

  const auto recount = [&] {
    return std::pair{game_window_state().black_captures, game_window_state().white_captures};
  };
  const auto before = recount();
  click(10, 12);
  press("Command_huiqi");
  EXPECT_EQ(recount(), before);
  EXPECT_EQ(status.Text_hftz, std::to_string(before.first));
  EXPECT_EQ(game_window_state().black_clock_seconds, 75);
  EXPECT_EQ(status.Text_yshf, "1分15秒");
  EXPECT_EQ(status.Text_ysbf, "0分30秒");

  // Back beyond the capture: the count follows.
  press("Command_goback_8");
  EXPECT_EQ(move_count(), 2);
  EXPECT_EQ(game_window_state().black_captures, 0);
  EXPECT_EQ(status.Text_hftz, "0");
}

TEST_F(GameCommandsTest, PassPlaysForTheSideToMoveWithItsMessages) {
  open();
  click(4, 4);
  press("Command_pass");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"White pass!\n白方pass"});
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::none);
  EXPECT_EQ(move(2), (PointXY{0, 0}));
  EXPECT_EQ(main_window_state().computer_may_move, -1);

  // A pass made for the computer's colour also shows the computer's pass message.
  messages.yes_no_answers = {true};
  start_computer_game(kWhite);
  messages.shown.clear();
  click(4, 4);
  press("Command_pass");
  EXPECT_EQ(messages.texts(),
            (std::vector<std::string>{"White pass!\n白方pass", "White pass 电脑我白方！"}));
}

TEST_F(GameCommandsTest, HandicapLayoutsArePlayedAsBlackStonesAndWhitePasses) {
  open();
  window->SHOW_rangzi(main_slot(), 2);
  EXPECT_EQ(moves(), (std::vector<PointXY>{{4, 4}, {0, 0}, {16, 16}}));
  EXPECT_EQ(colour_to_move(main_slot()), kWhite);

  window->Command_new_Click();
  messages.shown.clear();
  window->SHOW_rangzi(main_slot(), 21);
  ASSERT_EQ(move_count(), 41);
  EXPECT_EQ(move(41), (PointXY{13, 3}));
  EXPECT_EQ(colour_at(13, 3), kBlack);

  main_window_state().game_stopped = -1;
  window->Command_new_Click();
  window->SHOW_rangzi(main_slot(), 10);
  EXPECT_EQ(move_count(), 0);
  EXPECT_TRUE(messages.shown.empty());

  for (std::int16_t k : {2, 3, 4, 5, 6, 7, 8, 9, 13, 17, 21})
    EXPECT_EQ(handicap_stones(k).size(), static_cast<std::size_t>(k)) << k;
  EXPECT_EQ(handicap_stones(3).back(), (PointXY{10, 10}));
  EXPECT_EQ(handicap_stones(9).back(), (PointXY{10, 10}));
  EXPECT_EQ(handicap_stones(4), (std::vector<PointXY>{{4, 4}, {16, 16}, {4, 16}, {16, 4}}));
  EXPECT_TRUE(handicap_stones(1).empty());
}

// What any SGF reader needs of a file: no text outside the game tree, parentheses that
// balance outside the values, and every move value empty or two letters a..s. Returns the
// move values in order.
std::vector<std::string> sgf_move_values(const std::string& text) {
  std::vector<std::string> values;
  EXPECT_TRUE(text.starts_with("(;")) << text;
  int depth = 0;
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '[') {
      const std::size_t end = text.find(']', i);
      if (end == std::string::npos) {
        ADD_FAILURE() << "unclosed value";
        break;
      }
      const std::string value = text.substr(i + 1, end - i - 1);
      if (name == "B" || name == "W") {
        EXPECT_TRUE(value.empty() || (value.size() == 2 && value[0] >= 'a' && value[0] <= 's' &&
                                      value[1] >= 'a' && value[1] <= 's'))
            << value;
        values.push_back(name + value);
      }
      i = end;
      continue;
    }
    if (c >= 'A' && c <= 'Z') {
      name = (i > 0 && text[i - 1] >= 'A' && text[i - 1] <= 'Z') ? name + c : std::string(1, c);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    EXPECT_GE(depth, 0);
    EXPECT_NE(c, '"') << "no quotes around the game";
    if (depth == 0) {
      EXPECT_EQ(text.substr(i + 1).find_first_not_of("\r\n"), std::string::npos) << "only the game tree";
      break;
    }
  }
  EXPECT_EQ(depth, 0);
  return values;
}

TEST_F(GameCommandsTest, AutoSavedHandicapGameIsPlainSgf) {
  open();
  window->SHOW_rangzi(main_slot(), 3);
  click(17, 3);
  const fs::path saved = folder->path() / "new_GAME.sgf";
  window->save_sgf_auto(main_slot(), path_text(saved));
  const std::string text = test::read_file_bytes(saved);
  EXPECT_TRUE(text.starts_with("(;CA[UTF-8]SZ[19]")) << text;
  EXPECT_EQ(sgf_move_values(text), (std::vector<std::string>{"Bdd", "W", "Bpp", "W", "Bjj", "Wqc"}));
}

TEST_F(GameCommandsTest, ClocksCountForTheSideToMoveWhileTheStatusWindowIsOpen) {
  EXPECT_EQ(tm_zhuanhuan(59), "0分59秒");
  EXPECT_EQ(tm_zhuanhuan(60), "1分0秒");
  EXPECT_EQ(tm_zhuanhuan(90), "1分30秒");
  EXPECT_EQ(tm_zhuanhuan(9999), "166分39秒");

  open();
  start_computer_game(kWhite);
  auto* clock = control<QTimer>("Timer_shijian");
  EXPECT_TRUE(clock->isActive());
  EXPECT_EQ(clock->interval(), 1000);
  window->Timer_shijian_Timer();  // status window closed: the second is lost
  EXPECT_EQ(game_window_state().black_clock_seconds, 0);

  RecordingStatusPane status;
  set_status_pane(&status);
  click(4, 4);  // White to move
  window->Timer_shijian_Timer();
  window->Timer_shijian_Timer();
  window->Timer_duizhan_Timer();  // the computer answers: Black to move
  window->Timer_shijian_Timer();
  EXPECT_EQ(status.Text_yshf, "0分1秒");
  EXPECT_EQ(status.Text_ysbf, "0分2秒");

  // Either clock at 10000 seconds stops both.
  game_window_state().black_clock_seconds = 10000;
  window->Timer_shijian_Timer();
  EXPECT_EQ(game_window_state().white_clock_seconds, 2);
}

TEST_F(GameCommandsTest, PlayingTheComputerFromTheSettingsWindow) {
  open();
  Form_SET_game& settings = settings_window();
  EXPECT_EQ(main_window_state().game_settings_open, -1);
  EXPECT_TRUE(setting<QRadioButton>("Option_rrdz")->isChecked());
  EXPECT_TRUE(setting<QRadioButton>("Option_bjhb_h")->isChecked());
  EXPECT_EQ(setting<QComboBox>("Combo_tiemu")->currentText().toStdString(), "6.5");
  EXPECT_EQ(setting<QComboBox>("Combo_rangzi")->currentIndex(), -1);

  setting<QRadioButton>("Option_rjdz")->click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                  "My level is very low \nThe exhibitions please\n\n我的水平还很低\n请多多指教\n"});
  EXPECT_EQ(main_window_state().computer_opponent_on, 1);
  EXPECT_EQ(board_state().slot_computer_colour[main_slot()], kBlack);
  EXPECT_TRUE(control<QTimer>("Timer_duizhan")->isActive());
  window->Timer_duizhan_Timer();
  EXPECT_EQ(move(1), (PointXY{16, 4}));
  EXPECT_TRUE(setting<QRadioButton>("Option_dfsk")->isChecked());  // the human's turn
  EXPECT_EQ(setting<QLabel>("Label_ZX")->text().toStdString(), "X=16");

  // Colour and rules act at once; a colour change is refused while the computer thinks.
  setting<QRadioButton>("Option_bjhb_b")->click();
  EXPECT_EQ(board_state().slot_computer_colour[main_slot()], kWhite);
  setting<QRadioButton>("Option_gzys")->click();
  EXPECT_EQ(main_window_state().rule_set, 2);
  engine_state().engine_busy = -1;
  messages.shown.clear();
  setting<QRadioButton>("Option_bjhb_h")->click();
  EXPECT_EQ(board_state().slot_computer_colour[main_slot()], kWhite);
  EXPECT_EQ(messages.last_text(), "Computer is thinking now!\n\n电脑我正在思考中！");
  engine_state().engine_busy = 0;

  // Closed, the window is no longer written; opened again, it shows the game as it is.
  settings.close();
  EXPECT_EQ(main_window_state().game_settings_open, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window->game_settings(), nullptr);
  settings_window("menu_set_jb");
  EXPECT_TRUE(setting<QRadioButton>("Option_rjdz")->isChecked());
  EXPECT_TRUE(setting<QRadioButton>("Option_bjhb_b")->isChecked());
  EXPECT_TRUE(setting<QRadioButton>("Option_gzys")->isChecked());
  EXPECT_EQ(setting<QLineEdit>("Text_dqdjs")->text().toStdString(), "1");

  setting<QRadioButton>("Option_rrdz")->click();
  EXPECT_EQ(main_window_state().computer_opponent_on, 0);
  EXPECT_FALSE(control<QTimer>("Timer_duizhan")->isActive());
}

// The game against the computer is written after each of the computer's moves, the human
// then to move, with the settings window open and after it was closed: the file must hold
// the whole game so far, not only what an undo happened to write.
class AutoSaveTest : public GameCommandsTest {
 protected:
  static constexpr std::int16_t kScratchSlot = 90;

  fs::path saved() const { return folder->path() / text_path("棋谱/new_GAME.sgf"); }

  // The moves of the auto-saved file, as the program's SGF readers read it back: the main
  // line scan of the board windows and the record import of Kifu → open record (its
  // problem's line along the first children).
  std::vector<PointXY> saved_moves_scanned() const {
    board_state().slot_replay_count[kScratchSlot] = 0;
    load_sgf_moves(path_text(saved()), kScratchSlot);
    std::vector<PointXY> out;
    for (long i = 1; i <= board_state().slot_replay_count[kScratchSlot]; ++i)
      out.push_back(board_state().slot_replay_moves[kScratchSlot][i]);
    return out;
  }
  std::vector<PointXY> saved_moves_imported() const {
    const SgfImportResult result = import_sgf_file(path_text(saved()), SgfImportOptions{});
    EXPECT_TRUE(result.ok()) << result.message;
    std::vector<PointXY> out;
    const RecordTreeState& t = record_tree_state();
    for (std::int16_t n = -1; t.record_tree[n].child_count > 0;) {
      n = t.record_tree[n].children[1];
      out.push_back({t.record_tree[n].ZX, t.record_tree[n].ZY});
    }
    return out;
  }

  // `computer_moves` turns of the computer, each answered by the human; after each of the
  // computer's moves the file holds the whole game, and the status (when the settings
  // window is open) waits for the human.
  void play_checking_saves(int computer_moves) {
    for (int turn = 1; turn <= computer_moves; ++turn) {
      SCOPED_TRACE("computer move " + std::to_string(turn));
      const std::int16_t before = move_count();
      window->Timer_duizhan_Timer();
      ASSERT_EQ(move_count(), before + 1);
      EXPECT_EQ(saved_moves_scanned(), moves());
      EXPECT_EQ(saved_moves_imported(), moves());
      if (window->game_settings() != nullptr) {
        EXPECT_TRUE(setting<QRadioButton>("Option_dfsk")->isChecked());
        EXPECT_FALSE(setting<QRadioButton>("Option_bjsk")->isChecked());
        EXPECT_EQ(setting<QLineEdit>("Text_dqdjs")->text().toStdString(), std::to_string(move_count()));
      }
      human_move();
    }
  }
};

TEST_F(AutoSaveTest, TheGameIsWrittenAfterEachComputerMoveWithTheSettingsWindowOpenAndClosed) {
  open();
  Form_SET_game& settings = settings_window();
  setting<QRadioButton>("Option_rjdz")->click();  // the computer plays Black
  ASSERT_EQ(board_state().slot_computer_colour[main_slot()], kBlack);
  ASSERT_FALSE(fs::exists(saved()));
  play_checking_saves(12);
  ASSERT_EQ(move_count(), 24);

  // Closed, the window shows nothing more; the game is written all the same.
  settings.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(window->game_settings(), nullptr);
  play_checking_saves(11);
  ASSERT_EQ(move_count(), 46);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{
                                  "My level is very low \nThe exhibitions please\n\n我的水平还很低\n请多多指教\n"});
}

TEST_F(AutoSaveTest, AGameStartedWithoutTheSettingsWindowIsWrittenAsItGoes) {
  open();
  start_computer_game(kWhite);  // the human (Black) opens
  window->Timer_duizhan_Timer();  // the human's turn at the start: the empty game
  EXPECT_EQ(saved_moves_scanned(), std::vector<PointXY>{});
  human_move();
  play_checking_saves(12);
  window->Timer_duizhan_Timer();
  ASSERT_EQ(move_count(), 26);
  EXPECT_EQ(saved_moves_scanned(), moves());

  // Once per move: the next ticks of the human's turn write nothing more, after a move as
  // after an undo.
  fs::remove(saved());
  window->Timer_duizhan_Timer();
  EXPECT_FALSE(fs::exists(saved()));
  press("Command_huiqi");
  ASSERT_EQ(move_count(), 24);
  window->Timer_duizhan_Timer();
  EXPECT_EQ(saved_moves_scanned(), moves());
  fs::remove(saved());
  window->Timer_duizhan_Timer();
  EXPECT_FALSE(fs::exists(saved()));
}

// The human's move is written at once, before the computer answers it, a pass as well as a
// click; a game that stops at its 1000-move limit holds its last move: whenever the user
// quits, the file holds every move played.
TEST_F(AutoSaveTest, TheHumansMoveIsWrittenBeforeTheComputerAnswers) {
  open();
  start_computer_game(kWhite);
  human_move();
  ASSERT_EQ(move_count(), 1);
  EXPECT_EQ(test::read_file_bytes(saved()), sgf_main_line_text(main_slot(), 1));
  window->Timer_duizhan_Timer();
  ASSERT_EQ(move_count(), 2);
  press("Command_pass");
  ASSERT_EQ(move_count(), 3);
  EXPECT_EQ(test::read_file_bytes(saved()), sgf_main_line_text(main_slot(), 3));
}

// A game two people played up to the limit, then handed to the computer on its colour's
// turn: nothing wrote the file while the people played, and the computer, finding the game
// full, plays nothing; the file must hold the game all the same.
TEST_F(AutoSaveTest, AGameStoppedAtItsMoveLimitHoldsItsLastMove) {
  open();
  click(10, 10);  // the first move starts the game
  for (long i = 2; i <= 999; ++i) play_move_full(main_slot(), 0, 0, i % 2 == 1 ? kBlack : kWhite);
  click(11, 11);  // White's 1000th move, Black to move
  ASSERT_EQ(move_count(), 1000);
  ASSERT_FALSE(fs::exists(saved()));
  settings_window();
  setting<QRadioButton>("Option_rjdz")->click();  // the computer takes Black
  window->Timer_duizhan_Timer();
  EXPECT_EQ(move_count(), 1000);
  EXPECT_EQ(test::read_file_bytes(saved()), sgf_main_line_text(main_slot(), 1000));
}

// Undo and go back in a game against the computer write the shorter game at once, so a
// user who quits right after does not find the taken-back moves in the file.
TEST_F(AutoSaveTest, TakeBacksWriteTheShorterGameAtOnce) {
  open();
  start_computer_game(kWhite);
  for (int turn = 1; turn <= 6; ++turn) {
    human_move();
    window->Timer_duizhan_Timer();
  }
  ASSERT_EQ(move_count(), 12);
  ASSERT_EQ(test::read_file_bytes(saved()), sgf_main_line_text(main_slot(), 12));
  const struct {
    const char* button;
    std::int16_t moves_left;
  } take_backs[] = {{"Command_huiqi", 10}, {"Command_goback_3", 7}, {"Command_goback_8", 0}};
  for (const auto& take_back : take_backs) {
    SCOPED_TRACE(take_back.button);
    press(take_back.button);
    ASSERT_EQ(move_count(), take_back.moves_left);
    EXPECT_EQ(test::read_file_bytes(saved()), sgf_main_line_text(main_slot(), take_back.moves_left));
  }
}

// Choosing the computer prepares the game once, on an empty board (where a new game
// starts) as in a game under way, so a missing library reports its failure once; each new
// game against the computer prepares again, and the failure comes back.
TEST_F(GameCommandsTest, ChoosingTheComputerPreparesTheGameOnce) {
  open();
  int preparations = 0;
  window->game().use_library_preparation([&] {
    ++preparations;
    show_message("load failed");
  });
  settings_window();
  const std::string welcome = "My level is very low \nThe exhibitions please\n\n我的水平还很低\n请多多指教\n";
  const auto choose_computer = [&] {
    messages.shown.clear();
    preparations = 0;
    setting<QRadioButton>("Option_rjdz")->click();
    EXPECT_EQ(preparations, 1);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{welcome, "load failed"}));
    EXPECT_EQ(main_window_state().computer_opponent_on, 1);
    EXPECT_TRUE(control<QTimer>("Timer_duizhan")->isActive());
  };

  {
    SCOPED_TRACE("empty board");
    choose_computer();
    EXPECT_EQ(move_count(), 0);
    messages.shown.clear();
    press("Command_new");
    EXPECT_EQ(preparations, 2);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"load failed"});
  }
  {
    SCOPED_TRACE("game under way");
    setting<QRadioButton>("Option_rrdz")->click();
    click_all({{4, 4}, {16, 16}});
    choose_computer();
    EXPECT_EQ(move_count(), 2);
  }
}

TEST_F(GameCommandsTest, HandicapFromTheSettingsWindowAsksWhileAGameRuns) {
  open();
  click_all({{10, 10}, {10, 12}});
  Form_SET_game& settings = settings_window();
  messages.yes_no_answers = {false};
  settings.Combo_rangzi_Click(7);  // "9"
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"对局没有结束，是否要新对局！"});
  EXPECT_EQ(move_count(), 2);

  messages.yes_no_answers = {true};
  settings.Combo_rangzi_Click(7);
  EXPECT_EQ(move_count(), 17);
  EXPECT_EQ(move(17), (PointXY{10, 10}));
  EXPECT_EQ(main_window_state().game_stopped, 0);
}

// Handicap stones against the computer playing White: once the stones stand White is to
// move, and the computer makes that move at the timer's next tick, whichever the user chose
// first, its colour or the handicap.
struct SettingsOrder {
  const char* name;
  std::vector<std::string> steps;  // "white", "computer" (Man to Computer), "handicap 4"
  friend void PrintTo(const SettingsOrder& order, std::ostream* out) { *out << order.name; }
};

class HandicapAgainstTheComputerTest : public GameCommandsTest,
                                       public ::testing::WithParamInterface<SettingsOrder> {};

TEST_P(HandicapAgainstTheComputerTest, TheComputerPlayingWhiteMakesTheFirstMove) {
  open();
  Form_SET_game& settings = settings_window();
  for (const std::string& step : GetParam().steps) {
    messages.yes_no_answers = {true};  // a new game over the one under way
    if (step == "white")
      setting<QRadioButton>("Option_bjhb_b")->click();
    else if (step == "computer")
      setting<QRadioButton>("Option_rjdz")->click();
    else
      settings.Combo_rangzi_Click(2);  // "4"
  }
  ASSERT_EQ(moves(), (std::vector<PointXY>{{4, 4}, {0, 0}, {16, 16}, {0, 0}, {4, 16}, {0, 0}, {16, 4}}));
  ASSERT_EQ(main_window_state().computer_opponent_on, 1);
  ASSERT_EQ(board_state().slot_computer_colour[main_slot()], kWhite);

  window->Timer_duizhan_Timer();
  ASSERT_EQ(move_count(), 8);
  EXPECT_EQ(colour_at(move(8).x, move(8).y), kWhite);
  EXPECT_TRUE(setting<QRadioButton>("Option_dfsk")->isChecked());
  // The game goes on with the user as Black, answered by the computer.
  messages.shown.clear();
  human_move();
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(move_count(), 9);
  EXPECT_EQ(colour_at(move(9).x, move(9).y), kBlack);
  window->Timer_duizhan_Timer();
  ASSERT_EQ(move_count(), 10);
  EXPECT_EQ(colour_at(move(10).x, move(10).y), kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, HandicapAgainstTheComputerTest,
    ::testing::Values(SettingsOrder{"ColourThenHandicap", {"white", "computer", "handicap"}},
                      SettingsOrder{"HandicapThenColour", {"computer", "handicap", "white"}},
                      SettingsOrder{"HandicapBeforeTheComputer", {"handicap", "white", "computer"}}),
    [](const ::testing::TestParamInfo<SettingsOrder>& info) { return std::string(info.param.name); });

// A library load lets window events run while its tables are half built: the commands that
// restart or change the game wait for it, each refused with the busy message, and the game
// stays as it was.
TEST_F(GameCommandsTest, GameCommandsWaitWhileALibraryLoads) {
  open();
  click_all({{4, 4}, {16, 16}, {4, 16}});
  Form_SET_game& settings = settings_window();
  const std::vector<PointXY> game = moves();
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"new game", [&] { press("Command_new"); }},
      {"undo", [&] { press("Command_huiqi"); }},
      {"go back 3", [&] { press("Command_goback_3"); }},
      {"go back 8", [&] { press("Command_goback_8"); }},
      {"pass", [&] { press("Command_pass"); }},
      {"board click", [&] { click(10, 10); }},
      {"handicap", [&] { settings.Combo_rangzi_Click(7); }},
      {"against the computer", [&] { setting<QRadioButton>("Option_rjdz")->click(); }},
  };
  const LongAction load("test library");
  for (const auto& [name, command] : commands) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    messages.yes_no_answers = {true};
    command();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{LongAction::busy_message()});
    EXPECT_EQ(moves(), game);
    EXPECT_EQ(main_window_state().game_stopped, 0);
    EXPECT_EQ(main_window_state().computer_opponent_on, 0);
  }
}

// A handicap whose new game is refused places no stones on the game under way.
TEST_F(GameCommandsTest, HandicapKeepsTheGameWhenItsNewGameIsRefused) {
  open();
  click_all({{10, 10}, {10, 12}});
  main_window_state().computer_opponent_on = 1;
  engine_state().engine_busy = -1;
  Form_SET_game& settings = settings_window();
  messages.yes_no_answers = {true};
  settings.Combo_rangzi_Click(0);  // "2"
  EXPECT_EQ(messages.last_text(), computer_thinking_message());
  EXPECT_EQ(moves(), (std::vector<PointXY>{{10, 10}, {10, 12}}));
  EXPECT_EQ(main_window_state().game_stopped, 0);
}

TEST_F(GameCommandsTest, SettingsWindowInEnglishKeepsItsCaptions) {
  open(true);
  settings_window();
  EXPECT_EQ(window->game_settings()->windowTitle().toStdString(), "Set(GAME)");
  EXPECT_EQ(setting<QRadioButton>("Option_bjsk")->text().toStdString(), "Comuter");
  EXPECT_EQ(setting<QLabel>("Label_HBXZ")->text().toStdString(), "Balck");
  EXPECT_EQ(setting<QGroupBox>("Frame_rangzi")->title().toStdString(), "Komi     Handicap");
  EXPECT_EQ(control<QAction>("MENU_DUIZHAN_ORVENDEL")->text().toStdString(),
            "Play with Orvendel(Orvendel_GO)");
}

}  // namespace
}  // namespace orv
