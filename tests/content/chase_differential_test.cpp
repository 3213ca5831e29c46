// The chase reading against a plain search: over many small closed corners, a depth-first
// search that reads every legal move of both sides and the pass, with nothing left out,
// must come to the chase solver's verdict (tests/content/chase_corners.h). The solver may
// read its moves in any order and cut what it likes, but never a move that changes the
// result. Each corner is asked three times: told the corner is the problem's area, so the
// solver reads its every point; with the area a problem without one gets, grown from the
// target (the liberties of the strings around it, those in the corner); and with the target
// alone as its area, so that only the solver's own choice of moves reads the corner, and a
// move it never offers shows. The agreement tool (bench/chase_agreement/) reads thousands of
// seeds' corners in Release; here a few seeds are sampled.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/content/chase_corners.h"

namespace orv::test {
namespace {

// Seeded random corners, each read with either side to play and every area; a difference
// shows the corner (the target B or W) and the question as a row of a table of cases.
TEST(ChaseDifferentialTest, TheChaseSolverAgreesWithAPlainSearchOverSmallCorners) {
  std::mt19937 random(20261214);
  int corners = 0;
  int compared = 0;
  std::vector<std::string> differences;
  while (corners < 1000) {
    const std::optional<Corner> c = random_corner(random);
    if (!c) continue;
    ++corners;
    for (const Difference& d : compare_on_corner(*c, 2'000'000, compared)) differences.push_back(difference_text(*c, d));
  }
  EXPECT_EQ(differences, std::vector<std::string>{}) << "of " << compared << " compared";
  RecordProperty("compared", compared);
}

}  // namespace
}  // namespace orv::test
