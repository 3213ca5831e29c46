/*
 * Builds the handicap layouts as nested vectors, each copying a smaller one and appending its new
 * points, then returns the one asked for. The order of the points is the playing order.
 */
#include "game/handicap_layouts.h"

namespace orv {

std::vector<PointXY> handicap_stones(std::int16_t stones) {
  // Each layout adds to a smaller one.
  const std::vector<PointXY> corners = {{4, 4}, {16, 16}, {4, 16}, {16, 4}};
  const PointXY centre{10, 10};
  std::vector<PointXY> six = corners;
  six.insert(six.end(), {{4, 10}, {16, 10}});
  std::vector<PointXY> eight = six;
  eight.insert(eight.end(), {{10, 4}, {10, 16}});
  std::vector<PointXY> nine = eight;
  nine.push_back(centre);
  std::vector<PointXY> thirteen = nine;
  thirteen.insert(thirteen.end(), {{7, 7}, {7, 13}, {13, 13}, {13, 7}});
  std::vector<PointXY> seventeen = thirteen;
  seventeen.insert(seventeen.end(), {{7, 3}, {17, 7}, {13, 17}, {3, 13}});
  std::vector<PointXY> twenty_one = seventeen;
  twenty_one.insert(twenty_one.end(), {{3, 7}, {7, 17}, {17, 13}, {13, 3}});

  switch (stones) {
    // Two stones take the first two corners, (4,4) and (16,16), which lie on a diagonal.
    case 2: return {corners[0], corners[1]};
    case 3: return {corners[0], corners[1], centre};
    case 4: return corners;
    case 5: {
      // Five and seven stones add the centre to the four or six layout, so they are not prefixes
      // of the larger layouts and are built apart.
      std::vector<PointXY> five = corners;
      five.push_back(centre);
      return five;
    }
    case 6: return six;
    case 7: {
      std::vector<PointXY> seven = six;
      seven.push_back(centre);
      return seven;
    }
    case 8: return eight;
    case 9: return nine;
    case 13: return thirteen;
    case 17: return seventeen;
    case 21: return twenty_one;
    // Counts such as 0, 1 or 10 give an empty list; SHOW_rangzi then plays no stone and redraws
    // with a pass.
    default: return {};
  }
}

}  // namespace orv
