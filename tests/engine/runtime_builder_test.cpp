#include "engine/runtime_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "engine/runtime_codec.h"
#include "engine/runtime_loader.h"
#include "tests/support/design_tree_fixture.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::add_design_node;
using test::DesignSpan;
using test::expect_library;

// One of the two builders with what a test needs around it.
struct Builder {
  const char* name;
  const RuntimeFormat& format;
  void (*build)();
  void (*load)();
  DesignSpan (*tree)();
  std::int16_t& (*design_loaded)();
  RuntimeLibraryRef (*library)();
  // The messages of a successful build whose highest id is n.
  std::vector<std::string> (*done)(std::int32_t n);
  const char* progress;
};

const Builder kJoseki{
    "corner joseki",
    kJosekiRuntime,
    Joseki_load_SJK_TO_YXK,
    load_joseki_runtime_library,
    test::joseki_design_span,
    []() -> std::int16_t& { return joseki_design_tree().joseki_design_loaded; },
    joseki_runtime_ref,
    [](std::int32_t n) {
      return std::vector<std::string>{
          "角定式运行库转换阶段1完毕！" + std::to_string(n) + "个定式装入！",
          "角定式运行库转换完毕！" + std::to_string(n) + "个定式装入！"};
    },
    "正在加载角定式运行库  ",
};

const Builder kHalfGame{
    "half-game",
    kHalfGameRuntime,
    banJU_load_SJK_TO_YXK,
    load_half_game_runtime,
    test::half_game_design_span,
    []() -> std::int16_t& { return half_game_design_tree().half_game_design_loaded; },
    half_game_runtime_ref,
    [](std::int32_t n) {
      return std::vector<std::string>{"半局运行库转换完毕！" + std::to_string(n) + "个半局装入！"};
    },
    "正在加载半局定式运行库  ",
};

const Builder* const kBuilders[] = {&kJoseki, &kHalfGame};

class RuntimeBuilderTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    messages.shown.clear();
    trace.progress.clear();
    trace.appended.clear();
    set_interface_language(kChinese);
    for (const Builder* b : kBuilders) {
      b->library().clear();
      test::reset_design_tree(b->tree());
      b->design_loaded() = -1;
    }
  }

  static std::string file_bytes(const Builder& b) {
    return test::read_file_bytes(program_path(b.format.file));
  }

  // Builds and loads the tree now in memory: the library in use and its file.
  void build_and_load(const Builder& b) {
    messages.shown.clear();
    b.build();
    ASSERT_EQ(messages.texts(), b.done(b.library().top_id)) << b.name;
    messages.shown.clear();
    b.load();
    ASSERT_TRUE(messages.shown.empty()) << messages.last_text();
    ASSERT_EQ(b.library().loaded, -1);
    messages.shown.clear();
  }

  // The library file and the library in memory as they stand.
  struct Previous {
    std::string file;
    RuntimeTables library;
  };
  static Previous previous(const Builder& b) {
    return {file_bytes(b), test::copy_library(b.library())};
  }
  static void expect_unchanged(const Builder& b, const Previous& p) {
    EXPECT_EQ(file_bytes(b), p.file);
    expect_library(b.library(), p.library);
  }

  // The keys of the library in memory are those an independent grouping gives, and its
  // file loads back into exactly that library.
  void expect_grouped_and_loaded_back(const Builder& b) {
    const RuntimeLibraryRef lib = b.library();
    RuntimeTables regrouped = test::copy_library(lib);
    test::index_by_key(regrouped, b.format);
    expect_library(lib, regrouped);

    const RuntimeTables built = test::copy_library(lib);
    messages.shown.clear();
    b.load();
    EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
    EXPECT_EQ(lib.loaded, -1);
    expect_library(lib, built);
  }
};

// The position of a record as a diagram, rows y = 1..height of x = 1..width.
test::Diagram record_diagram(const RuntimeNode& r, int width, int height) {
  test::Diagram rows;
  for (int y = 1; y <= height; ++y) {
    std::string row;
    for (int x = 1; x <= width; ++x) row += r.QPXY[x][y] == 1 ? 'X' : r.QPXY[x][y] == -1 ? 'O' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The fixture tree: the root; a stone at 4-4 with edge-shift cases below it; a capture in
// the corner followed by a pass; stones beyond the 11 x 11 corner; and a node with 40
// children. Node n of the sketch gets the id id_of(n).
struct FixtureNode {
  int n;
  int parent;
  PointXY move;
};
const FixtureNode kFixture[] = {
    {1, 0, {4, 4}},    {2, 1, {10, 3}},  {3, 2, {11, 4}},  {4, 1, {3, 10}},  {5, 1, {19, 3}},
    {10, 0, {2, 1}},   {11, 10, {1, 1}}, {12, 11, {1, 2}}, {13, 12, {0, 0}}, {14, 13, {3, 3}},
    {20, 0, {13, 5}},  {21, 20, {4, 4}}, {22, 0, {13, 13}}, {23, 0, {16, 3}}, {24, 0, {5, 14}},
    {30, 0, {4, 3}},
};

void build_fixture_tree(DesignSpan tree, const std::function<std::int32_t(int)>& id_of) {
  for (const FixtureNode& f : kFixture) {
    DesignNode& node = add_design_node(tree, id_of(f.n), id_of(f.parent), f.move);
    node.QQ = static_cast<std::int16_t>(f.n % 3);
    node.TS = static_cast<std::int16_t>(f.n % 5 - 1);
    node.PS = f.n == 21 ? 1 : 0;
    node.JJD = static_cast<std::int16_t>(f.n % 7);
  }
  // Node 30 (black 4-3) has 40 white children on x 6..15, y 1..4: sketch numbers 100..139.
  for (int k = 0; k < 40; ++k)
    add_design_node(tree, id_of(100 + k), id_of(30),
                    {static_cast<std::int16_t>(6 + k % 10), static_cast<std::int16_t>(1 + k / 10)});
}

struct Expected {
  int n;
  PointXY move;
  std::int16_t NEXTHB, XCD, YCD, BIG_joseki;
};
const Expected kExpected[] = {
    {0, {0, 0}, 1, 0, 0, 0},     {1, {4, 4}, -1, 0, 0, 0},   {2, {10, 3}, 1, 1, 0, 0},
    {3, {11, 4}, -1, 0, 0, 0},   {4, {3, 10}, 1, 0, 1, 0},   {5, {19, 3}, 1, 0, 0, 0},
    {10, {2, 1}, -1, 0, 0, 0},   {11, {1, 1}, 1, 0, 0, 0},   {12, {1, 2}, -1, 0, 0, 0},
    {13, {0, 0}, 1, 0, 0, 0},    {14, {3, 3}, -1, 0, 0, 0},  {20, {13, 5}, -1, 0, 0, 1},
    {21, {4, 4}, 1, 0, 0, 1},    {22, {13, 13}, -1, 0, 0, 0}, {23, {16, 3}, -1, 1, 0, 0},
    {24, {5, 14}, -1, 0, 0, 1},  {100, {6, 1}, 1, 0, 0, 0},  {101, {7, 1}, 1, 0, 0, 0},
    {111, {7, 2}, 1, 1, 0, 0},   {139, {15, 4}, 1, 1, 0, 1},
};

// The fixture tree compiled, written, loaded back: the records carry what the tree says,
// the keys are grouped as an independent grouping does it, and the loaded library is the
// one the build left in memory. Ids above 100000 (up to 320000) compile as well.
TEST_F(RuntimeBuilderTest, FixtureTreeCompilesAndLoadsBackExactly) {
  struct Case {
    const Builder* builder;
    std::int32_t offset;
  };
  for (const Case& c : {Case{&kJoseki, 0}, Case{&kJoseki, 200000}, Case{&kHalfGame, 0}}) {
    const Builder& b = *c.builder;
    SCOPED_TRACE(std::string(b.name) + " offset " + std::to_string(c.offset));
    SetUp();
    // In the high variant node 5 takes the top id 320000.
    const auto id_of = [&](int n) -> std::int32_t {
      if (n == 0) return 0;
      if (c.offset && n == 5) return 320000;
      return n + c.offset;
    };
    build_fixture_tree(b.tree(), id_of);
    const std::int32_t top = c.offset ? 320000 : 139;

    b.build();
    ASSERT_EQ(messages.texts(), b.done(top));
    const RuntimeLibraryRef lib = b.library();
    EXPECT_EQ(lib.loaded, 0) << "a build does not load the library";
    EXPECT_EQ(lib.top_id, top);
    ASSERT_EQ(lib.nodes.size(), 17u + 40u);

    const bool joseki = &b == &kJoseki;
    for (const Expected& e : kExpected) {
      SCOPED_TRACE(e.n);
      const RuntimeNode r = lib.nodes.node(id_of(e.n));
      EXPECT_EQ((PointXY{r.QX, r.QY}), e.move);
      EXPECT_EQ(r.NEXTHB, e.NEXTHB);
      EXPECT_EQ(r.XCD, e.XCD);
      EXPECT_EQ(r.YCD, e.YCD);
      EXPECT_EQ(r.BIG, joseki ? e.BIG_joseki : 0);
    }
    const DesignSpan tree = b.tree();
    for (const FixtureNode& f : kFixture) {
      const RuntimeNode r = lib.nodes.node(id_of(f.n));
      const DesignNode& d = tree[static_cast<std::size_t>(id_of(f.n))];
      EXPECT_EQ(r.FF, id_of(f.parent)) << f.n;
      EXPECT_EQ(r.QQ, d.QQ) << f.n;
      EXPECT_EQ(r.TS, d.TS) << f.n;
      EXPECT_EQ(r.PS, d.PS) << f.n;
      EXPECT_EQ(r.JJD, d.JJD) << f.n;
    }
    EXPECT_EQ(lib.nodes[0].FF, -2);

    // The capture takes the white corner stone off, for the node and below the pass.
    for (const int n : {12, 13})
      EXPECT_EQ(record_diagram(lib.nodes.node(id_of(n)), 3, 3), (test::Diagram{".X.", "X..", "..."}))
          << n;
    EXPECT_EQ(record_diagram(lib.nodes.node(id_of(14)), 3, 3), (test::Diagram{".X.", "X..", "..X"}));
    EXPECT_EQ(record_diagram(lib.nodes.node(id_of(11)), 3, 3), (test::Diagram{"OX.", "...", "..."}));
    // Only the library's area is kept: 15 x 15 for the corner, 19 x 12 for the half-game.
    EXPECT_EQ(lib.nodes[id_of(23)].QPXY.at(16, 3), joseki ? 0 : 1);
    EXPECT_EQ(lib.nodes[id_of(24)].QPXY.at(5, 14), joseki ? 1 : 0);

    // The node of 40 children, in child order.
    const RuntimeNode wide = lib.nodes.node(id_of(30));
    ASSERT_EQ(wide.ZS, 40);
    std::string moves;
    std::string ids;
    for (int k = 0; k < 40; ++k) {
      const int x = 6 + k % 10;
      moves += "[" + std::string(x < 10 ? "0" : "") + std::to_string(x) + "0" +
               std::to_string(1 + k / 10) + "]";
      ids += "[" + std::to_string(id_of(100 + k)) + "]";
    }
    EXPECT_EQ(encode_child_moves(wide.ZZ, wide.ZS), moves);
    EXPECT_EQ(encode_child_ids(wide.ZZCC, wide.ZS), ids);
    const RuntimeNode before_pass = lib.nodes.node(id_of(12));
    EXPECT_EQ(encode_child_moves(before_pass.ZZ, before_pass.ZS), "[0000]");

    expect_grouped_and_loaded_back(b);
  }
}

TEST_F(RuntimeBuilderTest, RootOnlyTreeGivesOneRecordAndAFileThatLoads) {
  for (const Builder* b : kBuilders) {
    SCOPED_TRACE(b->name);
    messages.shown.clear();
    b->build();
    EXPECT_EQ(messages.texts(), b->done(0));
    const RuntimeLibraryRef lib = b->library();
    EXPECT_EQ(lib.nodes.ids(), std::vector<std::int32_t>{0});
    EXPECT_EQ(lib.nodes[0].NEXTHB, 1);
    EXPECT_EQ(lib.key_counts[0], 1);
    EXPECT_EQ(lib.key_counts[1], 0);
    const KeyIndexEntry& key = lib.key_index(0, 1);
    EXPECT_EQ(key.TZ, std::string(static_cast<std::size_t>(b->format.key_length), '0'));
    EXPECT_EQ(key.SM, 1);
    EXPECT_EQ(key.DHS, 1);
    EXPECT_EQ(lib.key_members[1], 0);
    EXPECT_EQ(lib.key_members[2], -1);
    expect_grouped_and_loaded_back(*b);
  }
}

// Random trees of legal moves in a small corner, with captures: every record holds the
// position of its line played on a slot, and the file loads back into the same library.
TEST_F(RuntimeBuilderTest, RandomTreesGiveThePositionsOfTheirLinesPlayedOnASlot) {
  for (const Builder* b : kBuilders) {
    SCOPED_TRACE(b->name);
    test::RandomTreeShape shape;
    shape.nodes = 1500;
    shape.extent = 7;
    shape.rows = 7;
    shape.max_children = 6;
    shape.max_depth = 45;
    shape.pass_chance = 0.03;
    test::random_design_tree(b->tree(), b->format, shape, 11);
    b->build();
    ASSERT_EQ(messages.texts(), b->done(shape.nodes - 1));
    messages.shown.clear();

    const RuntimeLibraryRef lib = b->library();
    const DesignSpan tree = b->tree();
    ASSERT_EQ(lib.nodes.size(), static_cast<std::size_t>(shape.nodes));
    const RuntimeNode empty_record;
    int captured = 0;
    for (std::int32_t id = 0; id < shape.nodes; ++id) {
      const std::vector<PointXY> line = test::design_line(tree, id);
      test::play_line_on_slot(30, line);
      RuntimeNode expected = empty_record;
      for (int x = 1; x <= b->format.area_width; ++x)
        for (int y = 1; y <= b->format.area_height; ++y)
          expected.QPXY[x][y] = static_cast<std::int8_t>(board_state().board_cells[30][x][y].colour);
      const RuntimeNode r = lib.nodes.node(id);
      ASSERT_EQ(record_diagram(r, 19, 19), record_diagram(expected, 19, 19)) << "record " << id;
      ASSERT_EQ(r.NEXTHB, line.size() % 2 == 0 ? 1 : -1) << id;
      const DesignNode& d = tree[static_cast<std::size_t>(id)];
      ASSERT_EQ(r.ZS, d.child_count);
      for (long k = 1; k <= d.child_count; ++k) {
        ASSERT_EQ(r.ZZCC[k], d.children[k]);
        const DesignNode& child = tree[static_cast<std::size_t>(d.children[k])];
        ASSERT_EQ(r.ZZ[k], (PointXY{child.ZX, child.ZY}));
      }
      int stones = 0;
      for (const PointXY m : line) stones += m.x > 0 ? 1 : 0;
      int on_board = 0;
      for (int x = 1; x <= 19; ++x)
        for (int y = 1; y <= 19; ++y) on_board += r.QPXY[x][y] != 0 ? 1 : 0;
      captured += stones - on_board;
    }
    EXPECT_GT(captured, 0) << "the tree should hold captures";
    expect_grouped_and_loaded_back(*b);
  }
}

// Larger random trees in the shapes of the full-size libraries (the corner tree in a
// 13 x 13 corner, the half-game tree on its band of 12 rows): the files written are the
// very bytes the builders have always written for these trees.
TEST_F(RuntimeBuilderTest, LargeRandomTreesGiveTheSameFilesByteForByte) {
  struct Case {
    const Builder* builder;
    test::RandomTreeShape shape;
    unsigned seed;
    std::uint64_t checksum;
    std::size_t bytes;
  };
  const Case cases[] = {
      {&kJoseki, test::joseki_tree_shape(12000, 13), 77, 13674945590226214327ull, 1425408},
      {&kHalfGame, test::half_game_tree_shape(6000), 78, 2633010307584513406ull, 757760},
  };
  for (const Case& c : cases) {
    const Builder& b = *c.builder;
    SCOPED_TRACE(b.name);
    SetUp();
    test::random_design_tree(b.tree(), b.format, c.shape, c.seed);
    b.build();
    ASSERT_EQ(messages.texts(), b.done(c.shape.nodes - 1));
    const std::string bytes = file_bytes(b);
    EXPECT_EQ(bytes.size(), c.bytes);
    EXPECT_EQ(test::library_file_checksum(bytes), c.checksum);
  }
}

// A tree the replay cannot follow ends the build with the failure and its reason, before
// anything is written or replaced (for the corner library: phase 1 fails, and phase 2
// does not run).
TEST_F(RuntimeBuilderTest, ABrokenTreeEndsTheBuildAndKeepsFileAndLibrary) {
  struct Case {
    const char* what;
    std::function<void(DesignSpan)> damage;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"free child", [](DesignSpan t) { t[2].FF = kFreeNode; }, "child 2 is a free node"},
      {"child of another",
       [](DesignSpan t) { t[3].FF = 1; }, "child 3 has parent 1"},
      {"listed twice",
       [](DesignSpan t) { t[1].children[++t[1].child_count] = 2; }, "listed twice"},
      {"off the board", [](DesignSpan t) { t[3].ZX = 20; }, "move (20, 4) outside the board"},
      {"on a stone", [](DesignSpan t) { t[3].ZX = 4; t[3].ZY = 4; }, "move (4, 4) on a stone"},
      {"no root", [](DesignSpan t) { t[0].FF = kFreeNode; }, "no root"},
  };
  for (const Builder* b : kBuilders) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b->name) + ": " + c.what);
      SetUp();
      // 0 - 1 (4,4) - 2 (10,3) - 3 (11,4); 1 also has 4 (3,10).
      const DesignSpan tree = b->tree();
      add_design_node(tree, 1, 0, {4, 4});
      add_design_node(tree, 2, 1, {10, 3});
      add_design_node(tree, 3, 2, {11, 4});
      add_design_node(tree, 4, 1, {3, 10});
      build_and_load(*b);
      const Previous before = previous(*b);

      c.damage(tree);
      b->build();
      ASSERT_EQ(messages.shown.size(), 1u) << messages.last_text();
      const std::string text = messages.last_text();
      EXPECT_EQ(text.rfind(std::string(b->format.failure) + "\n", 0), 0u) << text;
      EXPECT_NE(text.find(c.reason), std::string::npos) << text;
      EXPECT_EQ(b->library().loaded, -1);
      expect_unchanged(*b, before);
    }
  }
}

TEST_F(RuntimeBuilderTest, WithoutADesignTreeTheLibraryIsSwitchedOffAndKept) {
  for (const Builder* b : kBuilders) {
    SCOPED_TRACE(b->name);
    add_design_node(b->tree(), 1, 0, {4, 4});
    build_and_load(*b);
    const Previous before = previous(*b);

    b->design_loaded() = 0;
    b->build();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{b->format.failure});
    EXPECT_EQ(b->library().loaded, 0);
    expect_unchanged(*b, before);
    messages.shown.clear();
  }
}

// Lines of distinct moves away from the key points, so that many records share one key.
void fan_out(DesignSpan tree, std::int32_t parent, std::int32_t& next_id, int children,
             std::int16_t row) {
  for (int k = 0; k < children; ++k) {
    const auto x = static_cast<std::int16_t>(1 + k % 19);
    const auto y = static_cast<std::int16_t>(row + k / 19);
    add_design_node(tree, next_id++, parent, {x, y});
  }
}

// Beyond a capacity of the key index the build fails before the file is touched; the
// capacity is named under the message.
TEST_F(RuntimeBuilderTest, AnExceededKeyCapacityFailsBeforeTheFileIsTouched) {
  struct Case {
    const Builder* builder;
    std::function<void(DesignSpan)> grow;
    const char* reason;
  };
  const std::vector<Case> cases{
      // Black to move with no stone on the key points: the root, 40 x 40 grandchildren
      // and 400 more two levels further down make 2001.
      {&kJoseki,
       [](DesignSpan t) {
         std::int32_t next = 1;
         fan_out(t, 0, next, 40, 10);
         for (std::int32_t p = 1; p <= 40; ++p) fan_out(t, p, next, 40, 13);
         for (std::int32_t p = 41; p <= 50; ++p) {
           const std::int32_t mid = next;
           add_design_node(t, next++, p, {19, 19});
           fan_out(t, mid, next, 40, 16);
         }
       },
       "more than 2000 records with the key 000000000 and black to move"},
      {&kHalfGame,
       [](DesignSpan t) {
         std::int32_t next = 1;
         fan_out(t, 0, next, 40, 6);
         for (std::int32_t p = 1; p <= 40; ++p) fan_out(t, p, next, 40, 9);
       },
       "more than 500 records with the key 00000000 and black to move"},
      // Every pattern of the eight key points, black stones played with white passing and
      // white stones after black's passes (in point order, as a trie): 6561 keys with
      // black to move.
      {&kHalfGame,
       [](DesignSpan t) {
         std::int32_t next = 1;
         const auto& points = kHalfGameRuntime.key_points;
         const auto add = [&](std::int32_t parent, PointXY move) {
           add_design_node(t, next, parent, move);
           return next++;
         };
         std::function<void(std::int32_t, int)> grow = [&](std::int32_t node, int first) {
           for (int i = first; i < 8; ++i)
             grow(add(add(node, points[static_cast<std::size_t>(i)]), {0, 0}), i + 1);
           if (first == 8) return;
           const std::int32_t pass = add(node, {0, 0});
           for (int i = first; i < 8; ++i) grow(add(pass, points[static_cast<std::size_t>(i)]), i + 1);
         };
         grow(0, 0);
       },
       "more than 2000 keys with"},
  };
  for (const Case& c : cases) {
    const Builder& b = *c.builder;
    SCOPED_TRACE(std::string(b.name) + ": " + c.reason);
    SetUp();
    c.grow(b.tree());
    b.build();
    const std::vector<std::string> texts = messages.texts();
    ASSERT_FALSE(texts.empty());
    if (&b == &kJoseki) {
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[0].rfind("角定式运行库转换阶段1完毕！", 0), 0u) << texts[0];
    } else {
      ASSERT_EQ(texts.size(), 1u);
    }
    EXPECT_EQ(texts.back().rfind(std::string(b.format.failure) + "\n", 0), 0u) << texts.back();
    EXPECT_NE(texts.back().find(c.reason), std::string::npos) << texts.back();
    EXPECT_FALSE(fs::exists(program_path(b.format.file)));
    EXPECT_TRUE(b.library().nodes.empty());
  }
}

// A failure while the file is written leaves the old file byte for byte and the old
// library in use; once the cause is gone the same build succeeds.
TEST_F(RuntimeBuilderTest, AFailedWriteKeepsTheOldFileAndTheOldLibrary) {
  struct Case {
    const char* what;
    std::function<void(const Builder&)> inject;
    std::function<void(const Builder&)> remove;
    const char* message;
  };
  const std::vector<Case> cases{
      {"a row refused inside the transaction",
       [](const Builder& b) {
         test::run_sql(b.format.template_file,
                       "CREATE TRIGGER refuse BEFORE INSERT ON JDS WHEN NEW.II = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'injected failure'); END;");
       },
       [](const Builder& b) { test::run_sql(b.format.template_file, "DROP TRIGGER refuse;"); },
       nullptr},
      {"the temporary file cannot be made",
       [](const Builder& b) {
         const fs::path blocker = program_path(std::string(b.format.file) + ".writing");
         fs::create_directories(blocker / "inside");
       },
       [](const Builder& b) {
         fs::remove_all(program_path(std::string(b.format.file) + ".writing"));
       },
       "数据库错误！"},
  };
  for (const Builder* b : kBuilders) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b->name) + ": " + c.what);
      SetUp();
      const DesignSpan tree = b->tree();
      add_design_node(tree, 1, 0, {4, 4});
      add_design_node(tree, 2, 1, {16, 4});
      build_and_load(*b);
      const Previous before = previous(*b);

      add_design_node(tree, 3, 1, {3, 3});
      c.inject(*b);
      b->build();
      const std::string text = messages.last_text();
      EXPECT_EQ(text.rfind(c.message ? c.message : b->format.failure, 0), 0u) << text;
      EXPECT_EQ(b->library().loaded, -1);
      expect_unchanged(*b, before);

      c.remove(*b);
      EXPECT_FALSE(fs::exists(program_path(std::string(b->format.file) + ".writing")));
      messages.shown.clear();
      b->build();
      EXPECT_EQ(messages.texts(), b->done(3));
      EXPECT_NE(file_bytes(*b), before.file);
      EXPECT_TRUE(b->library().nodes.contains(3));
    }
  }
}

TEST_F(RuntimeBuilderTest, UnreachedNodesAreLeftOutAndTheRestLoads) {
  for (const Builder* b : kBuilders) {
    SCOPED_TRACE(b->name);
    const DesignSpan tree = b->tree();
    add_design_node(tree, 1, 0, {4, 4});
    // Node 9 names the free node 8 as its parent and stands in no child list.
    tree[9].FF = 8;
    tree[9].ZX = 3;
    tree[9].ZY = 3;
    trace.appended.clear();
    b->build();
    EXPECT_EQ(messages.texts(), b->done(1));
    EXPECT_EQ(b->library().nodes.ids(), (std::vector<std::int32_t>{0, 1}));
    ASSERT_EQ(trace.appended.size(), 1u);
    EXPECT_NE(trace.appended[0].find("1"), std::string::npos);
    messages.shown.clear();
    b->load();
    EXPECT_TRUE(messages.shown.empty()) << messages.last_text();
    EXPECT_EQ(b->library().loaded, -1);
  }
}

// Progress: the id every 100 ids while the tree is read and replayed, then the share of
// the records grouped; window events run at those lines and nowhere else.
TEST_F(RuntimeBuilderTest, ProgressLinesAndEventsEveryHundredIds) {
  for (const Builder* b : kBuilders) {
    SCOPED_TRACE(b->name);
    const DesignSpan tree = b->tree();
    for (std::int32_t id = 1; id <= 250; ++id)
      add_design_node(tree, id, 0 + (id - 1) / 40 * 40,
                      {static_cast<std::int16_t>(1 + id % 19), static_cast<std::int16_t>(1 + id / 19)});
    trace.progress.clear();
    events.calls = 0;
    b->build();
    ASSERT_EQ(messages.texts(), b->done(250));
    const std::string p = b->progress;
    const std::vector<std::string>& lines = trace.progress;
    EXPECT_EQ(events.calls, static_cast<int>(lines.size()));
    for (const std::string& line : lines) EXPECT_EQ(line.rfind(p, 0), 0u) << line;
    const auto shown = [&](const std::string& line) {
      return std::count(lines.begin(), lines.end(), line);
    };
    // The id while the tree is read (every id of the tree's range) and replayed.
    EXPECT_EQ(shown(p + "101"), 2);
    EXPECT_EQ(shown(p + "301"), 1);
    const long last = static_cast<long>(b->tree().size()) - 1;
    EXPECT_EQ(shown(p + std::to_string((last - 1) / 100 * 100 + 1)), 1);
    // (id + 1) / 250 x 100 at ids 1, 101, 201.
    EXPECT_EQ(shown(p + "1%"), 1);
    EXPECT_EQ(shown(p + "41%"), 1);
    EXPECT_EQ(shown(p + "81%"), 1);
    messages.shown.clear();
  }
}

TEST_F(RuntimeBuilderTest, RefusedWhileAnotherLongActionRuns) {
  for (const Builder* b : kBuilders) {
    add_design_node(b->tree(), 1, 0, {4, 4});
    const LongAction other("another load");
    EXPECT_THROW(b->build(), std::runtime_error);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(b->library().nodes.empty());
    EXPECT_FALSE(fs::exists(program_path(b->format.file)));
  }
}

}  // namespace
}  // namespace orv
