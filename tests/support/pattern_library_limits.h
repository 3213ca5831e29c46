#pragma once
// What the centre-pattern and side-pattern designers share at the end of their libraries:
// a design library has room for 1000 patterns, and neither 添加 nor 插入 may write past
// pattern 1000, not even after a number kept from a larger library loaded before.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "libraries/patterns/pattern_designer_frame.h"
#include "tests/support/service_doubles.h"

namespace orv::test {

// The designer's library count, the number of the pattern on show and the unsaved flag,
// its two buttons, and the messages they show. The designer holds a template of two stones.
struct PatternLibraryEnd {
  std::int16_t& count;
  std::int16_t& current;
  std::int16_t& unsaved;
  std::function<void()> add;
  std::function<void()> insert;
};

inline void expect_nothing_written_past_pattern_1000(const PatternLibraryEnd& d, RecordingMessages& messages) {
  struct Case {
    const char* name;
    std::int16_t count;
    std::int16_t current;
    bool insert;
    const char* message;
    std::int16_t count_after;
  };
  const Case cases[] = {
      {"insert after pattern 1000", 999, 1000, true, kInsertPastLibraryEnd, 999},
      {"insert into a full library", 1000, 500, true, kPatternLibraryFull, 1000},
      {"add to a full library", 1000, 1000, false, kPatternLibraryFull, 1000},
      {"insert as pattern 1000", 999, 999, true, "添加到模式库成功！", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.count = c.count;
    d.current = c.current;
    d.unsaved = 0;
    messages.shown.clear();
    (c.insert ? d.insert : d.add)();
    EXPECT_EQ(messages.last_text(), c.message);
    EXPECT_EQ(d.count, c.count_after);
    EXPECT_EQ(d.unsaved, c.count_after == c.count ? 0 : -1);
  }
}

}  // namespace orv::test
