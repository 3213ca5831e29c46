#include "records/record_tree.h"

#include <gtest/gtest.h>

#include "tests/records/record_tree_text.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

class RecordTreeTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    empty_record_tree();
  }
};

TEST_F(RecordTreeTest, AllocatorHandsOutTheLowestFreeNodeCleared) {
  RecordTreeState& s = record_tree_state();
  const std::int16_t a = alloc_tree_node();
  EXPECT_EQ(a, 1);
  // Not linked yet: the same node comes again.
  EXPECT_EQ(alloc_tree_node(), 1);
  s.record_tree[a].FF = -1;
  EXPECT_EQ(alloc_tree_node(), 2);
  s.record_tree[2].FF = 1;
  EXPECT_EQ(alloc_tree_node(), 3);
  s.record_tree[3].FF = 1;
  EXPECT_EQ(s.record_top_node, 3);

  // A freed node is reused first, cleared of what it held; the top node stays.
  s.record_tree[2].SM = "old";
  s.record_tree[2].ZF = "0101A:";
  s.record_tree[2].ZX = 5;
  s.record_tree[2].child_count = 2;
  s.record_tree[2].BZ = 4;
  s.record_tree[2].XS = 1;
  free_tree_node(2);
  EXPECT_EQ(alloc_tree_node(), 2);
  const RecordNode& reused = s.record_tree[2];
  EXPECT_TRUE(reused.is_free());
  EXPECT_TRUE(reused.SM.empty() && reused.SMEN.empty() && reused.ZF.empty());
  EXPECT_EQ(reused.ZX + reused.ZY + reused.child_count + reused.BZ + reused.XS, 0);
  EXPECT_EQ(s.record_top_node, 3);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordTreeTest, AFullStoreAnswersMinusTenAndLeavesProblemTenAlone) {
  RecordTreeState& s = record_tree_state();
  s.record_tree[-10].FF = 0;
  s.record_tree[-10].SM = "problem ten";
  for (long n = 1; n <= kLastRecordNode; ++n) s.record_tree[n].FF = 0;
  // Fill the store through the allocator except for one node in the middle.
  s.record_tree[20000].FF = kFreeRecordNode;
  EXPECT_EQ(alloc_tree_node(), 20000);
  s.record_tree[20000].FF = 0;
  EXPECT_EQ(alloc_tree_node(), kNoFreeRecordNode);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{kStoreFullMessage});
  EXPECT_EQ(s.record_tree[-10].SM, "problem ten");
  EXPECT_EQ(s.record_tree[-10].FF, 0);

  // Node numbers above 32767 cannot be stored, so the store is full once 1..32767 are used.
  for (long n = 32768; n <= kLastRecordNode; ++n) s.record_tree[n].FF = kFreeRecordNode;
  EXPECT_EQ(alloc_tree_node(), kNoFreeRecordNode);
  free_tree_node(32767);
  EXPECT_EQ(alloc_tree_node(), 32767);
}

TEST_F(RecordTreeTest, AThirtyFirstChildIsRefusedWithTheListUnchanged) {
  RecordTreeState& s = record_tree_state();
  s.record_tree[-1].FF = 0;
  for (std::int16_t c = 1; c <= kMaxRecordChildren; ++c) append_child(-1, c);
  EXPECT_THROW(append_child(-1, 31), std::length_error);
  EXPECT_EQ(s.record_tree[-1].child_count, kMaxRecordChildren);
  EXPECT_EQ(s.record_tree[-1].children[kMaxRecordChildren], 30);
}

}  // namespace
}  // namespace orv
