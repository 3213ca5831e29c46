/*
 * One BoardClipboard, built on first call to board_clipboard(), holds a single position for the
 * whole run. copy_board_to_clipboard fills it from a slot's tables, and paste_board_from_clipboard
 * writes the same fields back into a slot. Both return at once unless board_window_loaded is -1.
 */
#include "board/board_clipboard.h"

namespace orv {

BoardClipboard::BoardClipboard() {
  // Indices 0 and 20 on both axes form the ring around points 1..19; each corner is written by two
  // of the four assignments.
  for (long i = 0; i <= 20; ++i) {
    clip_cells[i][0].colour = kBorder;
    clip_cells[i][20].colour = kBorder;
    clip_cells[0][i].colour = kBorder;
    clip_cells[20][i].colour = kBorder;
  }
}

BoardClipboard& board_clipboard() {
  static BoardClipboard clipboard;
  return clipboard;
}

void copy_board_to_clipboard(std::int16_t slot) {
  BoardClipboard& clip = board_clipboard();
  if (clip.board_window_loaded != -1) return;
  BoardState& st = board_state();
  // Every table of the slot is reached before the clipboard changes, so a bad slot
  // number ends the call with the clipboard intact.
  const std::int16_t count = st.slot_move_count[slot];
  const auto& moves = st.slot_moves[slot];
  const auto& cells = st.board_cells[slot];
  const auto& strings = st.slot_strings[slot];
  const auto& stones = st.slot_stone_nodes[slot];

  clip.clip_computer_colour = st.slot_computer_colour[slot];
  clip.clip_move_count = count;
  // Only moves 1..count are written, so a copy of a 0-move slot changes no entry of clip_moves.
  for (std::int16_t m = 1; m <= count; ++m) clip.clip_moves[m] = moves[m];
  // Whole-table assignment carries each table's free set and kept counts along, so the clipboard's
  // tables need no refresh.
  clip.clip_cells = cells;
  clip.clip_strings = strings;
  clip.clip_stone_nodes = stones;
  clip.clip_ko_point = st.slot_ko_point[slot];
}

void paste_board_from_clipboard(std::int16_t slot) {
  const BoardClipboard& clip = board_clipboard();
  if (clip.board_window_loaded != -1) return;
  BoardState& st = board_state();
  std::int16_t& computer_colour = st.slot_computer_colour[slot];
  std::int16_t& count = st.slot_move_count[slot];
  auto& moves = st.slot_moves[slot];
  auto& cells = st.board_cells[slot];
  auto& strings = st.slot_strings[slot];
  auto& stones = st.slot_stone_nodes[slot];
  PointXY& ko = st.slot_ko_point[slot];

  computer_colour = clip.clip_computer_colour;
  count = clip.clip_move_count;
  // The loop is bounded by the clipboard's own count; with 0 it runs no step, and the slot's
  // earlier moves stay in place.
  for (std::int16_t m = 1; m <= clip.clip_move_count; ++m) moves[m] = clip.clip_moves[m];
  // As in the copy, whole tables bring their free sets and StringCounts with them, so nothing is
  // rebuilt after the paste.
  cells = clip.clip_cells;
  strings = clip.clip_strings;
  stones = clip.clip_stone_nodes;
  ko = clip.clip_ko_point;
}

}  // namespace orv
