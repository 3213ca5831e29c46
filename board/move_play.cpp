#include "board/move_play.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "board/board_state.h"
#include "board/play_engine.h"
#include "common/services.h"

namespace orv {
namespace {

// Copies the points from (1, 1) to (19, 19) of one [x][y] grid of colours to another.
// Sixteen bytes at a time where the processor has them: a block copy instruction costs more
// to start than this copy takes.
void copy_points(std::int16_t* to, const std::int16_t* from) {
  constexpr std::size_t kCount = 18 * 21 + 19;
#if defined(__SSE2__)
  std::size_t i = 0;
  for (; i + 8 <= kCount; i += 8)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
  // The last few, with an overlapping piece.
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + kCount - 8),
                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + kCount - 8)));
#else
  std::memcpy(to, from, kCount * sizeof(std::int16_t));
#endif
}

// Records and plays one move; `full` adds what only the main game's play does.
void play_on_slot(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour,
                  bool full) {
  BoardState& st = board_state();
  const std::int16_t count = st.slot_move_count[slot];
  if (count >= kMaxMoves)
    throw std::out_of_range(bilingual("The game has reached " + std::to_string(kMaxMoves) +
                                          " moves: no further move can be played.",
                                      "对局已达" + std::to_string(kMaxMoves) + "手，不能再落子。"));
  const auto b = play_engine::slot_tables(slot);
  const bool pass = x == 0 || y == 0;
  // The stone is placed before the move is recorded so that a refused placement changes
  // nothing; placing reads nothing the record writes.
  const std::int16_t string = pass ? 0 : play_engine::place_stone(b, x, y, colour);
  st.captured_by_last_play = 0;
  const std::int16_t number = static_cast<std::int16_t>(count + 1);
  st.slot_move_count[slot] = number;
  st.slot_moves[slot][number] = PointXY{x, y};
  if (pass) {
    if (full) store_position_history(slot, number);
    st.slot_ko_point[slot] = PointXY{};
    return;
  }
  play_engine::capture_around(b, x, y, colour, true);
  const std::int16_t liberties = play_engine::count_liberties(b, string);
  if (full && liberties == 0) play_engine::remove_and_recount(b, string);
  if (full) store_position_history(slot, number);
  st.slot_ko_point[slot] = play_engine::ko_point_after(b, string, liberties);
}

}  // namespace

void play_move(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour) {
  play_on_slot(slot, x, y, colour, false);
}

void play_move_full(std::int16_t slot, std::int16_t x, std::int16_t y, std::int16_t colour) {
  play_on_slot(slot, x, y, colour, true);
}

void remove_string(std::int16_t slot, std::int16_t string) {
  play_engine::remove_string(play_engine::slot_tables(slot), string);
}

std::int16_t count_liberties(std::int16_t slot, std::int16_t string) {
  return play_engine::count_liberties(play_engine::slot_tables(slot), string);
}

void store_position_history(std::int16_t slot, std::int16_t move_number) {
  BoardState& st = board_state();
  const long entry = (move_number & 7) == 0 ? 8 : (move_number & 7);
  ColourGrid& stored = st.slot_position_history[slot][entry];
  const BoardGrid& cells = st.board_cells[slot];
  const StringCounts& kept = st.slot_strings[slot].kept();
  if (kept.state == StringCounts::State::kept) {
    // The play engine keeps the colours on a grid of the history's own layout, with 0 on
    // the ring, which the history never holds anything but: one copy from (1, 1) to
    // (19, 19) rewrites the ring points between the rows with the 0 they hold.
#ifndef NDEBUG
    for (long x = 1; x <= 18; ++x)
      if (stored[x][20] != 0 || stored[x + 1][0] != 0)
        throw std::logic_error("position history holds a value on the ring");
#endif
    copy_points(&stored[1][1], &kept.colours[1 * 21 + 1]);
#ifndef NDEBUG
    for (long x = 1; x <= 19; ++x)
      for (long y = 1; y <= 19; ++y)
        if (stored[x][y] != cells[x][y].colour)
          throw std::logic_error("kept colours out of step with the board");
#endif
    return;
  }
  for (long x = 1; x <= 19; ++x) {
    std::int16_t* to = &stored[x][1];
    const BoardCell* from = &cells[x][1];
    for (int y = 0; y < 19; ++y) to[y] = from[y].colour;
  }
}

}  // namespace orv
