#pragma once
// A fresh computer player for each test: engine state, move sources and timer control
// back to their start values, no runtime library loaded, an empty main board in slot 0,
// every library source off, and the service doubles (trace pane, pinned random source)
// installed.

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "common/main_window_state.h"
#include "engine/candidate_tables.h"
#include "engine/computer_move.h"
#include "engine/move_sources.h"
#include "engine/runtime_library.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

class EngineTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine_state() = EngineState{};
    joseki_runtime_ref().clear();
    half_game_runtime_ref().clear();
    reset_move_sources();
    set_computer_timer_control(nullptr);
    main_window_state() = MainWindowState{};
    BoardState& b = board_state();
    b.main_slot = 0;
    b.board_cells[0] = BoardGrid{};
    b.slot_move_count[0] = 0;
    all_sources_off();
  }
  void TearDown() override {
    reset_move_sources();
    set_computer_timer_control(nullptr);
    ServicesTest::TearDown();
  }

  static void all_sources_off() {
    EngineState& e = engine_state();
    e.use_half_game_library = 0;
    e.use_corner_joseki = 0;
    e.use_side_patterns = 0;
    e.use_centre_patterns = 0;
  }

  // Puts a stone straight into the main board's cells (the engine reads colours only).
  static void put(std::int16_t x, std::int16_t y, std::int16_t colour) {
    board_state().board_cells[0][x][y].colour = colour;
  }
  static void set_move_count(std::int16_t n) { board_state().slot_move_count[0] = n; }

  // Marks the point illegal on the main slot's map.
  static void forbid(std::int16_t x, std::int16_t y) { engine_state().illegal_points[0][x][y] = 1; }

  void pin(std::vector<double> values) {
    random.values = std::move(values);
    random.position = 0;
  }

  static PointXY candidate(long i) { return engine_state().candidate_points[i]; }
  static std::int16_t count() { return engine_state().candidate_count; }
};

inline std::string describe(PointXY p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

}  // namespace orv::test
