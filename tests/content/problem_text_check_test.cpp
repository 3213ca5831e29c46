// The texts of a problem hold on every board it is shipped on: a name, statement or comment
// that names a side of the board or a direction on it fails the content build, which says
// the word and the node it stands in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/content/problem_check_support.h"
#include "tools/content/sgf_source.h"
#include "tools/content/text_check.h"

namespace orv::test {
namespace {

// A small problem with the given name, statement and comment on the wrong try's reply.
std::string problem(const std::string& name, const std::string& statement, const std::string& reply) {
  return "(;GM[1]AB[cc][dc]AW[cd][dd]GN[" + name + "]GNZ[扳]C[" + statement +
         "]CZ[黑先。](;B[ed]C[Correct. The hane at the head.]CZ[正解。扳头。])"
         "(;B[ec]C[Wrong. Too slow.]CZ[失败。太缓。];W[ed]" +
         reply + "))";
}

TEST(ProblemTextCheckTest, ATextThatNamesADirectionFailsNamingTheWordAndTheNode) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;  // empty: the problem passes
  };
  const std::string statement = "Black to play.";
  const std::string reply = "C[White hanes at the head of Black's stones.]CZ[白扳黑棋的头。]";
  const Case cases[] = {
      {"plain words", problem("The hane", statement, reply), ""},
      {"a comment's side of the board",
       problem("The hane", statement, "C[White hanes, and the stone on the left is weak.]CZ[白扳。]"),
       "\"left\" in C of the node ec ed"},
      {"a Chinese comment's side", problem("The hane", statement, "C[White hanes.]CZ[白在左边扳。]"),
       "\"左边\" in CZ of the node ec ed"},
      {"the statement", problem("The hane", "Black to play on the top side.", reply),
       "\"top\" in C of the first node"},
      {"the name", problem("The upper hane", statement, reply), "\"upper\" in GN of the first node"},
      {"a word inside a longer one", problem("The hane", statement, "C[White will give up a stone.]CZ[白扳。]"),
       "\"up\" in C of the node ec ed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_reason(check_reason(c.text), c.reason);
  }
}

// The words of the list and their neighbours that name no direction.
TEST(ProblemTextCheckTest, FlagsDirectionsAndNothingElse) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"Black plays to the Left, then RIGHT.", {"left", "right"}},
      {"The stones above and below; a left-hand set-up.", {"above", "below", "left", "up"}},
      {"The ladder runs downwards, clockwise.", {"downwards", "clockwise"}},
      {"Connect underneath, play under the stones, stay low and lefty.", {}},
      {"The corner's edge, the side, the centre, in front of and behind the stone.", {}},
      {"黑从左上角向右下角逃，白在下边挡。", {"左上", "右下", "下边"}},
      {"黑棋上方和下面都是白子，向上长。", {"上方", "下面", "向上"}},
      {"白棋在角上和边上，黑立下边上，马上连上；十目以上。", {}},
      {"白棋上一手下在这里，黑下一手提子，这个东西。", {}},
      {"白从左右两边逼，黑约十目。", {"左右"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(content::direction_words(c.text), c.words);
  }
}

}  // namespace
}  // namespace orv::test
