#include "analysis/tactics/reader_questions.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/tactics/search_nodes.h"
#include "board/search_positions.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_snapshot.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using test::Diagram;
using Question = ReaderVerdict (*)(std::int16_t, std::int16_t, std::int16_t);

constexpr std::int16_t kSlot = 34;

// The white stone (10, 10) in a ladder from black's atari at (10, 9), which runs to the
// top edge; the same with a white ladder breaker on (15, 6); a short ladder from the
// white stone (3, 4) into the top edge.
const Diagram kLadder = {"", "", "", "", "", "", "", "", "", "........XO", ".........XX"};
const Diagram kBrokenLadder = {"", "", "", "", "", "..............O", "", "", "",
                               "........XO", ".........XX"};
const Diagram kEdgeLadder = {"", "", "", ".XO", "..XX"};
// The white stone (3, 4) with liberties (4, 4) and (3, 3): black's net is (4, 3).
const Diagram kNet = {"", "", "", ".XO", "..XX"};

struct QuestionCase {
  const char* what;
  Diagram rows;
  PointXY target;
  Question question;
  std::int16_t code;
  PointXY answer;
  std::string trace_start;  // what the trace pane starts with afterwards
};

class ReaderQuestions : public test::ServicesTest {
 protected:
  void run(const QuestionCase& c) {
    SCOPED_TRACE(c.what);
    test::set_up_slot(kSlot, c.rows);
    load_search_node(kSlot, 0);
    trace.text = "earlier text\r\n";
    const ReaderVerdict v = c.question(0, c.target.x, c.target.y);
    EXPECT_EQ(v.code, c.code);
    EXPECT_EQ(v.count, c.code == kVerdictYes ? 1 : 0);
    EXPECT_EQ(v.moves[1], c.answer);
    for (long i = 2; i <= 10; ++i) EXPECT_EQ(v.moves[i], (PointXY{0, 0}));
    EXPECT_EQ(trace.text.substr(0, c.trace_start.size()), c.trace_start);
  }
};

TEST_F(ReaderQuestions, KillAndEscape) {
  const QuestionCase cases[] = {
      {"a ladder that works (2)", kLadder, {10, 10}, can_kill_2lib, kVerdictYes, {10, 9}, "earlier text\r\nmax_LOOP=100\r\n"},
      {"a ladder that works (3)", kLadder, {10, 10}, can_kill_3lib, kVerdictYes, {10, 9}, "earlier text\r\nmax_LOOP=100\r\n"},
      {"a ladder into the edge", kEdgeLadder, {3, 4}, can_kill_2lib, kVerdictYes, {3, 3}, "earlier text\r\nmax_LOOP="},
      // Both atari read out: the ladder fails, and so does the atari from the other side.
      {"a broken ladder (2)", kBrokenLadder, {10, 10}, can_kill_2lib, kVerdictNo, {0, 0}, "earlier text\r\nmax_LOOP="},
      // The three-liberty search gives up on both ataris at its node-number limit.
      {"a broken ladder (3)", kBrokenLadder, {10, 10}, can_kill_3lib, kVerdictNo, {0, 0}, "earlier text\r\nnow_WK超限\r\n"},
      {"white to play simply extends", kLadder, {10, 10}, can_escape_2lib, kVerdictYes, {10, 9}, "earlier text\r\nmax_LOOP=2\r\n"},
      // A stone with three liberties is alive for the two-liberty questions, read by the
      // three-liberty ones.
      {"three liberties (kill 2)", {"", "", "", "", "", "", "", "", "", "........XO"}, {10, 10}, can_kill_2lib,
       kVerdictTooManyLiberties, {0, 0}, "earlier text\r\n"},
      {"three liberties (escape 2)", {"", "", "", "", "", "", "", "", "", "........XO"}, {10, 10},
       can_escape_2lib, kVerdictTooManyLiberties, {0, 0}, "earlier text\r\n"},
      {"three liberties (escape 3)", {"", "", "", "", "", "", "", "", "", "........XO"}, {10, 10},
       can_escape_3lib, kVerdictYes, {11, 10}, "earlier text\r\nmax_LOOP=2\r\n"},
      {"four liberties (kill 3)", {"", "", "", "", "", "", "", "", "", ".........O"}, {10, 10}, can_kill_3lib,
       kVerdictTooManyLiberties, {0, 0}, "earlier text\r\n"},
      // Four eyes and no chase move: "no candidate" comes before the liberty count.
      {"no chase move (3)", {".O.O.O.OX", "OOOOOOOOX", "XXXXXXXXX"}, {2, 1}, can_kill_3lib,
       kVerdictNoCandidate, {0, 0}, "earlier text\r\n"},
      {"no chase move (2)", {".O.O.O.OX", "OOOOOOOOX", "XXXXXXXXX"}, {2, 1}, can_kill_2lib,
       kVerdictNoCandidate, {0, 0}, "earlier text\r\n"},
      // Two eyes: the extensions fill an eye and are no candidates, so only the pass is
      // read, and the string lives through it.
      {"only the pass is read", {".O.OX", "OOOOX", "XXXXX"}, {2, 1}, can_escape_3lib, kVerdictYes, {0, 0},
       "earlier text\r\nmax_LOOP=2\r\nmax_lv=0\r\nmax_wk=0\r\n\r\n"},
      {"only the pass is read (2)", {".O.OX", "OOOOX", "XXXXX"}, {2, 1}, can_escape_2lib, kVerdictYes, {0, 0},
       "earlier text\r\nmax_LOOP=2\r\n"},
  };
  for (const QuestionCase& c : cases) run(c);
}

TEST_F(ReaderQuestions, Nets) {
  const QuestionCase cases[] = {
      {"a net", kNet, {3, 4}, net_capture_2lib, kVerdictYes, {4, 3}, "max_LOOP="},
      {"a net (3)", kNet, {3, 4}, net_capture_3lib, kVerdictYes, {4, 3}, "max_LOOP="},
      {"liberty attacks next to each other", {"", "", "", "", "", "", "", "", ".........XX", "........XOOX"},
       {10, 10}, net_capture_2lib, kVerdictNoNetShape, {0, 0}, ""},
      {"liberty attacks two apart on a line", {"", "", "", "", "", "", "", "", ".........X", ".........O",
       ".........X"}, {10, 10}, net_capture_2lib, kVerdictNoNetShape, {0, 0}, ""},
      {"both corners taken", {"", "", "...O", ".XO", "..XX"}, {3, 4}, net_capture_2lib, kVerdictCornersTaken,
       {0, 0}, ""},
      {"three liberties (net 2)", {"", "", "", "", "", "", "", "", "", "........XO"}, {10, 10},
       net_capture_2lib, kVerdictNoCandidate, {0, 0}, ""},
      {"one liberty", {"O.", "X"}, {1, 1}, net_capture_3lib, kVerdictNoCandidate, {0, 0}, ""},
      // In the open the escape read runs into the node-number limit, and the net fails.
      {"an escape read that hits a limit", {"", "", "", "", "", "", "", "", "", "........XO", ".........X"},
       {10, 10}, net_capture_2lib, kVerdictNo, {0, 0}, "now_WK超限\r\nmax_LOOP="},
  };
  for (const QuestionCase& c : cases) run(c);
  // A net question empties the pane first: nothing of the earlier text is left.
  EXPECT_EQ(trace.text.find("earlier"), std::string::npos);
}

TEST_F(ReaderQuestions, ANetThatNoEscapeGetsOutOfIsPlayedOnPositionZero) {
  // The white stone in the corner has liberties (2, 1) and (1, 2); after the net on
  // (2, 2) its extensions leave it one liberty each and are no candidates, so no search
  // is needed.
  test::set_up_slot(kSlot, {"O.X", "...", "X"});
  load_search_node(kSlot, 0);
  trace.text = "earlier";
  const ReaderVerdict v = net_capture_2lib(0, 1, 1);
  EXPECT_EQ(v.code, kVerdictYes);
  EXPECT_EQ(v.moves[1], (PointXY{2, 2}));
  EXPECT_EQ(trace.text, "");
  EXPECT_EQ(board_state().node_cells[0][2][2].colour, kBlack);
}

TEST_F(ReaderQuestions, EverySearchStartsFromTheSavedPosition) {
  test::set_up_slot(kSlot, kBrokenLadder);
  load_search_node(kSlot, 0);
  EXPECT_EQ(can_kill_2lib(0, 10, 10).code, kVerdictNo);
  // Two searches ran, each from the position as it was; the stash keeps it.
  stash_to_pool(0, 1);
  EXPECT_TRUE(test::same_board(kSlot, 1));
  EXPECT_EQ(board_state().node_cells[0][11][10].colour, kBlack) << "the last search's first move";
}

}  // namespace
}  // namespace orv
