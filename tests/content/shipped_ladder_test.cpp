// The shipped ladder "The ladder runs into a friend": the black stone ahead of the ladder is
// what makes it work. Read as the build reads it, the problem passes; with that one stone
// taken off the board, White runs out along the ladder's way and joins the strong white
// stones, and the check refuses the problem's first atari.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/content/problem_check_support.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The source without Black's setup stone on `point`; empty where AB holds no stone there.
std::string without_black_stone(const std::string& source, const std::string& point) {
  const std::size_t ab = source.find("AB[");
  if (ab == std::string::npos) return {};
  std::size_t end = ab + 2;
  while (end < source.size() && source[end] == '[') end = source.find(']', end) + 1;
  const std::size_t at = source.find("[" + point + "]", ab);
  if (at == std::string::npos || at >= end) return {};
  return source.substr(0, at) + source.substr(at + point.size() + 2);
}

TEST(ShippedLadderTest, TheLadderIntoAFriendFailsWithoutTheBlackStoneAhead) {
  const std::string source =
      file_text(fs::path(ORV_SOURCE_DIR) / "content" / "problems" / "tesuji" / "ts16_ladder_into_a_friend.sgf");
  ASSERT_FALSE(source.empty());
  // The budgets the build gives a chase question.
  EXPECT_EQ(build_check_findings(source, 8'000'000, 2'000'000), std::vector<std::string>{});

  const std::string without = without_black_stone(source, "gg");
  ASSERT_FALSE(without.empty()) << "the black stone ahead of the ladder stands on gg";
  // Without the stone, the positions White reaches off the ladder's way are open ground the
  // chase cannot settle, and each of them spends its whole budget before it is given up: a
  // fifth of the build's budget still proves White out at the ladder's end, in a fraction of
  // the time.
  const std::vector<std::string> findings = build_check_findings(without, 1'500'000, 2'000'000);
  EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [](const std::string& f) {
    return f.find("of a correct answer the target gets out against every attack") != std::string::npos;
  })) << testing::PrintToString(findings);
}

}  // namespace
}  // namespace orv::test
