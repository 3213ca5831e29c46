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
#include "records/collection_lists.h"
#include "records/record_tree.h"
#include "study/course_entries.h"
#include "study/study_browser.h"
#include "study/study_state.h"
#include "study/study_window.h"
#include "study/tool_refresh.h"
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
  std::string grid_text(int row) const override {
    const auto found = grid.find(row);
    return found == grid.end() ? std::string() : found->second;
  }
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

// The main window as the study entries and the list grid drive it: every call recorded in
// order; the new game goes to the game, the tool refresh and a collection's names to the
// recording window.
class RecordingEntryWindow final : public StudyEntryWindow {
 public:
  RecordingEntryWindow(MainGame& game, RecordingStudyWindow& window) : game_(game), window_(window) {}
  void show_tooL_tool() override {
    calls.push_back("show_tooL_tool");
    orv::show_tooL_tool(window_, main_window_state().display_mode, interface_language(),
                        record_tree_state().current_problem, collection_lists().collection_count);
  }
  void Command_new_Click() override {
    calls.push_back("Command_new_Click");
    game_.Command_new_Click();
  }
  bool OPEN_qipu_orf3(const std::string& path) override {
    calls.push_back("OPEN_qipu_orf3");
    StudyGridColumn grid(window_);
    return orv::OPEN_qipu_orf3(path, grid, interface_language());
  }
  void show_list_panes() override { calls.push_back("show_list_panes"); }
  void show_local_course_list() override { calls.push_back("show_local_course_list"); }
  void open_net_course(std::int16_t course) override {
    calls.push_back("open_net_course " + std::to_string(course));
  }
  std::int16_t net_lesson_count() const override { return net_lessons; }
  void XX_show_OUT_xuerumen(std::int16_t lesson) override {
    calls.push_back("XX_show_OUT_xuerumen " + std::to_string(lesson));
  }
  void XX_show_OUT_xueweiqi(std::int16_t lesson) override {
    calls.push_back("XX_show_OUT_xueweiqi " + std::to_string(lesson));
  }
  void show_symmetry_viewer() override { calls.push_back("show_symmetry_viewer"); }
  void set_Timer_ztm_interval(int interval_ms) override { window_.set_Timer_ztm_interval(interval_ms); }

  std::vector<std::string> calls;
  std::int16_t net_lessons = 0;

 private:
  MainGame& game_;
  RecordingStudyWindow& window_;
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
    entries.calls.clear();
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
  RecordingEntryWindow entries{game, study_window};
};

}  // namespace orv::test
