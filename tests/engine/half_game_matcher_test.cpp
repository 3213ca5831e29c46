// The half-game imitator on small libraries built in memory: keys and colour tables,
// band lengths and scores, continuation rules, list order and replies, the eight
// symmetries, the designer's match view, and the matcher inside the cascade.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/symmetry.h"
#include "engine/half_game_matcher.h"
#include "engine/runtime_codec.h"
#include "engine_fixture.h"
#include "tests/support/runtime_fixture.h"

namespace orv::test {
namespace {

using Stones = std::vector<std::pair<PointXY, char>>;
using Marks = std::map<std::pair<int, int>, int>;  // (x, y) -> score

constexpr std::int16_t kScratchSlot = 9;

// A half-game library made record by record, then indexed by key as the library files are.
class HalfGameLibrary {
 public:
  // A record whose position is rows 1..12 of the diagram, `to_move` to play, reached by
  // `led_by` ((0, 0) for the root or a pass).
  void record(std::int32_t id, const Diagram& rows, std::int16_t to_move, PointXY led_by = {}) {
    set_up_slot(kScratchSlot, rows);
    RuntimeNode node;
    const BoardGrid& cells = board_state().board_cells[kScratchSlot];
    for (long x = 1; x <= 19; ++x)
      for (long y = 1; y <= 12; ++y) node.QPXY[x][y] = static_cast<std::int8_t>(cells[x][y].colour);
    node.FF = -2;
    node.NEXTHB = to_move;
    node.QX = led_by.x;
    node.QY = led_by.y;
    tables_.nodes.put(id, node);
  }

  // A child of `parent`: its move by the parent's side to move (nothing for a pass).
  void child(std::int32_t parent, std::int32_t id, PointXY move, std::int16_t ts = 0,
             std::int16_t ps = 0) {
    RuntimeNode p = tables_.nodes.node(parent);
    const long k = ++p.ZS;
    p.ZZ[k] = move;
    p.ZZCC[k] = id;
    tables_.nodes.put(parent, p);
    RuntimeNode c;
    c.QPXY = p.QPXY;
    if (move.x != 0) c.QPXY[move.x][move.y] = static_cast<std::int8_t>(p.NEXTHB);
    c.FF = parent;
    c.TS = ts;
    c.PS = ps;
    c.NEXTHB = static_cast<std::int16_t>(-p.NEXTHB);
    c.QX = move.x;
    c.QY = move.y;
    tables_.nodes.put(id, c);
  }

  void install() {
    tables_.top_id = tables_.nodes.ids().back();
    index_by_key(tables_, kHalfGameRuntime);
    half_game_runtime_ref().install(std::move(tables_));
    half_game_runtime().half_game_runtime_loaded = -1;
    tables_ = RuntimeTables(kHalfGameRuntime);
  }

 private:
  RuntimeTables tables_{kHalfGameRuntime};
};

class HalfGameMatcherTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine_state().use_half_game_library = -1;
    set_half_game_show_match(false);
    reset_move_tables();
  }
  void TearDown() override {
    set_half_game_show_match(false);
    EngineTest::TearDown();
  }

  // Runs the matcher on the main board with fresh tables, as the cascade does.
  void find(std::int16_t colour, PointXY last = {}) {
    reset_move_tables();
    last_human_move = last;
    trace.appended.clear();
    find_half_game_moves(0, colour, last_human_move);
  }

  static Marks marked(const PointTable<MarkCell>& table) {
    Marks m;
    for (int x = 1; x <= 19; ++x)
      for (int y = 1; y <= 19; ++y)
        if (table[x][y].score > 0) m[{x, y}] = table[x][y].score;
    return m;
  }
  static Marks marks() { return marked(engine_state().half_game_marks); }
  static Marks replies() { return marked(engine_state().half_game_reply_marks); }
  std::string count_line() const { return trace.appended.empty() ? "(none)" : trace.appended.back(); }

  HalfGameLibrary library;
};

// Black (4,4) and White (16,3): the common test position.
const Stones kPair = {{{4, 4}, 'X'}, {{16, 3}, 'O'}};
const Stones kPairSwapped = {{{4, 4}, 'O'}, {{16, 3}, 'X'}};

Stones with(Stones stones, PointXY p, char c) {
  stones.push_back({p, c});
  return stones;
}

// The marks moved by board symmetry t.
Marks moved(int t, const Marks& marks) {
  Marks out;
  for (const auto& [at, score] : marks) {
    const PointXY p = symmetric_point(t, PointXY{static_cast<std::int16_t>(at.first), static_cast<std::int16_t>(at.second)});
    out[{p.x, p.y}] = score;
  }
  return out;
}

TEST_F(HalfGameMatcherTest, TheKeyIsLookedUpAmongTheKeysOfTheSideToMoveAsBlackThenAsWhite) {
  struct Case {
    const char* what;
    std::int16_t to_play;
    Stones record;
    std::int16_t record_to_move;
    const char* record_key;
    bool found;
  };
  const std::vector<Case> cases = {
      {"black to play as black", kBlack, kPair, kBlack, "00010020", true},
      {"black to play as white", kBlack, kPairSwapped, kWhite, "00020010", true},
      {"same stones, other table", kBlack, kPair, kWhite, "00010020", false},
      {"swapped stones, black table", kBlack, kPairSwapped, kBlack, "00020010", false},
      {"white to play as black", kWhite, kPairSwapped, kBlack, "00020010", true},
      {"white to play as white", kWhite, kPair, kWhite, "00010020", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    set_up(board_with(kPair));
    library.record(1, board_with(c.record), c.record_to_move);
    library.child(1, 2, {10, 3});
    library.install();
    const int colour_index = c.record_to_move == kBlack ? 0 : 1;
    ASSERT_EQ(half_game_runtime().half_game_key_index(colour_index, 1).TZ, c.record_key);

    find(c.to_play);
    EXPECT_EQ(marks(), c.found ? (Marks{{{10, 3}, 228}}) : Marks{});
    EXPECT_EQ(count_line(), c.found ? "半局定式推荐数=1" : "半局定式推荐数=0");
  }
}

TEST_F(HalfGameMatcherTest, TheScoreIsNineteenTimesTheRowsThatAgreeFromTwelveDownToEight) {
  // The record differs from the board first on row `rows` + 1.
  const std::vector<std::pair<int, int>> cases = {
      {12, 228}, {11, 209}, {10, 190}, {9, 171}, {8, 152}, {7, 0}};
  // Each case at every edge: the board and the answer moved together, the record kept.
  for (int t = 1; t <= kSymmetryCount; ++t) {
    for (const auto& [rows, score] : cases) {
      SCOPED_TRACE(std::to_string(rows) + " rows, board symmetry " + std::to_string(t));
      SetUp();
      set_up(symmetric_diagram(board_with(kPair), t));
      library.record(1, board_with(with(kPair, {10, static_cast<std::int16_t>(rows + 1)}, 'O')), kBlack);
      library.child(1, 2, {5, 6});
      library.install();
      find(kBlack);
      EXPECT_EQ(marks(), moved(t, score ? (Marks{{{5, 6}, score}}) : Marks{}));
    }
  }
}

TEST_F(HalfGameMatcherTest, ALongerBandWinsOverAnEarlierRecordWithAShorterOne) {
  set_up(board_with(kPair));
  library.record(1, board_with(with(kPair, {10, 12}, 'O')), kBlack);  // 11 rows agree
  library.child(1, 2, {5, 6});
  library.record(3, board_with(kPair), kBlack);  // 12 rows agree
  library.child(3, 4, {15, 6});
  library.install();
  find(kBlack);
  EXPECT_EQ(marks(), (Marks{{{15, 6}, 228}}));
}

TEST_F(HalfGameMatcherTest, OnlyMovesTwoRowsInsideTheBandThatMayBeProposedAndDoNotFavourTheOpponent) {
  set_up(board_with(kPair));
  library.record(1, board_with(kPair), kBlack);
  library.child(1, 2, {5, 11});          // row l - 1 of a 12-row match
  library.child(1, 3, {6, 10});          // row l - 2
  library.child(1, 4, {0, 0});           // a pass
  library.child(1, 5, {7, 5}, 0, 1);     // PS = 1
  library.child(1, 6, {8, 5}, -1);       // favours white
  library.child(1, 7, {9, 5}, 1);        // favours black
  library.install();
  find(kBlack);
  EXPECT_EQ(marks(), (Marks{{{6, 10}, 228}, {{9, 5}, 228}}));
  EXPECT_EQ(count_line(), "半局定式推荐数=2");
  // The one favouring white is held as a candidate, not proposed.
  EXPECT_EQ(half_game_matcher().half_game_candidate_counts[1], 3);
}

TEST_F(HalfGameMatcherTest, InOrientationOneTheAssessmentIsSeenFromTheOtherSide) {
  set_up(board_with(kPair));
  library.record(1, board_with(kPairSwapped), kWhite);  // black to play seen as white
  library.child(1, 2, {8, 5}, -1);                    // favours white: the side to move
  library.child(1, 3, {9, 5}, 1);                     // favours black: the opponent
  library.install();
  find(kBlack);
  EXPECT_EQ(marks(), (Marks{{{8, 5}, 228}}));
  EXPECT_EQ(count_line(), "半局定式推荐数=1");
}

TEST_F(HalfGameMatcherTest, ARecordWithoutAContinuationInsideItsBandLetsTheSearchGoOn) {
  set_up(board_with(kPair));
  library.record(1, board_with(kPair), kBlack);  // 12 rows, its only move on row 11
  library.child(1, 2, {5, 11});
  library.record(3, board_with(with(kPair, {10, 11}, 'O')), kBlack);  // 10 rows
  library.child(3, 4, {5, 3});
  library.install();
  find(kBlack);
  EXPECT_EQ(marks(), (Marks{{{5, 3}, 190}}));
}

TEST_F(HalfGameMatcherTest, OrientationOneIsTriedOnlyWhenOrientationZeroGaveNothing) {
  for (const bool black_has_a_move : {true, false}) {
    SCOPED_TRACE(black_has_a_move);
    SetUp();
    set_up(board_with(kPair));
    library.record(1, board_with(with(kPair, {10, 9}, 'O')), kBlack);  // as black, 8 rows
    library.child(1, 2, black_has_a_move ? PointXY{5, 3} : PointXY{0, 0});
    library.record(3, board_with(kPairSwapped), kWhite);  // as white, 12 rows
    library.child(3, 4, {15, 6});
    library.install();
    find(kBlack);
    EXPECT_EQ(marks(), black_has_a_move ? (Marks{{{5, 3}, 152}}) : (Marks{{{15, 6}, 228}}));
  }
}

TEST_F(HalfGameMatcherTest, SymmetriesMapViewAndBoardAsTheirTable) {
  // Row 1 of the view lies on the symmetry's edge of the board.
  const int edge_x[9] = {0, 0, 1, 1, 0, 0, 19, 19, 0};
  const int edge_y[9] = {0, 1, 0, 0, 19, 19, 0, 0, 1};
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    for (std::int16_t x = 1; x <= 19; ++x) {
      for (std::int16_t y = 1; y <= 19; ++y) {
        const PointXY board = half_game_board_point(n, {x, y});
        ASSERT_EQ(half_game_view_point(n, board), (PointXY{x, y}));
      }
    }
    const PointXY on_edge = half_game_board_point(n, {7, 1});
    if (edge_x[n]) {
      EXPECT_EQ(on_edge.x, edge_x[n]);
    } else {
      EXPECT_EQ(on_edge.y, edge_y[n]);
    }
  }
  EXPECT_EQ(half_game_board_point(3, {4, 4}), (PointXY{4, 16}));
  EXPECT_EQ(half_game_view_point(3, {4, 16}), (PointXY{4, 4}));
  EXPECT_EQ(half_game_view_point(7, {4, 16}), (PointXY{16, 16}));
  EXPECT_EQ(half_game_board_point(8, {3, 2}), (PointXY{17, 2}));
}

TEST_F(HalfGameMatcherTest, EachSymmetryFindsTheShapeAtItsEdgeAndTheMatchViewOnlyAtTheTopEdge) {
  // An asymmetric shape, so that exactly one symmetry sees it as the record has it.
  for (const bool match_view : {false, true}) {
    for (int n = 1; n <= 8; ++n) {
      SCOPED_TRACE("symmetry " + std::to_string(n) + (match_view ? " in the match view" : ""));
      SetUp();
      set_half_game_show_match(match_view);
      set_up(board_with(
          {{half_game_board_point(n, {4, 4}), 'X'}, {half_game_board_point(n, {5, 3}), 'X'}}));
      library.record(1, board_with({{{4, 4}, 'X'}, {{5, 3}, 'X'}}), kBlack);
      library.child(1, 2, {10, 3});
      library.install();
      find(kBlack);
      const PointXY p = half_game_board_point(n, {10, 3});
      const bool seen = !match_view || n == 1 || n == 8;
      EXPECT_EQ(marks(), seen ? (Marks{{{p.x, p.y}, 228}}) : Marks{});
      for (int m = 1; m <= 8; ++m)
        EXPECT_EQ(half_game_matcher().half_game_candidate_counts[m], seen && m == n ? 1 : 0);
    }
  }
}

TEST_F(HalfGameMatcherTest, TwoSymmetriesOnOnePointGiveOneMarkAndCountTwice) {
  set_up(board_with({{{4, 4}, 'X'}}));
  library.record(1, board_with({{{4, 4}, 'X'}}), kBlack);
  library.child(1, 2, {3, 3});  // on the diagonal that symmetry 2 mirrors about
  library.install();
  find(kBlack);
  EXPECT_EQ(marks(), (Marks{{{3, 3}, 228}}));
  EXPECT_EQ(count_line(), "半局定式推荐数=2");
}

TEST_F(HalfGameMatcherTest, RecordsReachedByTheLastMoveComeFirstAndAnswerIt) {
  // One position reached two ways (by White's 16,3 or White's 14,4), each way with its
  // own continuation.
  const Stones position = with(kPair, {14, 4}, 'O');
  struct Case {
    const char* what;
    PointXY last;
    Marks marks;
    Marks replies;
  };
  const std::vector<Case> cases = {
      {"no last move: run order", {}, {{{10, 3}, 228}}, {}},
      {"last move of the first", {16, 3}, {{{10, 3}, 228}}, {{{10, 3}, 228}}},
      {"last move of the second", {14, 4}, {{{10, 5}, 228}}, {{{10, 5}, 228}}},
      {"another last move: reverse run order", {9, 9}, {{{10, 5}, 228}}, {}},
  };
  // Each case at every edge: the board, the last move and the answers moved together.
  for (int t = 1; t <= kSymmetryCount; ++t) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", board symmetry " + std::to_string(t));
      SetUp();
      set_up(symmetric_diagram(board_with(position), t));
      library.record(1, board_with(position), kBlack, {16, 3});
      library.child(1, 2, {10, 3});
      library.record(3, board_with(position), kBlack, {14, 4});
      library.child(3, 4, {10, 5});
      library.install();
      find(kBlack, c.last.x == 0 ? c.last : symmetric_point(t, c.last));
      EXPECT_EQ(marks(), moved(t, c.marks));
      EXPECT_EQ(replies(), moved(t, c.replies));
    }
  }
}

TEST_F(HalfGameMatcherTest, ALeadingMoveOutsideTheTwoInnerRowsOfTheBandIsNoReply) {
  struct Case {
    std::int16_t led_by_row;
    int rows;  // rows that agree
    bool reply;
  };
  const std::vector<Case> cases = {{12, 12, false}, {11, 12, true}, {11, 11, false}, {10, 11, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.led_by_row) + " in " + std::to_string(c.rows) + " rows");
    SetUp();
    const PointXY led_by{5, c.led_by_row};
    const Stones board = with(kPair, led_by, 'O');
    set_up(board_with(board));
    const Stones record = c.rows == 12 ? board : with(board, {12, 12}, 'X');
    library.record(1, board_with(record), kBlack, led_by);
    library.child(1, 2, {10, 3});
    library.install();
    find(kBlack, led_by);
    const int score = 19 * c.rows;
    EXPECT_EQ(marks(), (Marks{{{10, 3}, score}}));
    EXPECT_EQ(replies(), c.reply ? (Marks{{{10, 3}, score}}) : Marks{});
  }
}

TEST_F(HalfGameMatcherTest, WithoutALastMoveTheReplyTableIsUntouched) {
  set_up(board_with(kPair));
  library.record(1, board_with(kPair), kBlack);  // the root: no leading move, like no last move
  library.child(1, 2, {10, 3});
  library.install();
  find(kBlack);
  EXPECT_EQ(marks(), (Marks{{{10, 3}, 228}}));
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) ASSERT_EQ(engine_state().half_game_reply_marks[x][y].score, -1);
}

TEST_F(HalfGameMatcherTest, EveryContinuationOfARecordIsProposedBeyondTwenty) {
  set_up(board_with(kPair));
  library.record(1, board_with(kPair), kBlack);
  Marks expected;
  for (std::int16_t i = 0; i < 40; ++i) {
    const PointXY move{static_cast<std::int16_t>(1 + i % 19), static_cast<std::int16_t>(5 + i / 19)};
    library.child(1, 2 + i, move);
    expected[{move.x, move.y}] = 228;
  }
  library.install();
  find(kBlack);
  EXPECT_EQ(marks(), expected);
  EXPECT_EQ(count_line(), "半局定式推荐数=40");
}

TEST_F(HalfGameMatcherTest, RunsOnlyWithTheSourceOnAndTheLibraryLoaded) {
  set_up(board_with(kPair));
  library.record(1, board_with(kPair), kBlack);
  library.child(1, 2, {10, 3});
  library.install();

  engine_state().use_half_game_library = 0;
  find(kBlack);
  EXPECT_EQ(marks(), Marks{});
  EXPECT_TRUE(trace.appended.empty());

  engine_state().use_half_game_library = -1;
  half_game_runtime().half_game_runtime_loaded = 0;
  find(kBlack);
  EXPECT_EQ(marks(), Marks{});
  EXPECT_TRUE(trace.appended.empty());

  half_game_runtime().half_game_runtime_loaded = -1;
  set_up(board_with({{{10, 10}, 'X'}}));
  find(kBlack);
  EXPECT_EQ(marks(), Marks{});
  EXPECT_EQ(trace.appended, (std::vector<std::string>{"半局定式推荐数=0"}));
}

TEST_F(HalfGameMatcherTest, TheCascadePlaysRepliesFirstAndOtherProposalsAfterTheUrgentSources) {
  // The shape at the top edge and again at the bottom edge; only the top one was reached
  // by White's last move (16,3).
  const Stones board = {{{4, 4}, 'X'}, {{16, 3}, 'O'}, {{4, 16}, 'X'}, {{16, 17}, 'O'}};
  EngineState& e = engine_state();
  for (const bool answered : {true, false}) {
    SCOPED_TRACE(answered);
    SetUp();
    e.use_half_game_library = -1;
    e.empty_corner_flags.fill(0);
    e.corner_keys_ready = -1;
    e.open_side_flags.fill(0);
    set_up(board_with(board));
    library.record(1, board_with(kPair), kBlack, {16, 3});
    library.child(1, 2, {10, 3});
    library.install();
    last_human_move = PointXY{static_cast<std::int16_t>(answered ? 16 : 0), static_cast<std::int16_t>(answered ? 3 : 0)};
    trace.appended.clear();
    run_move_sources(0, turn(kBlack), sources);
    EXPECT_EQ(trace.appended,
              (std::vector<std::string>{"", "当前手数=5", "半局定式推荐数=2", "半局模仿器出子"}));
    std::vector<PointXY> chosen;
    for (long i = 1; i <= count(); ++i) chosen.push_back(candidate(i));
    const std::vector<PointXY> expected =
        answered ? std::vector<PointXY>{{10, 3}} : std::vector<PointXY>{{10, 3}, {10, 17}};
    EXPECT_EQ(chosen, expected);
  }
}

}  // namespace
}  // namespace orv::test
