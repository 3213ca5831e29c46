#pragma once
// Points in the content sources' own notation: two letters "aa".."ss" (column, then row,
// from the top-left corner), "tt" a pass, and a rectangle "aa:cb" for every point it covers.

#include <string>
#include <vector>

#include "board/board_state.h"
#include "tools/content/sgf_source.h"

namespace orv::content {

// Throws std::runtime_error for text that is not a point of the board.
PointXY source_point(const std::string& text);

// The points of a point-list property, its rectangles spread out, in the order written.
std::vector<PointXY> source_points(const SourceNode& node, const std::string& key);

// The moves of a move-list property, a pass as (0, 0).
std::vector<PointXY> source_moves(const SourceNode& node, const std::string& key);

std::string point_letters(PointXY p);

}  // namespace orv::content
