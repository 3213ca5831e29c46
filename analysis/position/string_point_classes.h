#pragma once
// The point classes of one string of a search position, each split by distance from the
// string into levels 1..4:
// - neighbour points: reached from the string in steps between 4-neighbours that never
//   enter one of its own stones, whatever they hold;
// - liberty points: empty points reached over empty points only;
// - enemy surround points: the enemy stones among the neighbour points of each level;
// - friend points (levels 2..4): the stones of the string's colour (other strings) among
//   the neighbour points of each level.
// One set of lists serves the whole program; a classification overwrites entries 1..count
// of each list it computes and leaves older entries beyond the counts. Every list holds 361
// points, as many as a level can ever reach, so any position classifies.

#include <cstdint>
#include <span>

#include "board/board_state.h"
#include "common/bounded_array.h"

namespace orv {

using PointClassList = BoundedArray<PointXY, 1, 361>;

struct StringPointClasses {
  PointClassList neighbour_points_1, neighbour_points_2, neighbour_points_3, neighbour_points_4;
  PointClassList liberty_points_1, liberty_points_2, liberty_points_3, liberty_points_4;
  PointClassList surround_points_1, surround_points_2, surround_points_3, surround_points_4;
  PointClassList friend_points_2, friend_points_3, friend_points_4;
  // Neighbour levels 1..4, liberty levels 1..4, surround levels 1..4, friend levels 2..4.
  BoundedArray<std::int16_t, 1, 15> point_class_counts;

  // The lists by level (friend levels 2..4); another level throws out_of_range.
  PointClassList& neighbour_points(long level);
  PointClassList& liberty_points(long level);
  PointClassList& surround_points(long level);
  PointClassList& friend_points(long level);

  // The counts by class and level.
  std::int16_t& neighbour_count(long level);
  std::int16_t& liberty_count(long level);
  std::int16_t& surround_count(long level);
  std::int16_t& friend_count(long level);

  // Entries 1..count of a level.
  std::span<const PointXY> neighbours(long level);
  std::span<const PointXY> liberties(long level);
  std::span<const PointXY> surrounds(long level);
  std::span<const PointXY> friends(long level);
};

StringPointClasses& string_point_classes();

// Sets the fifteen counts to 0, then runs the four finders below in this order with the
// same arguments. position -2..5000, string 1..kMaxStrings; levels above 4 act as 4, below
// 1 compute nothing. A free string record (stone count below 1) leaves every count 0 and
// the lists as they were. Reads the position and changes nothing in it.
void classify_string_points(std::int16_t position, std::int16_t string, std::int16_t levels);

// The finders after the first read the neighbour lists of the same classification, so
// they are meant to run only inside classify_string_points.
void find_neighbour_points(std::int16_t position, std::int16_t string, std::int16_t levels);
void find_liberty_points(std::int16_t position, std::int16_t string, std::int16_t levels);
void find_enemy_surround_points(std::int16_t position, std::int16_t string, std::int16_t levels);
void find_friend_points(std::int16_t position, std::int16_t string, std::int16_t levels);

}  // namespace orv
