/*
 * Tests run_language_switch, which takes a language, a StudyListSource and a LanguageSwitchView,
 * sets the interface language, and rewrites menu captions, item visibility, the list grid and the
 * title and comment panes. FakeView records every write so tests can read it back, and FakeSource
 * serves small bilingual lists from vectors. The switch also reads and writes shared state: the
 * main window state, the main slot's move count, user settings and the sgf name counter. The
 * fixture saves these before each test and restores them afterwards. The assertions show that
 * language 1 yields English texts and 0 Chinese, and that the main window's display mode picks
 * what the grid lists.
 */
#include "common/interface_language.h"
#include "app/language_switch.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "board/board_state.h"
#include "board/file_helpers.h"
#include "game/main_window_state.h"
#include "common/user_settings.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

// The main window as the switch sees it: captions and visibility by name, the grid.
class FakeView final : public LanguageSwitchView {
 public:
  // Rows run from 0 to kGridLastRow, each with two columns, and every access goes through at(), so
  // a read or write outside them throws std::out_of_range.
  FakeView() : grid(kGridLastRow + 1, std::vector<std::string>(2)) {}
  void set_caption(const std::string& control, const std::string& text) override { captions[control] = text; }
  void set_visible(const std::string& control, bool visible) override { shown[control] = visible; }
  std::string grid_text(int row, int column) const override { return grid.at(row).at(column); }
  void set_grid_text(int row, int column, const std::string& text) override { grid.at(row).at(column) = text; }
  void set_title_pane(const std::string& text) override { title = text; }
  void set_comment_pane(const std::string& text) override { comment = text; }
  void refresh_variation_window() override { ++variation_refreshes; }

  std::map<std::string, std::string> captions;
  std::map<std::string, bool> shown;
  std::vector<std::vector<std::string>> grid;
  // Non-empty starting texts let a test tell a pane the switch cleared from one it left alone.
  std::string title = "title before";
  std::string comment = "comment before";
  int variation_refreshes = 0;
  // variation_refreshes is left out, so two views compare equal however often the variation window
  // was refreshed.
  bool operator==(const FakeView& o) const {
    return captions == o.captions && shown == o.shown && grid == o.grid && title == o.title &&
           comment == o.comment;
  }
};

BilingualText bi(const std::string& chinese, const std::string& english) { return {chinese, english}; }

class FakeSource final : public StudyListSource {
 public:
  // Every count except net_lesson_count returns the last valid index, size minus one. For lists
  // with an unused entry 0 that is the number of real entries, so net_courses gives 2. For
  // openings, numbered from 0, it is one less than the entry count. net_lesson_count returns the
  // size, 3.
  std::int16_t net_course_count() const override { return static_cast<std::int16_t>(net_courses.size()) - 1; }
  BilingualText net_course(std::int16_t i) const override { return net_courses.at(i); }
  std::int16_t net_lesson_count() const override { return static_cast<std::int16_t>(net_lessons.size()); }
  BilingualText net_lesson(std::int16_t i) const override { return net_lessons.at(i); }
  std::int16_t course_name_count() const override { return static_cast<std::int16_t>(courses.size()) - 1; }
  BilingualText course_name(std::int16_t i) const override { return courses.at(i); }
  std::int16_t lesson_count() const override { return static_cast<std::int16_t>(lessons.size()) - 1; }
  BilingualText lesson(std::int16_t i) const override { return lessons.at(i); }
  std::int16_t collection_count() const override { return static_cast<std::int16_t>(collection.size()) - 1; }
  std::int16_t collection_page_offset() const override { return page_offset; }
  std::string collection_name(std::int16_t i) const override { return collection.at(i); }
  std::int16_t opening_name_count() const override { return static_cast<std::int16_t>(openings.size()) - 1; }
  BilingualText opening_name(std::int16_t i) const override { return openings.at(i); }
  // Each comment embeds its node number, so a test can check which node the switch asked for: node
  // 42 gives "opening note 42".
  BilingualText opening_comment(std::int32_t n) const override { return bi("布局注释" + std::to_string(n), "opening note " + std::to_string(n)); }
  BilingualText joseki_comment(std::int32_t n) const override { return bi("定式注释" + std::to_string(n), "joseki note " + std::to_string(n)); }
  BilingualText half_game_comment(std::int32_t n) const override { return bi("半局注释" + std::to_string(n), "half-game note " + std::to_string(n)); }

  // Lists numbered from 1 keep an unused entry 0; net lessons are numbered from 0.
  std::vector<BilingualText> net_courses{{}, bi("网课一", "Net one"), bi("网课二", "Net two")};
  std::vector<BilingualText> net_lessons{bi("第一课", "Lesson one"), bi("第二课", "Lesson two"), bi("第三课", "Lesson three")};
  std::vector<BilingualText> courses{{}, bi("入门", "Basics"), bi("布局", "Openings"), bi("角定式", "Corner joseki"), bi("半局", "Half game")};
  std::vector<BilingualText> lessons{{}, bi("规则", "Rules"), bi("吃子", "Capturing")};
  // Only the unused entry, so collection_count() is 0 until a test fills the list.
  std::vector<std::string> collection{""};
  std::int16_t page_offset = 0;
  std::vector<BilingualText> openings{bi("中国流", "Chinese"), bi("小林流", "Kobayashi"), bi("三连星", "Sanrensei")};
};

MainWindowState& mw() { return main_window_state(); }

class LanguageSwitchTest : public test::ServicesTest {
 protected:
  // The window state is saved before it is reset. current_library_node -1 stands for no node, and
  // a move count of 0 means no first move. Settings and the name counter are only saved, so a test
  // may change them freely.
  void SetUp() override {
    ServicesTest::SetUp();
    saved_window_ = main_window_state();
    saved_moves_ = board_state().slot_move_count[board_state().main_slot];
    main_window_state() = MainWindowState{};
    mw().current_library_node = -1;
    board_state().slot_move_count[board_state().main_slot] = 0;
    saved_settings_ = user_settings();
    saved_counter_ = sgf_name_counter();
  }
  void TearDown() override {
    main_window_state() = saved_window_;
    board_state().slot_move_count[board_state().main_slot] = saved_moves_;
    user_settings() = saved_settings_;
    sgf_name_counter() = saved_counter_;
    ServicesTest::TearDown();
  }
  // display_mode is set on the shared state before the switch runs, which is how each test picks
  // the view.
  void run(std::int16_t language, std::int16_t mode) {
    main_window_state().display_mode = mode;
    run_language_switch(language, source, view);
  }

  FakeSource source;
  FakeView view;

 private:
  MainWindowState saved_window_;
  UserSettings saved_settings_;
  std::int16_t saved_counter_ = 0;
  std::int16_t saved_moves_ = 0;
};

// The course menus take entry 0 as a heading and one item per course after it. Course names give
// MENU_POP_JC0(1) to (4), since course_name_count() is 4, and no item 5.
TEST_F(LanguageSwitchTest, MenusFollowTheLanguageAndTheFiveItemsShowOnlyInChinese) {
  const char* const chinese_only[] = {"menu_edit_encn", "edit_qipu_pcl", "menu_help_zzjj", "MENU_HELP_ckwx", "menu_set_run"};
  run(1, 0);
  EXPECT_EQ(interface_language(), 1);
  EXPECT_EQ(view.captions["menu_encn"], "Chinese(&N)");
  EXPECT_EQ(view.captions["Form_AAA"], "Orvendel GO (Orvendel)");
  for (const char* item : chinese_only) EXPECT_FALSE(view.shown.at(item)) << item;
  EXPECT_EQ(view.captions["menu_xuexi_net_0(0)"], "       Course list");
  EXPECT_EQ(view.captions["MENU_POP_JC0(0)"], "       Course list");
  EXPECT_EQ(view.captions["menu_xuexi_net_0(1)"], "Net one");
  EXPECT_EQ(view.captions["menu_xuexi_net_0(2)"], "Net two");
  EXPECT_EQ(view.captions["MENU_POP_JC0(4)"], "Half game");
  EXPECT_EQ(view.captions.count("MENU_POP_JC0(5)"), 0u);

  run(0, 0);
  EXPECT_EQ(interface_language(), 0);
  EXPECT_EQ(view.captions["menu_encn"], "English(&N)");
  EXPECT_EQ(view.captions["Form_AAA"], "Orvendel_GO （翎川围棋汉英双语版）");
  for (const char* item : chinese_only) EXPECT_TRUE(view.shown.at(item)) << item;
  EXPECT_EQ(view.captions["menu_xuexi_net_0(0)"], "       课程列表");
  EXPECT_EQ(view.captions["menu_xuexi_net_0(1)"], "网课一");
  EXPECT_EQ(view.captions["MENU_POP_JC0(1)"], "入门");
}

// Repeating a switch must leave every recorded text unchanged, which the comparison checks for
// four modes.
TEST_F(LanguageSwitchTest, TheSameLanguageTwiceWritesTheSameTexts) {
  for (std::int16_t mode : {0, 2, 4, 6}) {
    SCOPED_TRACE(mode);
    source.collection = {"", "a.sgf", "围棋.sgf"};
    run(1, mode);
    const FakeView once = view;
    run(1, mode);
    EXPECT_TRUE(view == once);
  }
}

// Outside mode 6 the paging rows 501 to 503 are blanked. In mode 6 they carry the paging labels
// and the total, 1 for a collection of size 2. The pass and undo buttons become page buttons only
// in that mode.
TEST_F(LanguageSwitchTest, PagingRowsOnlyInTheCollectionView) {
  for (int row = 501; row <= 503; ++row) view.grid[row][1] = "old";
  run(1, 0);
  for (int row = 501; row <= 503; ++row) EXPECT_EQ(view.grid[row][1], "") << row;

  source.collection = {"", "a.sgf"};
  run(0, 6);
  EXPECT_EQ(view.grid[501][1], "下一500题");
  EXPECT_EQ(view.grid[502][1], "下一2000题");
  EXPECT_EQ(view.grid[503][1], "总题数目=1");
  EXPECT_EQ(view.captions["Command_pass"], ">下一");
  EXPECT_EQ(view.captions["Command_huiqi"], "<上一");
  run(1, 6);
  EXPECT_EQ(view.grid[501][1], "NEXT 500");
  EXPECT_EQ(view.grid[502][1], "NEXT 2000");
  EXPECT_EQ(view.captions["Command_pass"], ">Next");
  EXPECT_EQ(view.captions["Command_huiqi"], "<Back");
  run(0, 1);
  EXPECT_EQ(view.captions["Command_pass"], ">Pass");
  EXPECT_EQ(view.captions["Command_huiqi"], "<悔棋");
}

// With 730 names and offset 500, rows 1 to 230 show names 501 to 730, and rows 231 to 500 are
// blanked, including the "left over" row 300. Odd-numbered names are ASCII. In English each
// even-numbered name becomes GO_<number>_kifu.sgf, while Chinese shows the stored name.
TEST_F(LanguageSwitchTest, CollectionPageOf730FromOffset500) {
  source.collection.assign(731, "");
  for (int i = 1; i <= 730; ++i) source.collection[i] = i % 2 ? "game" + std::to_string(i) + ".sgf" : "棋谱" + std::to_string(i) + ".sgf";
  source.page_offset = 500;
  view.grid[300][1] = "left over";
  sgf_name_counter() = 7;

  run(1, 6);
  EXPECT_EQ(view.grid[1][1], " game501.sgf");
  // A name with characters outside ASCII is shown by the ASCII characters it has.
  EXPECT_EQ(view.grid[2][1], " GO_502_kifu.sgf");
  EXPECT_EQ(view.grid[230][1], " GO_730_kifu.sgf");
  for (int row = 231; row <= 500; ++row) ASSERT_EQ(view.grid[row][1], "") << row;
  EXPECT_EQ(view.grid[503][1], "Total=730");
  EXPECT_EQ(view.title, " game501.sgf");  // selected_lesson_row was 0, now 1
  EXPECT_EQ(mw().selected_lesson_row, 1);

  run(0, 6);
  EXPECT_EQ(view.grid[2][1], " 棋谱502.sgf");
  EXPECT_EQ(view.grid[230][1], " 棋谱730.sgf");
  EXPECT_EQ(view.grid[503][1], "总题数目=730");
  // The counter started at 7 and ends equal to the page offset.
  EXPECT_EQ(sgf_name_counter(), 500);
}

// Row r is numbered offset + r, so row 1 gives 501 and row 230 gives 730.
TEST_F(LanguageSwitchTest, NonAsciiNamesAreNumberedOnFromThePageOffset) {
  source.collection.assign(731, "");
  for (int i = 1; i <= 730; ++i) source.collection[i] = "名局.sgf";
  source.page_offset = 500;
  run(1, 6);
  EXPECT_EQ(view.grid[1][1], " GO_501_kifu.sgf");
  EXPECT_EQ(view.grid[230][1], " GO_730_kifu.sgf");
}

// The first run turns both zero selections into 1. The second keeps 3 and 2, and in mode 2 row 2
// shows net lesson index 1, "第二课", as the title.
TEST_F(LanguageSwitchTest, SelectedRowsBecomeOneOnlyWhenZero) {
  run(1, 0);
  EXPECT_EQ(mw().selected_course, 1);
  EXPECT_EQ(mw().selected_lesson_row, 1);
  mw().selected_course = 3;
  mw().selected_lesson_row = 2;
  run(0, 2);
  EXPECT_EQ(mw().selected_course, 3);
  EXPECT_EQ(view.title, " 第二课");
}

// Mode 2 lists net lessons with a leading blank, and mode 7 lists local lessons without one. Both
// clear the comment pane, even when it was set beforehand.
TEST_F(LanguageSwitchTest, CourseLessonsAndHowToPlayLists) {
  run(1, 2);
  EXPECT_EQ(view.grid[1][1], " Lesson one");
  EXPECT_EQ(view.grid[3][1], " Lesson three");
  EXPECT_EQ(view.title, " Lesson one");
  EXPECT_EQ(view.comment, "");

  view.comment = "kept?";
  run(0, 7);
  EXPECT_EQ(view.grid[1][1], "规则");  // no leading blank here
  EXPECT_EQ(view.grid[2][1], "吃子");
  EXPECT_EQ(view.title, "规则");
  EXPECT_EQ(view.comment, "");
}

// Mode 3 titles the pane with the selected opening, index 2 "Sanrensei", with no blank, and takes
// its note from node 42. Mode 5 uses course name 4 and the half-game note. In mode 0,
// list_grid_content 1 lists the course names.
TEST_F(LanguageSwitchTest, OpeningsHalfGameAndTheLocalCourseList) {
  mw().selected_opening = 2;
  mw().current_library_node = 42;
  run(1, 3);
  EXPECT_EQ(view.grid[1][1], " Chinese");
  EXPECT_EQ(view.grid[3][1], " Sanrensei");
  EXPECT_EQ(view.title, "Sanrensei");
  EXPECT_EQ(view.comment, "opening note 42");

  run(0, 5);
  EXPECT_EQ(view.title, "半局");
  EXPECT_EQ(view.comment, "半局注释42");

  mw().list_grid_content = 1;
  run(1, 0);
  EXPECT_EQ(view.grid[1][1], " Basics");
  EXPECT_EQ(view.grid[4][1], " Half game");
}

// With no library node (-1), modes 3 to 5 write no comment.
TEST_F(LanguageSwitchTest, NoLibraryNodeLeavesTheCommentPane) {
  mw().current_library_node = -1;
  for (std::int16_t mode : {3, 4, 5}) {
    run(1, mode);
    EXPECT_EQ(view.comment, "comment before") << mode;
  }
}

// Before the first move, mode 4 fills rows 1 to 8 with corner choices and marks the shown corner,
// 3, with ⊙. Row 9 is marked only while colour_multiplier is -1. The English mark has no blank
// before it; the Chinese one does.
TEST_F(LanguageSwitchTest, CornerChoiceRowsBeforeTheFirstMove) {
  mw().joseki_corner_shown = 3;
  mw().colour_multiplier = -1;
  mw().current_library_node = 5;
  run(1, 4);
  EXPECT_EQ(view.grid[1][1], "Show joseki at corner 1");
  EXPECT_EQ(view.grid[3][1], "Show joseki at corner 3 ⊙");
  EXPECT_EQ(view.grid[8][1], "Show joseki at corner 8");
  EXPECT_EQ(view.grid[9][1], "Black White change(Contrast evaluation)⊙");
  EXPECT_EQ(view.grid[10][1], "Sequential matching");
  EXPECT_EQ(view.grid[11][1], "Pattern    matching");
  EXPECT_EQ(view.title, "Corner joseki");
  EXPECT_EQ(view.comment, "joseki note 5");

  mw().colour_multiplier = 1;
  run(0, 4);
  EXPECT_EQ(view.grid[3][1], "显示角定式在角3 ⊙");
  EXPECT_EQ(view.grid[9][1], "黑白变（评价相反看）");
  EXPECT_EQ(view.grid[10][1], "原始匹配（手序匹配）");
  EXPECT_EQ(view.grid[11][1], "模式匹配（棋型匹配）");
  mw().colour_multiplier = -1;
  run(0, 4);
  EXPECT_EQ(view.grid[9][1], "黑白变（评价相反看） ⊙");
}

// A move count of 1 leaves rows 1 to 11 as they were, yet the title and comment are still written.
TEST_F(LanguageSwitchTest, AfterTheFirstMoveTheCornerRowsStayButThePanesChange) {
  board_state().slot_move_count[board_state().main_slot] = 1;
  mw().current_library_node = 5;
  for (int row = 1; row <= 11; ++row) view.grid[row][1] = "row " + std::to_string(row);
  run(1, 4);
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(view.grid[row][1], "row " + std::to_string(row));
  EXPECT_EQ(view.title, "Corner joseki");
  EXPECT_EQ(view.comment, "joseki note 5");
}

// A refresh happens only when the setting and the open flag are both -1.
TEST_F(LanguageSwitchTest, TheVariationWindowOnlyWhenOpenAndWanted) {
  struct Case {
    std::int16_t wanted, open;
    int refreshes;
  };
  for (const Case& c : {Case{-1, -1, 1}, Case{0, -1, 0}, Case{-1, 0, 0}}) {
    user_settings().show_variation_window = c.wanted;
    mw().variation_window_open = c.open;
    view.variation_refreshes = 0;
    run(1, 0);
    EXPECT_EQ(view.variation_refreshes, c.refreshes) << c.wanted << " " << c.open;
  }
}

// An index out of range throws std::out_of_range partway through. Steps already done stay done:
// the language, captions and the first grid row are set, but the course popup is not.
TEST_F(LanguageSwitchTest, AnIndexOutOfBoundsEndsTheSwitchKeepingEarlierSteps) {
  mw().selected_opening = 31;  // openings are 0..30
  EXPECT_THROW(run(1, 3), std::out_of_range);
  EXPECT_EQ(interface_language(), 1);
  EXPECT_EQ(view.captions["Command_new"], "New");
  EXPECT_EQ(view.grid[1][1], " Chinese");       // step 9 began
  EXPECT_EQ(view.captions.count("MENU_POP_JC0(1)"), 0u);  // step 11 never ran

  struct Case {
    const char* what;
    std::int16_t mode;
    std::function<void()> arrange;
  };
  // 102 net courses give a count of 101, above 100. 22 course names give 21, above 20. An offset
  // of 10 exceeds a collection count of 0.
  const Case cases[] = {
      {"net courses above 100", 0, [&] { source.net_courses.resize(102); }},
      {"course names above 20", 0, [&] { source.courses.resize(22); }},
      {"joseki node above 320000", 4, [&] { mw().current_library_node = 320001; }},
      {"half-game node above 32000", 5, [&] { mw().current_library_node = 32001; }},
      {"grid row of the selected lesson", 2, [&] { mw().selected_lesson_row = 504; }},
      {"page offset beyond the count", 6, [&] { source.page_offset = 10; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh source and window state, so only its own arranged value is out
    // of range.
    source = FakeSource{};
    main_window_state() = MainWindowState{};
    mw().current_library_node = -1;
    c.arrange();
    EXPECT_THROW(run(0, c.mode), std::out_of_range);
  }
}

}  // namespace
}  // namespace orv
