#include <gtest/gtest.h>

#include "engine/runtime_library.h"

namespace orv {
namespace {

TEST(RuntimeNodeStore, HoldsSparseIdsAndReplacesARecordWhole) {
  RuntimeNodeStore store(kJosekiRuntime.max_record_id);
  RuntimeNode& high = store.put(250000);
  high.ZS = 1;
  high.ZZCC[1] = 40000;
  high.QPXY[4][4] = kBlack;
  store.put(7).FF = 0;
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(store[250000].ZZCC[1], 40000);
  EXPECT_EQ(store.find(8), nullptr);
  EXPECT_THROW(store[8], std::out_of_range);
  EXPECT_THROW(store.put(320001), std::out_of_range);
  EXPECT_THROW(store.put(-1), std::out_of_range);
  EXPECT_EQ(store.ids(), (std::vector<std::int32_t>{7, 250000}));

  // Putting an id again starts its record afresh: nothing of the old one survives.
  RuntimeNode& again = store.put(250000);
  EXPECT_EQ(store.size(), 2u);
  EXPECT_EQ(again.ZS, 0);
  EXPECT_EQ(again.ZZCC[1], 0);
  EXPECT_EQ(again.QPXY[4][4], kEmpty);
  EXPECT_EQ(store[7].FF, 0);

  // The root's parent -2 and ids past the range name no record; a cleared store starts
  // again from nothing.
  for (const std::int32_t id : {-2, -1, 0, 8, 320000, 320001})
    EXPECT_FALSE(store.contains(id)) << id;
  store.clear();
  EXPECT_TRUE(store.empty());
  EXPECT_FALSE(store.contains(7));
  store.put(320000).FF = 3;
  EXPECT_EQ(store.ids(), std::vector<std::int32_t>{320000});
  EXPECT_EQ(store[320000].FF, 3);
}

TEST(RuntimeLibraryRef, InstallsTablesOfItsOwnLibraryOnly) {
  RuntimeTables tables(kHalfGameRuntime);
  tables.nodes.put(32000).QX = 4;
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
