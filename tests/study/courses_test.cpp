// Net courses, their catalogues and lessons, the local course list and the how-to-play
// lessons, on a fixture go/ folder made in the test's program folder.

#include "study/courses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/program_folder.h"
#include "records/record_database.h"
#include "tests/study/study_fixture.h"
#include "tests/support/course_fixture.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

using test::write_catalogue;
using test::write_course_names;

// The main window's course menus and the calls the courses make of it, in order.
class RecordingCourseWindow final : public CourseWindowPort {
 public:
  // Each menu keeps its own map keyed by item index, so the tests can compare whole menus,
  // including captions set to empty.
  void set_course_menu_item(CourseMenu menu, int index, const std::string& caption) override {
    (menu == CourseMenu::net ? net_items : local_items)[index] = caption;
  }
  void show_list_panes() override { calls.push_back("show_list_panes"); }
  void show_tooL_tool() override { calls.push_back("show_tooL_tool"); }
  // Besides recording the call, it forwards to the game, so a lesson's new game really takes place
  // and the board checks can see its effect.
  void Command_new_Click() override {
    calls.push_back("Command_new_Click");
    game->Command_new_Click();
  }
  // Set to the fixture's game in SetUp; until then it is null and Command_new_Click must not be
  // called.
  MainGame* game = nullptr;
  std::map<int, std::string> net_items;
  std::map<int, std::string> local_items;
  std::vector<std::string> calls;
};

class CoursesTest : public test::StudyTest {
 protected:
  void SetUp() override {
    StudyTest::SetUp();
    // Net course state and course lists are shared state, emptied here so that no test sees
    // courses or lessons loaded by another.
    net_course_state() = NetCourseState{};
    course_lists() = CourseLists{};
    course_window.game = &game;
    main_window_state().display_mode = 0;
    // The net course folder is created under the program folder, ready for the catalogues each
    // test writes.
    net = program_path(kNetCourseFolder);
    fs::create_directories(net);
  }

  // Built anew at each call from the fixture's game, study window and recording window.
  CourseView view() { return CourseView{game, study_window, course_window}; }

  // The index with courses 1 and 2, each with its own catalogue.
  void write_index() {
    // Each row holds a number, a name, an English name, an SGF field and a last field, which here
    // names the course's catalogue file.
    write_catalogue(net / kNetCourseIndex, {{1, "快乐围棋", "happy go game", "", "happy.orv2"},
                                            {2, "围棋基础", "basics", "", "basics.orv2"}});
  }

  // A record database with two problems of one move each, named `name` in the net folder.
  void write_two_problem_record(const std::string& name) {
    // Node 0 gets the root parent, and nodes -1 and -2 become problem roots under it, each with
    // one move added by add.
    node(0).FF = kRecordRootParent;
    for (std::int16_t k = 1; k <= 2; ++k) {
      node(static_cast<std::int16_t>(-k)).FF = 0;
      add(static_cast<std::int16_t>(-k), k, k);
      record_tree_state().problem_roots[k] = static_cast<std::int16_t>(-k);
    }
    record_tree_state().problem_count = 2;
    write_record_database(path_text(net / name), 77);
    // The tree is emptied after writing, so a lesson can show its problems only by reading the
    // file back.
    empty_record_tree();
  }

  std::string lesson_en(int k) const { return net_course_state().net_lesson_list[k].name_en; }

  RecordingCourseWindow course_window;
  fs::path net;
};

TEST_F(CoursesTest, StartUpMakesTheNetCourseMenuAndShowsTheLocalCourseList) {
  // Numbers 1 and 3 with no 2: the course count follows the highest number, 3.
  write_catalogue(net / kNetCourseIndex, {{1, "快乐围棋", "happy go game", "", "happy.orv2"},
                                          {3, "围棋基础", "basics", "", "basics.orv2"}});
  write_course_names({{"学入门", "Learn GO Introduction"}, {"布局", "Fuseki"}, {"定式", "Joseki"}});
  set_interface_language(1);

  // The menu is loaded before the local list is shown, and both run against the same recording
  // window.
  load_net_jiaocheng(view());
  show_local_course_list(view());

  EXPECT_EQ(net_course_state().net_course_count, 3);
  // The number without a row gets an empty caption.
  EXPECT_EQ(course_window.net_items,
            (std::map<int, std::string>{{1, "happy go game"}, {2, ""}, {3, "basics"}}));
  EXPECT_EQ(course_window.local_items,
            (std::map<int, std::string>{{1, "Learn GO Introduction"}, {2, "Fuseki"}, {3, "Joseki"}}));
  EXPECT_EQ(study_window.grid[1], " Learn GO Introduction");
  EXPECT_EQ(study_window.grid[3], " Joseki");
  EXPECT_EQ(study_window.grid[4], "");
  EXPECT_EQ(study_window.grid[500], "");
  // Content 1 marks the grid as the course list, with course 1 selected; course_menu_loaded reads
  // -1 once the menu is made.
  EXPECT_EQ(main_window_state().list_grid_content, 1);
  EXPECT_EQ(main_window_state().selected_course, 1);
  EXPECT_EQ(net_course_state().course_menu_loaded, -1);
  EXPECT_EQ(course_window.calls, (std::vector<std::string>{"show_list_panes", "Command_new_Click"}));
  // The comment box gets the welcome text with CRLF line ends, checked at its start and at two
  // inner lines.
  EXPECT_EQ(study_window.comment, welcome_text());
  EXPECT_EQ(study_window.comment.substr(0, 24), "If you are a beginner.\r\n");
  EXPECT_NE(study_window.comment.find("\r\n★★千编万编出深山★★\r\n"), std::string::npos);
  EXPECT_NE(study_window.comment.find("\r\n请多多谅解！\r\n"), std::string::npos);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CoursesTest, AMissingIndexSaysDataNotExistAndMakesNoItems) {
  load_net_jiaocheng(view());
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"data not exist"});
  EXPECT_TRUE(course_window.net_items.empty());

  // A row numbered past 100 shows the error and creates no items.
  messages.shown.clear();
  // Row 1 is read into net_course_list before row 101 fails, yet no menu item is made.
  write_catalogue(net / kNetCourseIndex, {{1, "a", "aa", "", "a.orv2"}, {101, "b", "bb", "", ""}});
  load_net_jiaocheng(view());
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text(), "data not exist");
  EXPECT_TRUE(course_window.net_items.empty());
  EXPECT_EQ(net_course_state().net_course_list[1].name, "a");
}

TEST_F(CoursesTest, CatalogueRules) {
  write_index();
  // Each row holds a number, a name, an English name, an SGF and a page. Lessons 9, 10 and 12
  // leave gaps at 4 to 8 and at 11.
  write_catalogue(net / "happy.orv2", {{1, "第一课", "", "les1.orv", ""},
                                       {2, "第二课", "ab", "abc", ""},
                                       {3, "第三课", "abc", "abcd", "http://x.org/3"},
                                       {9, "第九课", "", "", ""},
                                       {10, "第十课", "", "", ""},
                                       {12, "十二", "", "一二三四", ""}});
  load_net_jiaocheng(view());
  menu_xuexi_net_0_Click(view(), 1);
  struct Case {
    int lesson;
    std::string name_en;
    std::string sgf;
  };
  // An English name under 3 characters becomes GO_<course English name>_<two-digit number>, while
  // "abc" is kept. An SGF under 4 characters is dropped, while "abcd" and the four characters 一二三四
  // are kept.
  const Case cases[] = {
      {1, "GO_happy go game_01", "les1.orv"},
      {2, "GO_happy go game_02", ""},  // FNEN of 2 characters, SGF of 3
      {3, "abc", "abcd"},
      {9, "GO_happy go game_09", ""},
      {10, "GO_happy go game_10", ""},
      {12, "GO_happy go game_12", "一二三四"},  // characters, not bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lesson);
    EXPECT_EQ(lesson_en(c.lesson), c.name_en);
    EXPECT_EQ(net_course_state().net_lesson_list[c.lesson].sgf, c.sgf);
  }
  // The count follows the highest lesson number, 12, so row 13 is the first empty one.
  EXPECT_EQ(net_course_state().net_lesson_count, 12);
  EXPECT_EQ(study_window.grid[1], " 第一课");
  EXPECT_EQ(study_window.grid[13], "");
  EXPECT_EQ(study_window.title, "第一课");
  EXPECT_EQ(main_window_state().display_mode, 2);
  EXPECT_EQ(main_window_state().list_grid_content, 2);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"快乐围棋"});  // the course's name

  // An SGF of 3 characters with an empty HTT: the lesson has nothing to open.
  messages.shown.clear();
  // After the rules above, lesson 2 has neither an SGF nor a page, so it shows the warning, yet it
  // still selects its row and sets its title.
  XX_show_OUT_xuerumen(view(), 2);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "not data!");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::warning);
  EXPECT_EQ(main_window_state().selected_lesson_row, 2);
  EXPECT_EQ(study_window.title, "第二课");
}

TEST_F(CoursesTest, ACatalogueWithGapsShowsNoLessonOfThePreviousCourse) {
  write_index();
  write_catalogue(net / "happy.orv2", {{1, "一", "one", "", ""},
                                       {2, "二", "two", "", ""},
                                       {3, "三", "three", "", ""},
                                       {4, "四", "four", "", ""}});
  // Course 2 has lessons 1 and 4 only, so rows 2 and 3 must not keep course 1's "two" and "three".
  write_catalogue(net / "basics.orv2", {{1, "甲", "first", "", ""}, {4, "丁", "fourth", "", ""}});
  set_interface_language(1);
  load_net_jiaocheng(view());
  menu_xuexi_net_0_Click(view(), 1);
  menu_xuexi_net_0_Click(view(), 2);

  EXPECT_EQ(net_course_state().net_lesson_count, 4);
  EXPECT_EQ(study_window.grid[1], " first");
  // Each gap gets a name generated from the course's English name, "basics", while the stored name
  // stays empty.
  EXPECT_EQ(study_window.grid[2], " GO_basics_02");
  EXPECT_EQ(study_window.grid[3], " GO_basics_03");
  EXPECT_EQ(study_window.grid[4], " fourth");
  EXPECT_EQ(net_course_state().net_lesson_list[2].name, "");
}

TEST_F(CoursesTest, CourseZeroIsAlwaysTheIntroduction) {
  // The index's row 0 points to happy.orv2, yet course 0 reads kIntroductionCatalogue and takes
  // fixed names.
  write_catalogue(net / kNetCourseIndex, {{0, "别的", "other", "", "happy.orv2"}});
  write_catalogue(net / "happy.orv2", {{1, "错", "wrong", "", ""}});
  write_catalogue(net / kIntroductionCatalogue, {{1, "棋盘", "", "", ""}});
  load_net_jiaocheng(view());
  open_net_course(view(), 0);
  EXPECT_EQ(net_course_state().net_course_list[0].name, "学入门");
  EXPECT_EQ(net_course_state().net_course_list[0].name_en, "learn GO_Introduction");
  EXPECT_EQ(study_window.grid[1], " 棋盘");
  EXPECT_EQ(lesson_en(1), "GO_learn GO_Introduction_01");
  // The caller's mode when the tools were refreshed, then the lessons' mode.
  EXPECT_EQ(course_window.calls, std::vector<std::string>{"show_tooL_tool"});
  EXPECT_EQ(main_window_state().display_mode, 2);

  // Menu item 0 changes nothing.
  main_window_state().display_mode = 5;
  // Item 0 of the net menu is not course 0: it leaves the mode at 5.
  menu_xuexi_net_0_Click(view(), 0);
  EXPECT_EQ(main_window_state().display_mode, 5);
}

TEST_F(CoursesTest, CourseFilesAreFoundWhateverTheCaseOfTheirNamesOnDisk) {
  // Removing the lower-case go folder leaves only the GO tree, where the index and catalogue are
  // stored under other cases than the names asked for.
  fs::remove_all(folder->path() / "go");
  const fs::path other_case = folder->path() / "GO" / "GO01_learn_go_introduction_学入门";
  write_catalogue(other_case / "xrm0.ORV2", {{1, "快乐围棋", "happy go game", "", "Happy.orv2"}});
  write_catalogue(other_case / "HAPPY.ORV2", {{1, "第一课", "lesson one", "", ""}});
  load_net_jiaocheng(view());
  menu_xuexi_net_0_Click(view(), 1);
  EXPECT_EQ(net_course_state().net_course_count, 1);
  EXPECT_EQ(net_course_state().net_lesson_count, 1);
  EXPECT_EQ(study_window.grid[1], " 第一课");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"快乐围棋"});  // the course's name
}

TEST_F(CoursesTest, CatalogueNamesThatLeaveTheCourseFolderAreRefused) {
  fs::create_directories(folder->path() / "secret");
  write_catalogue(folder->path() / "secret" / "x.orv2", {{1, "秘密", "secret", "", ""}});
  // One catalogue name climbs out of the course folder and one is empty; both must end as a
  // missing catalogue.
  write_catalogue(net / kNetCourseIndex, {{1, "坏", "bad", "", "../../secret/x.orv2"},
                                          {2, "空", "none", "", ""}});
  load_net_jiaocheng(view());
  for (const int item : {1, 2}) {
    SCOPED_TRACE(item);
    messages.shown.clear();
    menu_xuexi_net_0_Click(view(), item);
    EXPECT_EQ(messages.texts().back(), "data not exist");
    EXPECT_EQ(net_course_state().net_lesson_count, 0);
    EXPECT_EQ(study_window.grid[1], "");
  }
}

TEST_F(CoursesTest, ALessonOpensItsRecordAtProblemOneAndItsPageThroughTheSafeOpener) {
  // The record is written before the index so that lesson 1's file exists when the lesson opens.
  write_two_problem_record("les1.orv");
  write_index();
  // Lesson 1 is valid. Lesson 2 has a missing record and a page path that leaves the folder.
  // Lesson 3 has no record and a page that is not a web address. Lesson 4 has a record path that
  // leaves the folder.
  write_catalogue(net / "happy.orv2", {{1, "一", "one", "les1.orv", "http://example.org/1.htm"},
                                       {2, "二", "two", "missing.orv", "../../bin/sh"},
                                       {3, "三", "three", "", "x.desktop"},
                                       {4, "四", "four", "../../../etc/passwd", ""}});
  load_net_jiaocheng(view());
  menu_xuexi_net_0_Click(view(), 1);
  // Problem 2 is made current so that the lesson's reset to problem 1 can be seen.
  record_tree_state().current_problem = 2;
  course_window.calls.clear();
  messages.shown.clear();

  XX_show_OUT_xuerumen(view(), 1);
  EXPECT_EQ(record_tree_state().problem_count, 2);
  EXPECT_EQ(record_tree_state().current_problem, 1);
  // Opening the lesson sets one timer interval of 4000, starts a new game and passes the page to
  // the opener.
  EXPECT_EQ(study_window.timer_intervals, std::vector<int>{4000});
  EXPECT_EQ(course_window.calls, std::vector<std::string>{"Command_new_Click"});
  EXPECT_EQ(opener.opened, std::vector<std::string>{"http://example.org/1.htm"});
  EXPECT_TRUE(messages.shown.empty());
  // The new game in lesson mode shows problem 1 at its start node, its move lettered.
  EXPECT_EQ(main_window_state().current_library_node, -1);
  EXPECT_EQ(texts_at(1, 1).size(), 1u);

  // A missing record is passed over; pages outside the web and the course folder, and
  // records outside it, are refused.
  struct Case {
    std::int16_t lesson;
    std::size_t messages;
  };
  // Each refused lesson shows exactly one message, makes no call on the window and opens nothing.
  for (const Case& c : {Case{2, 1}, Case{3, 1}, Case{4, 1}}) {
    SCOPED_TRACE(c.lesson);
    opener.opened.clear();
    messages.shown.clear();
    course_window.calls.clear();
    XX_show_OUT_xuerumen(view(), c.lesson);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(course_window.calls.empty());
    EXPECT_EQ(messages.shown.size(), c.messages);
  }
}

TEST_F(CoursesTest, HowToPlayLessonTitlesFollowTheBilingualSetting) {
  const fs::path how = program_path(kHowToPlayFolder);
  // The page is a web address, so every bilingual case also opens it.
  write_catalogue(how / "how_to_play_go.orv2", {{1, "规则", "Rules", "", "http://example.org/r"},
                                                {2, "空", "Empty", "", ""}});
  load_course_catalogue(path_text(how / "how_to_play_go.orv2"));
  struct Case {
    std::int16_t bilingual;
    std::int16_t language;
    std::string comment;
    std::string title;
  };
  // With bilingual -1, the comment shows the interface language's name first, then a blank line,
  // then the other; with 0 it shows only the interface language. The title always holds just the
  // interface language's name.
  const Case cases[] = {
      {-1, 1, "☆ Rules\r\n\r\n☆ 规则", "☆ Rules"},
      {-1, 0, "☆ 规则\r\n\r\n☆ Rules", "☆ 规则"},
      {0, 1, "☆ Rules", "☆ Rules"},
      {0, 0, "☆ 规则", "☆ 规则"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    user_settings().bilingual_comments = c.bilingual;
    set_interface_language(c.language);
    opener.opened.clear();
    XX_show_OUT_xueweiqi(view(), 1);
    EXPECT_EQ(study_window.comment, c.comment);
    EXPECT_EQ(study_window.title, c.title);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"http://example.org/r"});
  }
  EXPECT_TRUE(messages.shown.empty());
  // Lesson 2 has no SGF and no page, so it warns; lesson 3 is past the two lessons and does
  // nothing.
  XX_show_OUT_xueweiqi(view(), 2);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"not data!"});
  messages.shown.clear();
  XX_show_OUT_xueweiqi(view(), 3);  // past the list: nothing
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orv
