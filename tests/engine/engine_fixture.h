#pragma once
// A fresh computer player for each test: engine state back to its start values, no
// runtime library loaded, an empty main board in slot 0, every library source off, the
// program's own matchers as the move sources, no last human move, and the service doubles
// (trace pane, pinned random source) installed.

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "engine/candidate_tables.h"
#include "engine/computer_move.h"
#include "engine/runtime_library.h"
#include "tests/support/board_diagram.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

class EngineTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine_state() = EngineState{};
    joseki_runtime_ref().clear();
    half_game_runtime_ref().clear();
    board_state().main_slot = 0;
    set_up_slot(0, {});
    all_sources_off();
  }

  // The turn the cascade is asked for: Chinese rules, the test's last human move.
  ComputerTurn turn(std::int16_t colour) const { return ComputerTurn{colour, 0, last_human_move}; }

  MoveSources sources = program_move_sources();
  PointXY last_human_move{};  // the human move the matchers answer; (0,0) none

  static void all_sources_off() {
    EngineState& e = engine_state();
    e.use_half_game_library = 0;
    e.use_corner_joseki = 0;
    e.use_side_patterns = 0;
    e.use_centre_patterns = 0;
    joseki_runtime().joseki_runtime_loaded = 0;
    half_game_runtime().half_game_runtime_loaded = 0;
  }

  // The main board (slot 0) set up from a diagram; one move per stone.
  static void set_up(const Diagram& rows) { set_up_slot(0, rows); }

  // Empties a point as a capture would, without the capturing stones (the corner and side
  // sources read only the colours of the points).
  static void as_if_captured(std::int16_t x, std::int16_t y) { board_state().board_cells[0][x][y].colour = kEmpty; }

  // Marks the point illegal on the main slot's map.
  static void forbid(std::int16_t x, std::int16_t y) { engine_state().illegal_points[0][x][y] = 1; }

  void pin(std::vector<double> values) {
    random.values = std::move(values);
    random.position = 0;
  }

  static PointXY candidate(long i) { return engine_state().candidate_points[i]; }
  static std::int16_t count() { return engine_state().candidate_count; }
};

// A whole-board diagram with the given marks ('X', 'O', digits) on an empty board, for
// tables of cases that differ by a stone or two.
inline Diagram board_with(const std::vector<std::pair<PointXY, char>>& marks) {
  Diagram rows(19, std::string(19, '.'));
  for (const auto& [p, mark] : marks) rows[static_cast<std::size_t>(p.y - 1)][static_cast<std::size_t>(p.x - 1)] = mark;
  return rows;
}

inline std::string describe(PointXY p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

}  // namespace orv::test
