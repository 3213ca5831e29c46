/*
 * Keeps one StudyHooks that is built from default_study_hooks() on first use, and routes each
 * display mode's overlay to its hook. reset_study_hooks rebuilds the whole set from the same
 * defaults.
 */
#include "app/study_hooks.h"

namespace orv {

StudyHooks default_study_hooks() {
  // The study browser adds its overlays and course lists here as they land.
  return StudyHooks{};
}

StudyHooks& study_hooks() {
  static StudyHooks hooks = default_study_hooks();
  return hooks;
}

void reset_study_hooks() { study_hooks() = default_study_hooks(); }

void show_mode_overlay(std::int16_t mode, std::int16_t slot, std::int16_t x, std::int16_t y,
                       std::int16_t colour) {
  const StudyHooks& h = study_hooks();
  const OverlayHook* hook = nullptr;
  switch (mode) {
    case 1:
    case 2:
    case 6:
    case 7:
      hook = &h.show_record_browse_node;
      break;
    case 3:
      hook = &h.show_opening_browse_node;
      break;
    case 4:
      hook = &h.show_joseki_browse_node;
      break;
    case 5:
      hook = &h.show_half_game_browse_node;
      break;
    default:
      // Modes without an overlay, such as 0, negative numbers or 8 and above, return before any
      // hook is touched.
      return;
  }
  // An empty std::function is skipped, because calling it would throw std::bad_function_call.
  if (*hook) (*hook)(slot, x, y, colour);
}

}  // namespace orv
