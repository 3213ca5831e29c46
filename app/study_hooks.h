#pragma once
// What the main game asks of the study browser: the overlay of the current display mode
// after every move (the reached record or library node drawn on the board), and the
// course lists that start-up loads. Each hook is empty until the study browser wires it
// in default_study_hooks(); an empty hook does nothing.

#include <cstdint>
#include <functional>

namespace orv {

using OverlayHook = std::function<void(std::int16_t slot, std::int16_t x, std::int16_t y,
                                       std::int16_t colour)>;

struct StudyHooks {
  OverlayHook show_record_browse_node;      // display modes 1, 2, 6, 7
  OverlayHook show_opening_browse_node;     // display mode 3
  OverlayHook show_joseki_browse_node;      // display mode 4
  OverlayHook show_half_game_browse_node;   // display mode 5
  std::function<void()> show_problem_start; // a record's current problem
  // True while a record is loaded in the record tree (record_top_node is not 0).
  std::function<bool()> record_loaded;
  // Start-up: the net course menu, then the local course list (which starts a new game).
  std::function<void()> load_net_jiaocheng;
  std::function<void()> show_local_course_list;
};

StudyHooks default_study_hooks();
StudyHooks& study_hooks();
void reset_study_hooks();

// The overlay of display mode `mode` (none in mode 0) on the move just drawn.
void show_mode_overlay(std::int16_t mode, std::int16_t slot, std::int16_t x, std::int16_t y,
                       std::int16_t colour);

}  // namespace orv
