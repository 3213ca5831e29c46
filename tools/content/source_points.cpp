/*
 * Turns the sources' two-letter points into board coordinates and back. A point-list or move-list
 * property's joined values are split apart, and each value is read as a point, a rectangle or the
 * pass; point_letters writes a coordinate in the same letters.
 */
#include "tools/content/source_points.h"

#include <algorithm>
#include <stdexcept>

namespace orv::content {
namespace {

// The values of a repeated property, which the source reader joins with line breaks.
std::vector<std::string> split_values(const std::string& all) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Splits at each CR LF and drops empty pieces, so a missing property, read as the empty
  // fallback, gives no values, and "aa\r\nbb" gives "aa" and "bb".
  while (start < all.size()) {
    std::size_t end = all.find("\r\n", start);
    if (end == std::string::npos) end = all.size();
    if (end > start) out.push_back(all.substr(start, end - start));
    start = end + 2;
  }
  return out;
}

}  // namespace

PointXY source_point(const std::string& text) {
  // Only a to s are accepted, columns and rows 1 to 19, so "tt" is refused here and "cb" gives (3,
  // 2).
  const auto on_board = [](char c) { return c >= 'a' && c <= 's'; };
  if (text.size() != 2 || !on_board(text[0]) || !on_board(text[1]))
    throw std::runtime_error("not a point: \"" + text + "\"");
  return {static_cast<std::int16_t>(text[0] - 'a' + 1), static_cast<std::int16_t>(text[1] - 'a' + 1)};
}

std::vector<PointXY> source_points(const SourceNode& node, const std::string& key) {
  std::vector<PointXY> out;
  for (const std::string& value : split_values(node.property(key))) {
    const std::size_t colon = value.find(':');
    const PointXY a = source_point(value.substr(0, colon));
    // Without a colon the whole value is one point. With one, "aa:cb" spreads row by row to (1,1),
    // (2,1), (3,1), (1,2), (2,2), (3,2), and the corners may be written in either order.
    const PointXY b = colon == std::string::npos ? a : source_point(value.substr(colon + 1));
    for (std::int16_t y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
      for (std::int16_t x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) out.push_back({x, y});
  }
  return out;
}

std::vector<PointXY> source_moves(const SourceNode& node, const std::string& key) {
  std::vector<PointXY> out;
  for (const std::string& value : split_values(node.property(key)))
    out.push_back(value == "tt" ? PointXY{} : source_point(value));
  return out;
}

std::string point_letters(PointXY p) {
  // The inverse of source_point and the pass of source_moves: (3, 2) gives "cb".
  if (p.x == 0) return "tt";
  return {static_cast<char>('a' + p.x - 1), static_cast<char>('a' + p.y - 1)};
}

}  // namespace orv::content
