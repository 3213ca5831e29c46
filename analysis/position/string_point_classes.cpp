/*
 * Fills the shared point-class lists of one string on a search position: its surrounding rings,
 * the empty points reached through empty points, and the enemy and own-colour stones on those
 * rings. classify_string_points zeroes every count, then runs the finders in the order they need.
 * The liberty finder starts from neighbour level 1, and the enemy and friend finders filter the
 * neighbour lists, so find_neighbour_points must run first for the same position and string. Lists
 * are filled from index 1, their counts kept side by side in point_class_counts, and levels above
 * 4 are cut to 4.
 */
#include "analysis/position/string_point_classes.h"

#include <algorithm>
#include <array>

#include "analysis/position/ring_search.h"

namespace orv {
namespace {

// Callers reject levels below 1 first, so the result is 1..4; a request for 6 levels yields 4.
int clamp_levels(std::int16_t levels) { return std::min<int>(levels, 4); }

// A record with no stones is free, and every finder then returns without touching the lists.
bool free_record(std::int16_t position, std::int16_t string) {
  return board_state().node_strings[position][string].stone_count < 1;
}

// The member pointers choose which class is filled, so one copy loop serves both neighbour and
// liberty points. Levels above `levels` keep whatever counts they already had.
void copy_rings(const position::RingLists& rings, int levels,
                PointClassList& (StringPointClasses::*list_of)(long),
                std::int16_t& (StringPointClasses::*count_of)(long)) {
  StringPointClasses& pc = string_point_classes();
  for (long k = 1; k <= levels; ++k) {
    PointClassList& list = (pc.*list_of)(k);
    std::int16_t n = 0;
    // Pre-increment stores the first point at index 1; a ring of 3 points ends with n = 3.
    for (const PointXY p : rings.ring(k)) list[++n] = p;
    (pc.*count_of)(k) = n;
  }
}

// Picks the points of colour `wanted` from the neighbour list of each level first..levels.
void pick_stones(std::int16_t position, long first, int levels, std::int16_t wanted,
                 PointClassList& (StringPointClasses::*list_of)(long),
                 std::int16_t& (StringPointClasses::*count_of)(long)) {
  StringPointClasses& pc = string_point_classes();
  const BoardGrid& cells = board_state().node_cells[position];
  // Reads the neighbour lists of the same levels, so the result is only meaningful right after
  // find_neighbour_points has filled them for this position and string.
  for (long k = first; k <= levels; ++k) {
    PointClassList& list = (pc.*list_of)(k);
    std::int16_t n = 0;
    for (const PointXY p : pc.neighbours(k))
      if (cells[p.x][p.y].colour == wanted) list[++n] = p;
    (pc.*count_of)(k) = n;
  }
}

// The list of a level out of the lists of levels 1..4 (nullptr where a level has none).
PointClassList& list_of_level(long level, long first, const std::array<PointClassList*, 4>& lists) {
  // friend_points passes first = 2, so level 1 throws here before the nullptr in its table is
  // reached.
  if (level < first || level > 4) throw_index_error(level, first, 4);
  return *lists[static_cast<std::size_t>(level - 1)];
}

// Where the counts of a class stand in point_class_counts.
std::int16_t& count_of_level(StringPointClasses& pc, long level, long first, long offset) {
  if (level < first || level > 4) throw_index_error(level, first, 4);
  // One array holds all counts by offset: neighbour levels 1..4 at 1..4, liberty at 5..8, surround
  // at 9..12, friend levels 2..4 at 13..15. For example, friend_count(3) reads entry 14.
  return pc.point_class_counts[offset + level];
}

}  // namespace

PointClassList& StringPointClasses::neighbour_points(long level) {
  return list_of_level(level, 1,
                       {&neighbour_points_1, &neighbour_points_2, &neighbour_points_3, &neighbour_points_4});
}
PointClassList& StringPointClasses::liberty_points(long level) {
  return list_of_level(level, 1, {&liberty_points_1, &liberty_points_2, &liberty_points_3, &liberty_points_4});
}
PointClassList& StringPointClasses::surround_points(long level) {
  return list_of_level(level, 1,
                       {&surround_points_1, &surround_points_2, &surround_points_3, &surround_points_4});
}
PointClassList& StringPointClasses::friend_points(long level) {
  return list_of_level(level, 2, {nullptr, &friend_points_2, &friend_points_3, &friend_points_4});
}

std::int16_t& StringPointClasses::neighbour_count(long level) { return count_of_level(*this, level, 1, 0); }
std::int16_t& StringPointClasses::liberty_count(long level) { return count_of_level(*this, level, 1, 4); }
std::int16_t& StringPointClasses::surround_count(long level) { return count_of_level(*this, level, 1, 8); }
std::int16_t& StringPointClasses::friend_count(long level) { return count_of_level(*this, level, 2, 11); }

std::span<const PointXY> StringPointClasses::neighbours(long level) {
  // The span covers only the first count entries, so points left beyond them by earlier calls stay
  // out of view.
  return {neighbour_points(level).begin(), static_cast<std::size_t>(neighbour_count(level))};
}
std::span<const PointXY> StringPointClasses::liberties(long level) {
  return {liberty_points(level).begin(), static_cast<std::size_t>(liberty_count(level))};
}
std::span<const PointXY> StringPointClasses::surrounds(long level) {
  return {surround_points(level).begin(), static_cast<std::size_t>(surround_count(level))};
}
std::span<const PointXY> StringPointClasses::friends(long level) {
  return {friend_points(level).begin(), static_cast<std::size_t>(friend_count(level))};
}

StringPointClasses& string_point_classes() {
  static StringPointClasses classes;
  return classes;
}

void classify_string_points(std::int16_t position, std::int16_t string, std::int16_t levels) {
  // Zeroing first makes any level a finder skips (free record, levels below 1, friend level 1)
  // read as empty, not as the previous string's points.
  string_point_classes().point_class_counts.fill(0);
  find_neighbour_points(position, string, levels);
  find_liberty_points(position, string, levels);
  find_enemy_surround_points(position, string, levels);
  find_friend_points(position, string, levels);
}

void find_neighbour_points(std::int16_t position, std::int16_t string, std::int16_t levels) {
  if (free_record(position, string) || levels < 1) return;
  // Kept static, so the ring lists are not placed on the stack on each call;
  // find_surrounding_rings resets the counts itself.
  static position::RingLists rings;
  position::find_surrounding_rings(position::node_view(position), string, clamp_levels(levels),
                                   rings);
  copy_rings(rings, clamp_levels(levels), &StringPointClasses::neighbour_points,
             &StringPointClasses::neighbour_count);
}

void find_liberty_points(std::int16_t position, std::int16_t string, std::int16_t levels) {
  if (free_record(position, string) || levels < 1) return;
  static position::RingLists rings;
  // Starts from the neighbour list of level 1 as it stands now, so it must follow
  // find_neighbour_points for the same position and string.
  position::find_liberty_rings(position::node_view(position), string_point_classes().neighbours(1),
                               clamp_levels(levels), rings);
  copy_rings(rings, clamp_levels(levels), &StringPointClasses::liberty_points,
             &StringPointClasses::liberty_count);
}

void find_enemy_surround_points(std::int16_t position, std::int16_t string, std::int16_t levels) {
  if (free_record(position, string) || levels < 1) return;
  // The two colours are opposite in sign, so negating the string's colour gives the enemy colour.
  const auto enemy = static_cast<std::int16_t>(-board_state().node_strings[position][string].colour);
  pick_stones(position, 1, clamp_levels(levels), enemy, &StringPointClasses::surround_points,
              &StringPointClasses::surround_count);
}

void find_friend_points(std::int16_t position, std::int16_t string, std::int16_t levels) {
  if (free_record(position, string) || levels < 1) return;
  const std::int16_t own = board_state().node_strings[position][string].colour;
  // Starts at level 2 because surrounding ring 1 admits only empty and enemy points, so it never
  // holds a stone of the string's colour.
  pick_stones(position, 2, clamp_levels(levels), own, &StringPointClasses::friend_points,
              &StringPointClasses::friend_count);
}

}  // namespace orv
