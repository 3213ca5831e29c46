#include <gtest/gtest.h>

#include <algorithm>

#include "engine/runtime_library.h"
#include "tests/support/runtime_fixture.h"

namespace orv {
namespace {

TEST(RuntimeNodeStore, HoldsSparseIdsAndReplacesARecordWhole) {
  RuntimeNodeStore store(kJosekiRuntime.max_record_id);
  RuntimeNode high;
  high.ZS = 2;
  high.ZZ[1] = PointXY{4, 3};
  high.ZZCC[1] = 40000;
  high.ZZCC[2] = 7;
  high.QPXY[4][4] = kBlack;
  high.QPXY[19][19] = kWhite;
  store.put(250000, high);
  RuntimeNode seven;
  seven.FF = 0;
  seven.ZS = 1;
  seven.ZZCC[1] = 250000;
  store.put(7, seven);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(store[250000].ZS, 2);
  EXPECT_EQ(store.children(store[250000])[0], (RuntimeChild{{4, 3}, 40000}));
  EXPECT_EQ(store.children(store[7])[0].id, 250000);
  const RuntimeNode back = store.node(250000);
  EXPECT_EQ(back.ZZCC[1], 40000);
  EXPECT_EQ(back.ZZ[2], (PointXY{0, 0}));
  EXPECT_EQ(back.QPXY[4][4], kBlack);
  EXPECT_EQ(back.QPXY[19][19], kWhite);
  EXPECT_EQ(store[250000].QPXY.at(4, 4), kBlack);
  EXPECT_EQ(store.find(8), nullptr);
  EXPECT_THROW(store[8], std::out_of_range);
  EXPECT_THROW(store.put(320001, high), std::out_of_range);
  EXPECT_THROW(store.put(-1, high), std::out_of_range);
  EXPECT_EQ(store.ids(), (std::vector<std::int32_t>{7, 250000}));

  // Putting an id again replaces its record whole, with more or fewer children, and
  // leaves the other records' children alone.
  RuntimeNode wider;
  wider.ZS = 3;
  for (long k = 1; k <= 3; ++k) wider.ZZCC[k] = static_cast<std::int32_t>(100 + k);
  store.put(7, wider);
  store.put(250000, RuntimeNode{});
  EXPECT_EQ(store.size(), 2u);
  const RuntimeNode again = store.node(250000);
  EXPECT_EQ(again.ZS, 0);
  EXPECT_EQ(again.ZZCC[1], 0);
  EXPECT_EQ(again.QPXY[4][4], kEmpty);
  EXPECT_EQ(store.node(7).FF, -1);
  EXPECT_EQ(store.node(7).ZZCC[3], 103);

  // A child count or a colour the library cannot hold is refused.
  RuntimeNode bad;
  bad.ZS = 41;
  EXPECT_THROW(store.put(9, bad), std::invalid_argument);
  bad.ZS = 0;
  bad.QPXY[3][3] = 2;
  EXPECT_THROW(store.put(9, bad), std::invalid_argument);
  EXPECT_FALSE(store.contains(9));

  // The root's parent -2 and ids past the range name no record; a cleared store starts
  // again from nothing.
  for (const std::int32_t id : {-2, -1, 0, 8, 320000, 320001})
    EXPECT_FALSE(store.contains(id)) << id;
  store.clear();
  EXPECT_TRUE(store.empty());
  EXPECT_FALSE(store.contains(7));
  RuntimeNode last;
  last.FF = 3;
  store.put(320000, last);
  EXPECT_EQ(store.ids(), std::vector<std::int32_t>{320000});
  EXPECT_EQ(store[320000].FF, 3);
}

// Arranging moves records in memory only: every id still finds its own record and
// children, the ids keep their order, and the named ids stand next to one another.
TEST(RuntimeNodeStore, ArrangesRecordsInMemoryWithoutChangingThem) {
  RuntimeNodeStore store(kJosekiRuntime.max_record_id);
  const std::vector<std::int32_t> ids = {0, 3, 9, 40, 250000, 320000};
  for (const std::int32_t id : ids) {
    RuntimeNode n;
    n.FF = id - 1;
    n.ZS = static_cast<std::int16_t>(id % 4);
    for (long k = 1; k <= n.ZS; ++k) n.ZZCC[k] = static_cast<std::int32_t>(id + k);
    n.QPXY[1 + id % 19][1 + id % 17] = kWhite;
    store.put(id, n);
  }
  std::vector<RuntimeNode> before;
  for (const std::int32_t id : ids) before.push_back(store.node(id));

  store.arrange({250000, 7, 3, 250000, 320000});
  EXPECT_EQ(store.ids(), ids);
  for (std::size_t i = 0; i < ids.size(); ++i)
    test::expect_same_record(store.node(ids[i]), before[i], ids[i]);
  EXPECT_EQ(&store[3], &store[250000] + 1);
  EXPECT_EQ(&store[320000], &store[3] + 1);
  EXPECT_EQ(&store[0], &store[320000] + 1);
  EXPECT_EQ(&store[9], &store[0] + 1);
}

// Places kept ahead for records that come in any order (as a load reads them): the
// records end up where arrange would put them, an id that never comes leaves no gap once
// arranged, and every id keeps its own record.
TEST(RuntimeNodeStore, KeepsPlacesForRecordsThatComeLater) {
  const std::vector<std::int32_t> ids = {0, 3, 9, 40, 250000, 320000};
  const std::vector<std::int32_t> order = {250000, 7, 3, 250000, -5, 320000};
  const auto record_of = [](std::int32_t id) {
    RuntimeNode n;
    n.FF = id - 1;
    n.ZS = static_cast<std::int16_t>(id % 4);
    for (long k = 1; k <= n.ZS; ++k) n.ZZCC[k] = static_cast<std::int32_t>(id + k);
    n.QPXY[1 + id % 19][1 + id % 17] = kWhite;
    return n;
  };
  RuntimeNodeStore arranged(kJosekiRuntime.max_record_id);
  RuntimeNodeStore placed(kJosekiRuntime.max_record_id);
  placed.reserve_places(order, ids.size(), 8);
  EXPECT_TRUE(placed.empty());
  EXPECT_FALSE(placed.contains(3));
  for (const std::int32_t id : {320000, 9, 0, 3, 40, 250000}) {
    arranged.put(id, record_of(id));
    placed.put(id, record_of(id));
  }
  arranged.arrange(order);
  EXPECT_EQ(placed.size(), ids.size());
  EXPECT_EQ(placed.ids(), ids);
  // Id 7 never came: its place is dropped when the store is arranged.
  placed.arrange(order);
  EXPECT_EQ(placed.ids(), ids);
  for (const std::int32_t id : ids) {
    test::expect_same_record(placed.node(id), record_of(id), id);
    EXPECT_EQ(&placed[id] - &placed[ids.front()], &arranged[id] - &arranged[ids.front()]) << id;
  }
  EXPECT_THROW(placed.reserve_places(order, 1, 1), std::logic_error);
}

// Whether the records put into kept places still have to move or not, the arranged store
// lays them out as a store arranged afterwards does: the named ids first, the others in
// increasing id.
TEST(RuntimeNodeStore, KeptPlacesArrangeLikeAStoreArrangedAfterwards) {
  const std::vector<std::int32_t> order = {250000, 3, 250000, 320000, 3};
  const std::vector<std::vector<std::int32_t>> put_orders = {
      {250000, 3, 320000, 0, 9, 40},   // the others come in increasing id
      {0, 9, 40, 320000, 3, 250000},   // the same, the named ids last
      {250000, 3, 320000, 40, 0, 9},   // the others out of order
      {320000, 250000, 3},             // only the named ids
  };
  for (const std::vector<std::int32_t>& puts : put_orders) {
    RuntimeNodeStore expected(kJosekiRuntime.max_record_id);
    RuntimeNodeStore placed(kJosekiRuntime.max_record_id);
    placed.reserve_places(order, puts.size(), 4);
    for (const std::int32_t id : puts) {
      RuntimeNode n;
      n.FF = id - 1;
      n.QPXY[1 + id % 19][1 + id % 17] = kBlack;
      expected.put(id, n);
      placed.put(id, n);
    }
    expected.arrange(order);
    placed.arrange(order);
    std::vector<std::int32_t> ids = puts;
    std::sort(ids.begin(), ids.end());
    ASSERT_EQ(placed.ids(), ids);
    for (const std::int32_t id : ids) {
      test::expect_same_record(placed.node(id), expected.node(id), id);
      EXPECT_EQ(&placed[id] - &placed[250000], &expected[id] - &expected[250000])
          << id << " put " << ::testing::PrintToString(puts);
    }
  }
}

// The quick check over the whole child pool: true only when every child names a record
// held; a child left over from a replaced record counts too (it can only make the check
// answer false, never hide a missing child).
TEST(RuntimeNodeStore, AllChildrenHeldLooksAtEveryChildEntry) {
  const auto with_children = [](std::vector<std::int32_t> kids) {
    RuntimeNode n;
    n.ZS = static_cast<std::int16_t>(kids.size());
    for (std::size_t k = 0; k < kids.size(); ++k) n.ZZCC[static_cast<long>(k) + 1] = kids[k];
    return n;
  };
  struct Case {
    const char* what;
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> puts;
    bool held;
  };
  const Case cases[] = {
      {"no children", {{0, {}}, {5, {}}}, true},
      {"every child held", {{0, {5, 9}}, {5, {9}}, {9, {}}}, true},
      {"a child missing", {{0, {5, 7}}, {5, {}}}, false},
      {"a replaced record's leftover child", {{0, {5, 7}}, {5, {}}, {0, {5}}}, false},
      {"a replaced record whose children moved", {{0, {5}}, {5, {}}, {0, {5, 5}}}, true},
  };
  for (const Case& c : cases) {
    RuntimeNodeStore store(kJosekiRuntime.max_record_id);
    for (const auto& [id, kids] : c.puts) store.put(id, with_children(kids));
    EXPECT_EQ(store.all_children_held(), c.held) << c.what;
  }
}

TEST(RuntimeLibraryRef, InstallsTablesOfItsOwnLibraryOnly) {
  RuntimeTables tables(kHalfGameRuntime);
  RuntimeNode moved;
  moved.QX = 4;
  tables.nodes.put(32000, moved);
  tables.key_counts[1] = 1;
  tables.top_id = 32000;
  const RuntimeLibraryRef half = half_game_runtime_ref();
  half.loaded = -1;
  half.install(std::move(tables));
  EXPECT_EQ(half_game_runtime().half_game_runtime_nodes[32000].QX, 4);
  EXPECT_EQ(half_game_runtime().half_game_top_id, 32000);
  EXPECT_EQ(half_game_runtime().half_game_runtime_loaded, -1);

  RuntimeTables joseki_tables(kJosekiRuntime);
  EXPECT_THROW(half.install(std::move(joseki_tables)), std::invalid_argument);

  half.clear();
  EXPECT_TRUE(half_game_runtime().half_game_runtime_nodes.empty());
  EXPECT_EQ(half_game_runtime().half_game_key_counts[1], 0);
  EXPECT_EQ(half_game_runtime().half_game_runtime_loaded, 0);
}

}  // namespace
}  // namespace orv
