#pragma once
// The fixture of the study browser's model tests: the main game on a plain drawing
// surface, a recording main window for the tool buttons and the comment pane, and a small
// builder of record trees.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/slots.h"
#include "common/interface_language.h"
#include "common/user_settings.h"
#include "game/main_game.h"
#include "game/main_window_state.h"
#include "records/record_tree.h"
#include "study/study_browser.h"
#include "study/study_state.h"
#include "study/study_window.h"
#include "tests/support/plain_game_window.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

struct ButtonLook {
  std::string caption;
  bool enabled = true;
  ButtonBack back = ButtonBack::pass_normal;
  std::string tooltip;
  friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

class RecordingStudyWindow final : public StudyWindowPort {
 public:
  void set_button_caption(ToolButton b, const std::string& c) override { buttons[b].caption = c; }
  void set_button_enabled(ToolButton b, bool e) override { buttons[b].enabled = e; }
  void set_button_back(ToolButton b, ButtonBack back) override {
    buttons[b].back = back;
    if (b == ToolButton::Command_pass) pass_backs.push_back(back);
  }
  void set_button_tooltip(ToolButton b, const std::string& t) override { buttons[b].tooltip = t; }
  void set_grid_text(int row, const std::string& text) override { grid[row] = text; }
  void set_title_text(const std::string& text) override { title = text; }
  std::string comment_text() const override { return comment; }
  void set_comment_text(const std::string& text) override { comment = text; }
  void set_Timer_ztm_interval(int interval_ms) override { timer_intervals.push_back(interval_ms); }

  std::map<ToolButton, ButtonLook> buttons;
  std::vector<ButtonBack> pass_backs;  // every back colour the Pass button was given
  std::map<int, std::string> grid;
  std::string title;
  std::string comment;
  std::vector<int> timer_intervals;  // every interval Timer_ztm was given, in order
};

// A text written on the board, with the point it was written on.
struct BoardText {
  int x = 0;
  int y = 0;
  std::string text;
  Rgb colour = 0;
  friend bool operator==(const BoardText&, const BoardText&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const BoardText& t) {
  return out << "(" << t.x << "," << t.y << ") \"" << t.text << "\" #" << std::hex << t.colour
             << std::dec;
}

class StudyTest : public ServicesTest {
 protected:
  static constexpr std::int32_t kCell = 600;

  void SetUp() override {
    ServicesTest::SetUp();
    reset_study();
    game.connect_study(&browser);
  }

  // A fresh main board in the record display mode, with an empty record tree.
  void reset_study() {
    board_state().slot_in_use.fill(0);
    board_state().slot_computer_colour.fill(0);
    board_state().main_slot = allocate_board_slot();
    clear_board_slot(board_state().main_slot);
    board_view_state().board_cell_twips = kCell;
    board_view_state().board_size_twips = kCell * 19;
    main_window_state() = MainWindowState{};
    main_window_state().display_mode = 1;
    game_window_state() = GameWindowState{};
    study_state() = StudyState{};
    user_settings() = UserSettings{};
    set_interface_language(0);
    empty_record_tree();
    record_tree_state().current_problem = 1;
    study_window = RecordingStudyWindow{};
  }

  // Problem 1 under node -1, with `setup` moves (BZ) and the problem text.
  void start_problem(std::int16_t setup = 0, const std::string& text = {}) {
    RecordTreeState& t = record_tree_state();
    RecordNode& root = t.record_tree[-1];
    root.FF = 0;
    root.BZ = setup;
    root.SM = text;
    t.problem_count = 1;
    t.problem_roots[1] = -1;
  }

  // A new node with move (x, y) under `parent`.
  std::int16_t add(std::int16_t parent, std::int16_t x, std::int16_t y) {
    const std::int16_t n = alloc_tree_node();
    RecordNode& node = record_tree_state().record_tree[n];
    node.FF = parent;
    node.ZX = x;
    node.ZY = y;
    append_child(parent, n);
    return n;
  }
  RecordNode& node(std::int16_t n) { return record_tree_state().record_tree[n]; }

  // A board click on point (x, y) through the game's own click handler.
  void click(int x, int y) { game.Form_MouseDown(1, x * kCell, y * kCell); }
  void new_game() { game.Command_new_Click(); }
  std::int16_t main_slot() const { return board_state().main_slot; }
  std::int16_t move_count() const { return board_state().slot_move_count[main_slot()]; }

  // The texts on the board since its last redraw, in drawing order, each with the point
  // it was written on (draw_point_label's offsets are below half a cell).
  std::vector<BoardText> board_texts() const {
    std::vector<BoardText> out;
    for (const DrawOp& op : window.surface.operations()) {
      if (op.kind != DrawOp::Kind::text) continue;
      const int x = static_cast<int>(std::lround(op.x1 / double(kCell) + 0.2));
      const int y = static_cast<int>(std::lround(op.y1 / double(kCell) + 0.15));
      // The coordinates around the board are not the overlay's.
      if (x < 1 || x > 19 || y < 1 || y > 19) continue;
      out.push_back({x, y, op.text, op.colour});
    }
    return out;
  }
  std::vector<BoardText> texts_at(int x, int y) const {
    std::vector<BoardText> out;
    for (const BoardText& t : board_texts())
      if (t.x == x && t.y == y) out.push_back(t);
    return out;
  }
  // The filled discs of radius 0.3 cell on a point, in drawing order.
  std::vector<Rgb> discs_at(int x, int y) const {
    std::vector<Rgb> out;
    for (const DrawOp& op : window.surface.operations())
      if (op.kind == DrawOp::Kind::circle && op.filled && op.x1 == x * kCell &&
          op.y1 == y * kCell && op.radius == kCell * 3 / 10)
        out.push_back(op.fill);
    return out;
  }

  PlainGameWindow window;
  MainGame game{window};
  RecordingStudyWindow study_window;
  MainStudyBrowser browser{game, study_window};
};

}  // namespace orv::test
