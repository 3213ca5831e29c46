// Every wrong try of a problem ends in a position its comment explains: White's reply is
// played out and the last comment says what went wrong; the content build refuses a
// problem whose wrong try stops at the bare verdict.

#include <gtest/gtest.h>

#include <string>

#include "tests/content/problem_check_support.h"
#include "tools/content/sgf_source.h"
#include "tools/content/wrong_line_check.h"

namespace orv::test {
namespace {

TEST(ProblemWrongLineCheckTest, AWrongTryEndsWithWhitesReplyAndItsReason) {
  struct Case {
    const char* what;
    const char* wrong;   // the wrong try's line
    const char* reason;  // empty: the problem passes
  };
  const Case cases[] = {
      {"the reply and its reason", ";B[ec]C[Wrong. Too slow.]CZ[失败。太缓。];W[ed]C[White hanes at the head.]CZ[白扳头。]", ""},
      {"a move elsewhere as the reply", ";B[ec]C[Wrong. It threatens nothing.]CZ[失败。没有威胁。];W[tt]C[White plays elsewhere.]CZ[白脱先。]", ""},
      {"no reply", ";B[ec]C[Wrong. Too slow: White hanes at the head.]CZ[失败。太缓，白扳头。]",
       "the wrong line ec ends before White's reply"},
      {"the bare verdict after the reply", ";B[ec]C[Wrong.]CZ[失败。];W[ed]C[Wrong!]CZ[失败！]",
       "the wrong line ec ed ends without a comment"},
      {"a placeholder", ";B[ec]C[Wrong. Too slow.]CZ[失败。太缓。];W[ed]C[-]CZ[-]", "the wrong line ec ed ends without"},
      {"the reason in one language only", ";B[ec]C[Wrong. Too slow.]CZ[失败。太缓。];W[ed]C[White hanes at the head.]",
       "the wrong line ec ed ends without"},
      {"one branch of the refutation unexplained",
       ";B[ec]C[Wrong. Too slow.]CZ[失败。太缓。](;W[ed]C[White hanes at the head.]CZ[白扳头。])(;W[fd]C[-]CZ[-])",
       "the wrong line ec fd ends without"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = std::string("(;GM[1]AB[cc][dc]AW[cd][dd]C[Black to play.]CZ[黑先。]") +
                             "(;B[ed]C[Correct.]CZ[正解。])(" + c.wrong + "))";
    expect_reason(content::unexplained_wrong_line(content::parse_source_tree(text, "p.sgf")), c.reason);
  }
}

}  // namespace
}  // namespace orv::test
