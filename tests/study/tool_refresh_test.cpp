// The tool refresh: what the tool buttons and the paging rows show in each display mode and
// interface language.

#include <gtest/gtest.h>

#include "study/tool_refresh.h"
#include "tests/study/study_fixture.h"

namespace orv {
namespace {

using test::RecordingStudyWindow;

// show_tooL_tool is called with problem 3 and a collection of 700: the 3 turns up in the "<<3" and
// ">>3" captions and the 700 in row 503.
TEST(ToolRefreshTest, ButtonsAndPagingRowsForEveryModeAndLanguage) {
  struct Case {
    std::int16_t mode, language;
    const char* pass;   // caption of Command_pass
    const char* undo;   // caption of Command_huiqi; nullptr: left as the language switch set it
    bool pass_enabled, go_back_enabled, problems;
    const char *row501, *row502, *row503;
  };
  // In this table Pass is disabled only in mode 3; mode 6 alone renames Pass and the undo button,
  // disables both go-back buttons and fills the paging rows; the problem buttons are enabled in
  // modes 1, 2, 6 and 7.
  const Case cases[] = {
      {0, 0, ">Pass", "<悔棋", true, true, false, "", "", ""},
      {0, 1, ">Pass", nullptr, true, true, false, "", "", ""},
      {1, 0, ">Pass", "<悔棋", true, true, true, "", "", ""},
      {1, 1, ">Pass", nullptr, true, true, true, "", "", ""},
      {2, 0, ">Pass", "<悔棋", true, true, true, "", "", ""},
      {2, 1, ">Pass", nullptr, true, true, true, "", "", ""},
      {3, 0, ">Pass", "<悔棋", false, true, false, "", "", ""},
      {3, 1, ">Pass", nullptr, false, true, false, "", "", ""},
      {4, 0, ">Pass", "<悔棋", true, true, false, "", "", ""},
      {4, 1, ">Pass", nullptr, true, true, false, "", "", ""},
      {5, 0, ">Pass", "<悔棋", true, true, false, "", "", ""},
      {5, 1, ">Pass", nullptr, true, true, false, "", "", ""},
      {6, 0, ">下一", "<上一", true, false, true, "下一500题", "下一2000题", "总题数目=700"},
      {6, 1, ">Next", nullptr, true, false, true, "NEXT 500", "NEXT 2000", "Total=700"},
      {7, 0, ">Pass", "<悔棋", true, true, true, "", "", ""},
      {7, 1, ">Pass", nullptr, true, true, true, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " language " + std::to_string(c.language));
    RecordingStudyWindow w;
    // These presets show what the refresh overwrites: the undo caption survives only in language
    // 1, and the red back of Pass always returns to pass_normal.
    w.buttons[ToolButton::Command_huiqi].caption = "as switched";
    w.buttons[ToolButton::Command_pass].back = ButtonBack::red;
    show_tooL_tool(w, c.mode, c.language, 3, 700);

    const auto& pass = w.buttons[ToolButton::Command_pass];
    EXPECT_EQ(pass.caption, c.pass);
    EXPECT_EQ(pass.back, ButtonBack::pass_normal);
    EXPECT_EQ(pass.enabled, c.pass_enabled);
    EXPECT_EQ(w.buttons[ToolButton::Command_huiqi].caption, c.undo ? c.undo : "as switched");
    EXPECT_EQ(w.buttons[ToolButton::Command_goback_3].enabled, c.go_back_enabled);
    EXPECT_EQ(w.buttons[ToolButton::Command_goback_8].enabled, c.go_back_enabled);
    EXPECT_EQ(w.grid[501], c.row501);
    EXPECT_EQ(w.grid[502], c.row502);
    EXPECT_EQ(w.grid[503], c.row503);

    const auto& previous = w.buttons[ToolButton::Command_pri_fenzhi];
    const auto& next = w.buttons[ToolButton::Command_next_tm];
    EXPECT_EQ(previous.enabled, c.problems);
    EXPECT_EQ(next.enabled, c.problems);
    if (c.problems) {
      EXPECT_EQ(previous.caption, "<<3");
      EXPECT_EQ(next.caption, ">>3");
      EXPECT_EQ(previous.back, ButtonBack::green);
      EXPECT_EQ(next.back, ButtonBack::green);
      EXPECT_EQ(previous.tooltip, "Previous Problem 上一问题 ");
    } else {
      EXPECT_EQ(previous.caption, "<<<");
      EXPECT_EQ(next.caption, "");  // its caption is left alone
      EXPECT_EQ(previous.back, ButtonBack::button_face);
      EXPECT_EQ(next.back, ButtonBack::button_face);
      EXPECT_EQ(previous.tooltip, "Previous Branch 上一分支");
    }
  }
}

}  // namespace
}  // namespace orv
