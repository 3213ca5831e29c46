#pragma once
// The fixture of the main window tests: a fresh main window over the test doubles, mouse
// clicks on its board, and a recording status window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTextEdit>
#include <memory>

#include "board/board_view.h"
#include "game/main_game.h"
#include "game/status_pane.h"
#include "app/windows/form_aaa.h"
#include "board/board_state.h"
#include "board/windows/drawing_surface_widget.h"
#include "game/main_window_state.h"
#include "engine/candidate_tables.h"
#include "engine/runtime_library.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

// The status fields of the game settings window, as the game writes them.
class RecordingStatusPane final : public StatusPane {
 public:
  void set_Label_ZX(const std::string& t) override { Label_ZX = t; }
  void set_Label_zy(const std::string& t) override { Label_zy = t; }
  void set_Text_dqdjs(const std::string& t) override { Text_dqdjs = t; }
  void set_Label_HBXZ(const std::string& t) override { Label_HBXZ = t; }
  void set_Text_hftz(const std::string& t) override { Text_hftz = t; }
  void set_Text_bftz(const std::string& t) override { Text_bftz = t; }
  void set_Text_yshf(const std::string& t) override { Text_yshf = t; }
  void set_Text_ysbf(const std::string& t) override { Text_ysbf = t; }
  void select_Option_bjsk() override { thinking = true, waiting = false; }
  void select_Option_dfsk() override { waiting = true, thinking = false; }
  bool Option_dfsk_selected() const override { return waiting; }

  std::string Label_ZX, Label_zy, Text_dqdjs, Label_HBXZ, Text_hftz, Text_bftz, Text_yshf,
      Text_ysbf;
  bool thinking = false;
  bool waiting = false;
};

class MainWindowTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    board_state().slot_in_use.fill(0);
    board_state().slot_computer_colour.fill(0);
    main_window_state() = MainWindowState{};
    engine_state() = EngineState{};
    game_window_state() = GameWindowState{};
    half_game_runtime().half_game_runtime_loaded = 0;
    joseki_runtime().joseki_runtime_loaded = 0;
    set_status_pane(nullptr);
  }
  void TearDown() override {
    window.reset();
    set_status_pane(nullptr);
    ServicesTest::TearDown();
  }

  Form_AAA& open(bool english = true) {
    window = std::make_unique<Form_AAA>(english);
    messages.shown.clear();  // the start-up's "data not exist": no course index here
    // No runtime library is loaded here (the temporary program folder holds none); the
    // test of the game preparation's loading puts the real preparation back.
    window->game().use_library_preparation([] {});
    return *window;
  }

  template <typename T>
  T* control(const char* name) const {
    T* found = window->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // A left (or right) mouse press on the board at point (x, y), through the real widget.
  void click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    DrawingSurfaceWidget* board = window->board_widget();
    const double cell = board_view_state().board_cell_twips;
    const QPointF at(x * cell / board->twips_per_pixel(), y * cell / board->twips_per_pixel());
    QMouseEvent press(QEvent::MouseButtonPress, at, board->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(board, &press);
  }

  std::int16_t main_slot() const { return board_state().main_slot; }
  std::int16_t move_count() const { return board_state().slot_move_count[main_slot()]; }
  PointXY move(long i) const { return board_state().slot_moves[main_slot()][i]; }
  std::int16_t colour_at(int x, int y) const {
    return board_state().board_cells[main_slot()][x][y].colour;
  }
  std::string debug_text() const {
    return control<QTextEdit>("Text_debug")->toPlainText().toStdString();
  }

  // A game against the computer, which plays `computer_colour`, started by the new-game
  // command.
  void start_computer_game(std::int16_t computer_colour) {
    main_window_state().computer_opponent_on = 1;
    board_state().slot_computer_colour[main_slot()] = computer_colour;
    window->Command_new_Click();
  }

  std::unique_ptr<Form_AAA> window;
};

}  // namespace orv::test
