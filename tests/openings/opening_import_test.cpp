// The batch import into the opening tree: the reduced scan, the first-move rules, the
// merge, and the designer's panel handlers and folder walk.

#include "libraries/openings/opening_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/handler_guard.h"
#include "common/text_encoding.h"
#include "libraries/openings/opening_designer.h"
#include "libraries/openings/opening_library.h"
#include "tests/openings/opening_fixture.h"
#include "tests/support/board_window_fixture.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using Moves = std::vector<PointXY>;
using test::write_file_bytes;

// "pd" is (16, 4): the letters a..s are 1..19.
PointXY at(const char* letters) { return {static_cast<std::int16_t>(letters[0] - 'a' + 1),
                                          static_cast<std::int16_t>(letters[1] - 'a' + 1)}; }

// Converts letter pairs through at, keeping their order.
Moves moves_of(std::initializer_list<const char*> points) {
  Moves moves;
  for (const char* p : points) moves.push_back(at(p));
  return moves;
}

// A record of the moves, black and white alternating.
std::string sgf_of(const Moves& moves) {
  // The header carries no move values; only the move nodes added below do.
  std::string text = "(;GM[1]FF[4]SZ[19]PB[黑]PW[白]";
  for (std::size_t k = 0; k < moves.size(); ++k) {
    // Even indexes are black: moves[0] is B, moves[1] is W.
    text += k % 2 == 0 ? ";B[" : ";W[";
    // Inverse of at: (16, 4) becomes "pd".
    text += static_cast<char>('a' + moves[k].x - 1);
    text += static_cast<char>('a' + moves[k].y - 1);
    text += ']';
  }
  return text + ")";
}

// n distinct points, the first one `first`: a line that shares nothing with another
// line of another first point.
Moves distinct_line(PointXY first, int n) {
  // The first point comes first; the rest run along row 1 from (1, 1) and then row 2, skipping the
  // first point. For example, distinct_line({2, 1}, 4) gives (2, 1), (1, 1), (3, 1), (4, 1).
  Moves moves{first};
  for (int i = 0; static_cast<int>(moves.size()) < n; ++i) {
    const PointXY p{static_cast<std::int16_t>(1 + i % 19), static_cast<std::int16_t>(1 + i / 19)};
    // Skipping the first point keeps every point of a line distinct.
    if (p != first) moves.push_back(p);
  }
  return moves;
}

TEST(OpeningImportScan, PicksTwoLetterValuesAfterBOrWAnywhere) {
  const struct {
    const char* name;
    std::string text;
    std::int32_t limit;
    Moves expected;
  } cases[] = {
      {"plain moves", "(;B[pd];W[dp];B[pq])", 70, moves_of({"pd", "dp", "pq"})},
      {"first move a pass: nothing", "(;B[tt];W[pd];B[dd])", 70, {}},
      {"a pass later is a move", "(;B[pd];W[tt];B[dd])", 70, {at("pd"), {0, 0}, at("dd")}},
      {"an empty value is a pass", "(;B[pd];W[];B[dd])", 70, {at("pd"), {0, 0}, at("dd")}},
      {"setup stones count", "(;AB[dd]AB[pp];W[pd])", 70, moves_of({"dd", "pp", "pd"})},
      {"any case, colours not kept", "(;b[PD];b[DP])", 70, moves_of({"pd", "dp"})},
      {"inside a comment too", "(;C[see W[qq]];B[pd])", 70, moves_of({"qq", "pd"})},
      {"overlapping windows", "(;B[B[pd])", 70, moves_of({"pd"})},
      {"a letter beyond s is a pass", "(;B[pd];W[zz])", 70, {at("pd"), {0, 0}}},
      {"a Chinese letter is a pass", "(;B[pd];W[中d])", 70, {at("pd"), {0, 0}}},
      {"three-letter values are no moves", "(;B[pdd];W[dp])", 70, moves_of({"dp"})},
      {"the limit ends the scan", "(;B[pd];W[dp];B[pq];W[dd])", 2, moves_of({"pd", "dp"})},
  };
  // Each case's name is printed with a failure, so one loop covers all of them.
  for (const auto& c : cases) EXPECT_EQ(scan_opening_moves(c.text, c.limit), c.expected) << c.name;
}

// Gives each test a temporary folder.
class OpeningImportFileTest : public test::ServicesTest {};

TEST_F(OpeningImportFileTest, ReadsAnyLengthAndDecodesBeforeScanning) {
  // Any slot number works; the counts and moves are read back from this same slot.
  const std::int16_t slot = 3;
  const Moves seven = moves_of({"pd", "dp", "pq", "dd", "pk", "qf", "nc"});
  const fs::path dir = folder->path();

  // A long comment (far beyond 32767 characters) before the moves: only the first moves
  // matter, so the file is read whole.
  write_file_bytes(dir / "long.sgf", "(;C[" + std::string(100000, 'x') + "]" + sgf_of(seven).substr(1));
  // The 100000-character comment comes before the moves, yet all seven are found.
  EXPECT_EQ(open_sgf_make(dir / "long.sgf", slot, 70), 7);
  EXPECT_EQ(board_state().slot_replay_count[slot], 7);
  // Replay moves start at index 1: index 5 is the fifth move, pk.
  EXPECT_EQ(board_state().slot_replay_moves[slot][5], at("pk"));

  // GB18030 bytes: 0x81 0x42 is one character whose second byte is "B"; read as bytes it
  // would make "B[pd]" out of the comment.
  write_file_bytes(dir / "gbk.sgf", "(;C[\x81\x42[pd]]" + utf8_to_gb18030(sgf_of(seven).substr(1)).value());
  EXPECT_EQ(open_sgf_make(dir / "gbk.sgf", slot, 70), 7);
  EXPECT_EQ(board_state().slot_replay_moves[slot][1], at("pd"));
  EXPECT_EQ(board_state().slot_replay_moves[slot][2], at("dp"));

  // The limit caps what is returned as well as the scan.
  EXPECT_EQ(open_sgf_make(dir / "gbk.sgf", slot, 3), 3);
  EXPECT_EQ(open_sgf_make(dir / "missing.sgf", slot, 70), 0);
  // A failed read leaves the slot's replay count at 0, not at the earlier 7.
  EXPECT_EQ(board_state().slot_replay_count[slot], 0);
  write_file_bytes(dir / "pass.sgf", "(;B[tt];W[pd])");
  // A pass as the first move makes the whole file count for nothing.
  EXPECT_EQ(open_sgf_make(dir / "pass.sgf", slot, 70), 0);

  // What is no regular file gives nothing, and a pipe without a writer is not waited on.
  ASSERT_EQ(::mkfifo((dir / "pipe.sgf").c_str(), 0600), 0);
  EXPECT_EQ(open_sgf_make(dir / "pipe.sgf", slot, 70), 0);
  fs::create_directory(dir / "folder.sgf");
  EXPECT_EQ(open_sgf_make(dir / "folder.sgf", slot, 70), 0);
}

TEST(OpeningImportRule, LimitsAndEntriesThatCannotBeConverted) {
  // Entry 3 with zeros after it uses 30 moves; with 16 and 4 given it uses 70.
  EXPECT_EQ(import_move_limit({3, 0, 0, 0, 0}), 30);
  EXPECT_EQ(import_move_limit({3, 16, 4, 0, 0}), 70);
  for (const std::int16_t e : {0, 19, 20, 26, 30}) EXPECT_EQ(import_move_limit({e, 0, 0, 0, 0}), 70) << e;
  // Entries 0 and 19 cannot be converted, while 20 to 30 can.
  for (const std::int16_t e : {0, 19}) EXPECT_FALSE(import_entry_convertible(e));
  for (const std::int16_t e : {1, 18, 20, 27, 30}) EXPECT_TRUE(import_entry_convertible(e));
}

TEST(OpeningImportRule, FirstMovesFitTheChosenEntry) {
  // Zeros in the last four fields leave the corners free; fixed_points gives them values.
  const ImportEntry free_corners{5, 0, 0, 0, 0};
  const ImportEntry fixed_points{5, 17, 4, 16, 17};
  const struct {
    const char* name;
    ImportEntry entry;
    Moves game;
    bool accepted;
  } cases[] = {
      {"entry 21", {21}, moves_of({"pd", "dp", "pq", "dd", "pk", "aa", "bb"}), true},
      {"entry 21, move 5 at qk", {21}, moves_of({"pd", "dp", "pq", "dd", "qk", "aa", "bb"}), true},
      {"entry 21, move 5 at pj", {21}, moves_of({"pd", "dp", "pq", "dd", "pj", "aa", "bb"}), false},
      {"entry 21, six moves", {21}, moves_of({"pd", "dp", "pq", "dd", "pk", "aa"}), false},
      {"entry 21, moves 2 and 4 in one left box", {21}, moves_of({"pd", "dd", "pq", "ec", "pk", "aa", "bb"}),
       true},
      {"entry 21, move 2 on the right", {21}, moves_of({"pd", "pp", "pq", "dd", "pk", "aa", "bb"}), false},
      {"entries 1..18: left boxes", free_corners, moves_of({"qc", "dd", "oq", "dp", "aa", "bb", "cc"}), true},
      {"entries 1..18: left boxes swapped", free_corners, moves_of({"qc", "cq", "oq", "ed", "aa", "bb", "cc"}), true},
      {"entries 1..18: moves 2 and 4 in one box", free_corners,
       moves_of({"qc", "dd", "oq", "ec", "aa", "bb", "cc"}), false},
      {"entries 1..18: move 1 on the left", free_corners, moves_of({"dd", "dp", "oq", "dd", "aa", "bb", "cc"}),
       false},
      {"entries 1..18: move 3 at the top", free_corners, moves_of({"qc", "dd", "qd", "dp", "aa", "bb", "cc"}),
       false},
      {"entries 1..18: six moves", free_corners, moves_of({"qc", "dd", "oq", "dp", "aa", "bb"}), false},
      {"fixed points", fixed_points, moves_of({"qd", "dd", "pq", "dp", "aa", "bb", "cc"}), true},
      {"fixed points, move 1 elsewhere", fixed_points, moves_of({"pd", "dd", "pq", "dp", "aa", "bb", "cc"}),
       false},
      {"fixed points, move 3 elsewhere", fixed_points, moves_of({"qd", "dd", "qp", "dp", "aa", "bb", "cc"}),
       false},
      {"entry 20", {20}, moves_of({"oe", "aa", "dq", "aa", "aa", "aa", "aa"}), true},
      {"entry 20, move 3 on the right", {20}, moves_of({"oe", "aa", "pq", "aa", "aa", "aa", "aa"}), false},
      {"entry 22", {22}, moves_of({"pd", "dp", "qp", "dd", "oq", "aa", "bb"}), true},
      {"entry 22, move 5", {22}, moves_of({"pd", "dp", "qp", "dd", "pq", "aa", "bb"}), false},
      {"entry 23", {23}, moves_of({"pd", "dp", "pp", "dd", "pj", "aa", "bb"}), true},
      {"entry 24", {24}, moves_of({"pd", "dp", "qp", "dd", "fq", "aa", "kq"}), true},
      {"entry 24, move 7", {24}, moves_of({"pd", "dp", "qp", "dd", "fq", "aa", "jq"}), false},
      {"entry 25, move 7 at jp", {25}, moves_of({"pd", "dp", "pq", "dd", "fq", "aa", "jp"}), true},
      {"entry 25, move 7 at ip", {25}, moves_of({"pd", "dp", "pq", "dd", "fq", "aa", "ip"}), true},
      {"entry 25, move 7 at hp", {25}, moves_of({"pd", "dp", "pq", "dd", "fq", "aa", "hp"}), false},
      {"entry 26", {26}, moves_of({"qd", "dp", "qp", "dd", "oc", "aa", "bb"}), true},
      {"entry 26, move 3 at pq", {26}, moves_of({"qd", "dp", "pq", "dd", "oc", "aa", "bb"}), true},
      {"entry 26, move 1 at pd", {26}, moves_of({"pd", "dp", "pq", "dd", "oc", "aa", "bb"}), false},
  };
  // Each case needs at least seven moves: the six-move cases fail even where their moves fit.
  for (const auto& c : cases) EXPECT_EQ(first_moves_fit(c.game, c.entry), c.accepted) << c.name;

  const Moves anything = moves_of({"aa", "bb", "cc", "dd", "ee", "ff", "gg"});
  // These entries accept any seven moves and refuse six.
  for (const std::int16_t e : {0, 19, 27, 30}) {
    EXPECT_TRUE(first_moves_fit(anything, {e})) << e;
    EXPECT_FALSE(first_moves_fit(Moves(anything.begin(), anything.end() - 1), {e})) << e;
  }
}

class OpeningMergeTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Every merge test starts from a tree holding only the root.
    test::reset_opening_library();
  }
  static OpeningNode& node(std::int32_t id) { return opening_library().opening_nodes[id]; }
  // Marks ids first..last used (outside the tree's lines) to make the tree nearly full.
  static void occupy(std::int32_t first, std::int32_t last) {
    // FF 0 marks an id as used without linking it as a child, so the merge must skip it as it
    // looks for free ids.
    for (std::int32_t id = first; id <= last; ++id) node(id).FF = 0;
  }

  // Entry 27 has no first-move rule, so every game of at least seven moves is accepted.
  const ImportEntry any_game{27};
  OpeningImportRun run;
};

TEST_F(OpeningMergeTest, FollowsTheTreeAndAddsOnlyTheMovesBeyond) {
  test::add_opening_node(1, 0, 16, 4);
  test::add_opening_node(2, 1, 4, 16);
  const Moves game = distinct_line(at("pd"), 20);
  Moves known = game;
  // The second move becomes (4, 16), the point of node 2, so this game follows nodes 1 and 2.
  known[1] = at("dp");

  // The first two moves follow nodes 1 and 2, and the other 18 are added.
  MergedGame merged = merge_opening_game(known, any_game, run);
  EXPECT_TRUE(merged.accepted);
  EXPECT_EQ(merged.nodes_added, 18);
  EXPECT_EQ(node(2).child_count, 1);
  EXPECT_EQ(node(node(2).children[1]).ZX, known[2].x);

  merged = merge_opening_game(game, any_game, run);
  // Its second move (1, 1) is not node 2, so 19 nodes are added under node 1.
  EXPECT_EQ(merged.nodes_added, 19) << "leaves the tree at move 2";
  EXPECT_EQ(node(1).child_count, 2);

  merged = merge_opening_game(game, any_game, run);
  EXPECT_TRUE(merged.accepted);
  EXPECT_EQ(merged.nodes_added, 0) << "the whole game is in the tree";
  EXPECT_EQ(run.import_game_count, 3);
  // The run keeps totals over every merge: 3 games and 18 + 19 nodes.
  EXPECT_EQ(run.import_node_count, 37);
  EXPECT_EQ(run.import_stop, 0);

  // Six moves are too few for entry 27: the game is refused and not counted.
  merged = merge_opening_game(Moves(game.begin(), game.begin() + 6), any_game, run);
  EXPECT_FALSE(merged.accepted);
  EXPECT_EQ(run.import_game_count, 3);
}

TEST_F(OpeningMergeTest, NewNodesTakeTheLowestFreeIds) {
  test::add_opening_node(1, 0, 16, 4);
  test::add_opening_node(3, 0, 4, 4);
  occupy(5, 9);
  // Its first point (1, 1) is no child of the root, so all seven moves are new.
  merge_opening_game(distinct_line(at("aa"), 7), any_game, run);
  std::vector<std::int32_t> line;
  // Walks from the root's third child down each node's first child until a node with no children.
  for (std::int32_t id = node(0).children[3]; id != 0; id = node(id).child_count ? node(id).children[1] : 0)
    line.push_back(id);
  // Free ids are taken lowest first: 2 and 4, then 10 up, past the occupied 5..9.
  EXPECT_EQ(line, (std::vector<std::int32_t>{2, 4, 10, 11, 12, 13, 14}));
  EXPECT_EQ(node(14).FF, 13);
}

TEST_F(OpeningMergeTest, AFullNodeOrAFullTreeEndsTheGameWithNothingHalfLinked) {
  // Thirty root children, each at (i % 19 + 1, i / 19 + 1); a 31st has no room.
  for (std::int16_t i = 1; i <= 30; ++i) test::add_opening_node(i, 0, i % 19 + 1, i / 19 + 1);
  MergedGame merged = merge_opening_game(distinct_line(at("ss"), 7), any_game, run);
  EXPECT_TRUE(merged.accepted);
  EXPECT_EQ(merged.nodes_added, 0);
  EXPECT_EQ(node(0).child_count, 30);
  // The refused game took no id: 31 is still free.
  EXPECT_EQ(node(31).FF, -1);

  // Three ids left in the whole tree.
  occupy(31, kOpeningMaxId);
  // Only ids 100, 2000 and 300000 are free.
  for (const std::int32_t id : {100, 2000, 300000}) node(id).FF = -1;
  // Child 1 is (2, 1): the game follows it, then takes the three ids and ends.
  merged = merge_opening_game(distinct_line({2, 1}, 10), any_game, run);
  EXPECT_EQ(merged.nodes_added, 3);
  EXPECT_EQ(node(100).FF, 1);
  EXPECT_EQ(node(2000).child_count, 1);
  EXPECT_EQ(node(300000).FF, 2000);
  // The game ends with the ids; the last node added is left with no children and nothing partly
  // linked.
  EXPECT_EQ(node(300000).child_count, 0);
  // No id is free, so no node is added.
  merged = merge_opening_game(distinct_line(at("ss"), 7), any_game, run);
  EXPECT_EQ(merged.nodes_added, 0);
}

TEST_F(OpeningMergeTest, AnIdOf299000StopsTheRunAfterTheWholeGame) {
  // The first free id is kImportStopId - 1, so the seven new nodes run through kImportStopId + 5
  // and include the stop id.
  occupy(1, kImportStopId - 2);
  const MergedGame merged = merge_opening_game(distinct_line(at("pd"), 7), any_game, run);
  EXPECT_EQ(merged.nodes_added, 7);
  // The stop id raises the stop flag, yet the game is still merged to its end.
  EXPECT_EQ(run.import_stop, 1);
  EXPECT_EQ(node(kImportStopId + 5).FF, kImportStopId + 4);
}

// The designer with a sub-library loaded and entry 27 chosen (no rule but 7 moves; 70
// moves used), over a folder tree of records.
class OpeningImportDesignerTest : public test::BoardWindowFixture {
 protected:
  void SetUp() override {
    BoardWindowFixture::SetUp();
    test::reset_opening_library();
    test::write_nineteen_opening_names();
    // Child 1 at (16, 4) is already in the tree when each test starts.
    test::write_raw_opening_library("lib3.orv2", {{0, -2, 0, 0, "根", "root"}, {1, 0, 16, 4, "", ""}});
    designer.Form_Load();
    designer.Combo_bujuku_Click(4);
    designer.Command_in_dsk_Click();
    messages.shown.clear();
    // Set directly after the load, so the panel handlers see entry 27.
    designer.selected_opening_entry = 27;
    tree = folder->path() / "games";
    fs::create_directories(tree);
  }

  void write_game(const fs::path& file, const Moves& moves) const {
    fs::create_directories(file.parent_path());
    write_file_bytes(file, sgf_of(moves));
  }
  // The first moves of the root's children, in child order (the order they came in).
  static std::vector<std::int16_t> root_columns() {
    std::vector<std::int16_t> columns;
    const OpeningNode& root = opening_library().opening_nodes[0];
    // Each imported line starts at a different row-1 point, so its ZX tells which file it came
    // from.
    for (long k = 2; k <= root.child_count; ++k) columns.push_back(opening_library().opening_nodes[root.children[k]].ZX);
    return columns;
  }
  // The zero delay keeps the walk from waiting between items.
  void start() { designer.Command_st_Click(tree, std::chrono::milliseconds{0}); }

  DrawingSurface surface;
  OpeningDesigner designer{surface};
  fs::path tree;
};

// Window events that run an action at their n-th call.
class EventsAt final : public EventPump {
 public:
  EventsAt(int n, std::function<void()> action) : n_(n), action_(std::move(action)) {}
  void process_events() override {
    // The action runs on exactly the n-th call, once.
    if (++calls == n_) action_();
  }
  int calls = 0;

 private:
  int n_;
  std::function<void()> action_;
};

TEST_F(OpeningImportDesignerTest, TheAutoButtonRefusesUnconvertibleEntriesAndUnloadedLibraries) {
  // With entry 27 and a loaded library the panel opens.
  designer.Command_auto_Click();
  EXPECT_TRUE(designer.Frame_zdzh_visible);
  designer.Command_close_Click();
  EXPECT_FALSE(designer.Frame_zdzh_visible);

  for (const std::int16_t entry : {0, 19}) {
    designer.selected_opening_entry = entry;
    designer.Command_auto_Click();
    // Entries 0 and 19 are refused before the loaded library is looked at.
    EXPECT_EQ(messages.last_text(), "本库无法自动转换！") << "even with a library loaded";
    EXPECT_FALSE(designer.Frame_zdzh_visible);
  }
  // Entry 5 was chosen but not loaded, so the tree does not count as open.
  designer.Combo_bujuku_Click(5);
  messages.shown.clear();
  designer.Command_auto_Click();
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"先打开！"}));
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::none);
  EXPECT_FALSE(designer.Frame_zdzh_visible);
}

TEST_F(OpeningImportDesignerTest, TheWalkTakesSubfoldersFirstAndEndsInNoLinkLoop) {
  // Each file starts at a different point of row 1, so root_columns shows the order the files were
  // merged in.
  write_game(tree / "a" / "a1.sgf", distinct_line({2, 1}, 7));
  write_game(tree / "a" / "sub" / "s.sgf", distinct_line({3, 1}, 7));
  write_game(tree / "B" / "b.SGF", distinct_line({4, 1}, 7));
  write_game(tree / "Y.SGF", distinct_line({5, 1}, 7));
  // Ends in .bak, so it is not taken as a record.
  write_game(tree / "y.sgf.bak", distinct_line({6, 1}, 7));
  write_game(tree / "z.sgf", distinct_line({7, 1}, 7));
  // Six moves are too few for entry 27: the file is not merged or counted.
  write_game(tree / "six.sgf", distinct_line({8, 1}, 6));
  // Two directory links leading back up the tree; the walk must end and merge no file twice.
  fs::create_directory_symlink(tree, tree / "a" / "loop");
  fs::create_directory_symlink(tree / "a", tree / "a" / "sub" / "up");

  start();
  // a/sub comes before a's own file, folders a and B before the top files, and the top files run Y
  // then z.
  EXPECT_EQ(root_columns(), (std::vector<std::int16_t>{3, 2, 4, 5, 7}));
  EXPECT_EQ(designer.import_run.import_game_count, 5);
  // Five games of seven moves each.
  EXPECT_EQ(designer.import_run.import_node_count, 35);
  EXPECT_EQ(designer.library_modified, -1);
  EXPECT_EQ(designer.Text_fname, "z    4");
  EXPECT_EQ(designer.import_run.import_start_folder, tree);
  EXPECT_FALSE(designer.import_running());
  EXPECT_EQ(opening_library().opening_busy, 0);

  // A second run finds every game in the tree: they count, nothing changes.
  designer.library_modified = 0;
  designer.Text_EN = "mine";
  start();
  EXPECT_EQ(designer.import_run.import_game_count, 5);
  // Every move is already in the tree, so nothing is added, while the five games are still
  // counted.
  EXPECT_EQ(designer.import_run.import_node_count, 0);
  EXPECT_EQ(designer.library_modified, 0);
  EXPECT_EQ(designer.Text_EN, "mine");
}

TEST_F(OpeningImportDesignerTest, TheHundredthNodeIsShownInTheEnglishBox) {
  write_game(tree / "70.sgf", distinct_line({2, 1}, 70));
  write_game(tree / "29.sgf", distinct_line({3, 1}, 29));
  write_game(tree / "07.sgf", distinct_line({4, 1}, 7));
  designer.Text_EN = "mine";
  // Calls the per-file handler directly, outside any walk.
  designer.file_chuli(tree / "70.sgf");
  designer.file_chuli(tree / "29.sgf");
  // The 70 and 29 new moves give 99, below the 100 at which the English box is written.
  EXPECT_EQ(designer.import_run.import_node_count, 99);
  EXPECT_EQ(designer.Text_EN, "mine");
  designer.file_chuli(tree / "07.sgf");
  // The third file takes the count past 100, so the box shows the running count.
  EXPECT_EQ(designer.Text_EN, "add=100");
  EXPECT_EQ(designer.Text_fname, "07    2");
}

TEST_F(OpeningImportDesignerTest, StopsBeforeTheNextItemAndLeavesTheTreeFree) {
  write_game(tree / "a" / "1.sgf", distinct_line({2, 1}, 7));
  write_game(tree / "a" / "2.sgf", distinct_line({3, 1}, 7));
  write_game(tree / "b" / "3.sgf", distinct_line({4, 1}, 7));
  write_game(tree / "4.sgf", distinct_line({5, 1}, 7));
  // Events run before folder a, before 1.sgf and before 2.sgf: 结束 at the third.
  EventsAt events_at(3, [this] { designer.Command_end_Click(); });
  services().events = &events_at;
  start();
  EXPECT_EQ(root_columns(), (std::vector<std::int16_t>{2}));
  EXPECT_EQ(designer.import_run.import_stop, 1);
  // The busy flag is cleared when the walk stops early.
  EXPECT_EQ(opening_library().opening_busy, 0);
}

TEST_F(OpeningImportDesignerTest, NothingElseTouchesTheTreeWhileAWalkRuns) {
  write_game(tree / "1.sgf", distinct_line({2, 1}, 7));
  write_game(tree / "2.sgf", distinct_line({3, 1}, 7));
  std::vector<std::string> during;
  std::string busy;
  EventsAt events_at(2, [&] {
    // Read during the walk, while the import holds the tree.
    busy = LongAction::busy_message();  // it names the import that runs
    // Load, save and entry choice each show the busy message; the second start and the close show
    // nothing.
    designer.Command_in_dsk_Click();
    designer.Command_save_dsk_Click();
    designer.Combo_bujuku_Click(5);
    designer.Command_st_Click(tree, std::chrono::milliseconds{0});  // a second start is ignored
    designer.Command_close_Click();
    during = messages.texts();
    // Closing the window is refused while the walk runs.
    EXPECT_FALSE(designer.Form_QueryUnload());
  });
  services().events = &events_at;
  designer.Command_auto_Click();
  start();
  EXPECT_NE(busy.find("布局库"), std::string::npos);
  // Exactly three boxes, one for each refused handler.
  EXPECT_EQ(during, (std::vector<std::string>{busy, busy, busy}));
  EXPECT_TRUE(designer.Frame_zdzh_visible) << "关闭 waits for the walk";
  EXPECT_EQ(designer.import_run.import_game_count, 2);
  EXPECT_EQ(opening_library().opening_file_name, "lib3.orv2");
  EXPECT_EQ(root_columns(), (std::vector<std::int16_t>{2, 3}));

  // After the walk a save writes the merged tree and closes the panel.
  designer.Command_save_dsk_Click();
  EXPECT_EQ(designer.library_modified, 0);
  EXPECT_FALSE(designer.Frame_zdzh_visible);
  load_opening_library("lib3.orv2", 0);
  // The file now holds (16, 4) and both imported first moves.
  EXPECT_EQ(opening_library().opening_nodes[0].child_count, 3);
}

TEST_F(OpeningImportDesignerTest, ANodeOf299000EndsTheWalkAfterItsGame) {
  write_game(tree / "1.sgf", distinct_line({2, 1}, 7));
  write_game(tree / "2.sgf", distinct_line({3, 1}, 7));
  // Marks ids 2 up to kImportStopId - 2 as used, so the first game's seven nodes reach past the
  // stop id.
  for (std::int32_t id = 2; id <= kImportStopId - 2; ++id) opening_library().opening_nodes[id].FF = 0;
  start();
  // The stop id is reached inside 1.sgf: that game is merged whole and 2.sgf never is.
  EXPECT_EQ(root_columns(), (std::vector<std::int16_t>{2}));
  EXPECT_EQ(designer.import_run.import_node_count, 7);
  EXPECT_EQ(opening_library().opening_nodes[kImportStopId + 5].FF, kImportStopId + 4);
}

}  // namespace
}  // namespace orv
