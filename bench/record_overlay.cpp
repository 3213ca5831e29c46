// The record overlay after a move late in a game: a 300-move game that follows a record
// line, each node with three continuations and labels, walked, lettered, labelled and
// numbered on a recording surface (goal: well inside one frame, 16 ms).

#include <benchmark/benchmark.h>

#include <random>

#include "board/board_state.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "board/slots.h"
#include "game/main_game.h"
#include "game/main_window_state.h"
#include "records/record_tree.h"
#include "study/study_browser.h"
#include "tests/support/plain_game_window.h"
#include "tests/support/random_moves.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

constexpr int kGameMoves = 300;

class BenchStudyWindow final : public StudyWindowPort {
 public:
  void set_button_caption(ToolButton, const std::string&) override {}
  void set_button_enabled(ToolButton, bool) override {}
  void set_button_back(ToolButton, ButtonBack) override {}
  void set_button_tooltip(ToolButton, const std::string&) override {}
  void set_grid_text(int, const std::string&) override {}
  std::string grid_text(int) const override { return {}; }
  void set_title_text(const std::string&) override {}
  std::string comment_text() const override { return comment; }
  void set_comment_text(const std::string& text) override { comment = text; }
  void set_Timer_ztm_interval(int) override {}
  std::string comment;
};

// A random game on the main slot, and the record line that follows it: every node of the
// line carries two more continuations beside the game's move, three labels and a comment.
void build_game_and_record() {
  BoardState& b = board_state();
  b.slot_in_use.fill(0);
  b.main_slot = allocate_board_slot();
  clear_board_slot(b.main_slot);
  board_view_state().board_cell_twips = 600;
  main_window_state() = MainWindowState{};
  main_window_state().display_mode = 1;
  std::mt19937 rng(7);
  for (int i = 0; i < kGameMoves; ++i) {
    const std::int16_t colour = test::side_to_move(b.slot_move_count[b.main_slot]);
    const PointXY p = test::random_legal_point(b.main_slot, colour, rng, 0.01);
    play_move_full(b.main_slot, p.x, p.y, colour);
  }

  empty_record_tree();
  RecordTreeState& t = record_tree_state();
  t.record_tree[0].FF = kRecordRootParent;
  t.record_tree[-1].FF = 0;
  t.problem_count = 1;
  t.problem_roots[1] = -1;
  t.current_problem = 1;
  std::int16_t parent = -1;
  const auto add = [&](std::int16_t under, PointXY m) {
    const std::int16_t n = alloc_tree_node();
    t.record_tree[n].FF = under;
    t.record_tree[n].ZX = m.x;
    t.record_tree[n].ZY = m.y;
    append_child(under, n);
    return n;
  };
  for (int i = 1; i <= kGameMoves; ++i) {
    const PointXY m = b.slot_moves[b.main_slot][i];
    const auto beside = [&](int dx) {
      return PointXY{static_cast<std::int16_t>((m.x + dx) % 19 + 1), static_cast<std::int16_t>(m.y == 0 ? 1 : m.y)};
    };
    const std::int16_t next = add(parent, m);
    add(parent, beside(3));
    add(parent, beside(7));
    parent = next;
    t.record_tree[parent].ZF = "0303A:1616B:1010三:";
    t.record_tree[parent].SM = "第" + std::to_string(i) + "手";
    t.record_tree[parent].SMEN = "Move " + std::to_string(i);
  }
}

void BM_RecordOverlayAtMove300(benchmark::State& state) {
  build_game_and_record();
  test::PlainGameWindow window;
  MainGame game(window);
  BenchStudyWindow study_window;
  MainStudyBrowser browser(game, study_window);
  const std::int16_t slot = board_state().main_slot;
  const PointXY last = board_state().slot_moves[slot][kGameMoves];
  for (auto _ : state) {
    browser.show_record_browse_node(slot, last.x, last.y, kWhite);
    benchmark::DoNotOptimize(window.surface.operations().size());
  }
  state.counters["draw_ops"] = static_cast<double>(window.surface.operations().size());
  state.counters["node"] = main_window_state().current_library_node;
}
BENCHMARK(BM_RecordOverlayAtMove300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
