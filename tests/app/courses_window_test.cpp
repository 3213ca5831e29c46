// Courses and problems on the real main window: start-up with a go/ folder, a net course
// from its menu, a lesson whose record has two problems, the problem buttons and the
// blink timer.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "app/study_lists.h"
#include "common/program_folder.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "study/courses.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/course_fixture.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class CoursesWindowTest : public test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The study lists come from the program's own lists while the window runs; TearDown sets the
    // source back to null before the base teardown.
    set_study_list_source(&program_study_lists());
    net = program_path(kNetCourseFolder);
    // The index names two courses, but only the first gets a catalogue. That catalogue holds one
    // lesson, and the lesson's record is two.orv.
    test::write_catalogue(net / kNetCourseIndex,
                          {{1, "快乐围棋", "happy go game", "", "happy.orv2"},
                           {2, "围棋基础", "basics", "", "basics.orv2"}});
    test::write_catalogue(net / "happy.orv2", {{1, "第一课", "Lesson one", "two.orv", ""}});
    // Course names are Chinese and English pairs. The second pair shows as "Fuseki" on the English
    // popup menu, and as " 布局" in grid row 2 when the net index is missing.
    test::write_course_names({{"学入门", "Learn GO Introduction"}, {"布局", "Fuseki"}});
    write_two_problem_record(net / "two.orv");
  }
  void TearDown() override {
    set_study_list_source(nullptr);
    MainWindowTest::TearDown();
  }

  // Builds a record with two problems. Their roots are -1 and -2, and each has one child move on
  // the diagonal at 4k: problem 1 plays (4,4) and problem 2 plays (8,8).
  static void write_two_problem_record(const fs::path& path) {
    empty_record_tree();
    RecordTreeState& t = record_tree_state();
    t.record_tree[0].FF = kRecordRootParent;
    for (std::int16_t k = 1; k <= 2; ++k) {
      // k = 1 gives root -1 and k = 2 gives root -2, with problem_roots indexed from 1.
      const auto root = static_cast<std::int16_t>(-k);
      t.record_tree[root].FF = 0;
      const std::int16_t n = alloc_tree_node();
      t.record_tree[n].FF = root;
      t.record_tree[n].ZX = t.record_tree[n].ZY = static_cast<std::int16_t>(4 * k);
      append_child(root, n);
      t.problem_roots[k] = root;
    }
    t.problem_count = 2;
    write_record_database(path_text(path), 77);
    // The tree is emptied again, so the problem count the test reads can only come from the window
    // loading two.orv.
    empty_record_tree();
  }

  QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
  std::string cell(int row) const {
    // row is 1-based, while the table is 0-based; column 1 holds the name text.
    return control<QTableWidget>("Mg")->item(row - 1, 1)->text().toStdString();
  }
  QTimer* blink_timer() const { return control<QTimer>("Timer_ztm"); }
  QPushButton* button(const char* name) const { return control<QPushButton>(name); }
  QColor back(const char* name) const { return button(name)->palette().color(QPalette::Button); }

  fs::path net;
};

TEST_F(CoursesWindowTest, StartUpListsTheCoursesAndALessonBlinksUntilAProblemButtonIsUsed) {
  window = std::make_unique<Form_AAA>(true);
  // The game's library preparation is replaced by an empty function, so any message it could show
  // does not reach the checks below.
  window->game().use_library_preparation([] {});
  EXPECT_TRUE(messages.shown.empty());

  // The net course menu in the start-up language, the course list and the welcome text.
  ASSERT_NE(action("menu_xuexi_net_0(2)"), nullptr);
  EXPECT_EQ(action("menu_xuexi_net_0(1)")->text().toStdString(), "happy go game");
  EXPECT_EQ(action("MENU_POP_JC0(2)")->text().toStdString(), "Fuseki");
  EXPECT_EQ(debug_text().substr(0, 22), "If you are a beginner.");
  window->MENU_Chinese_Click();
  EXPECT_EQ(action("menu_xuexi_net_0(1)")->text().toStdString(), "快乐围棋");

  // The menu item opens the course, a click in the grid the lesson.
  action("menu_xuexi_net_0(1)")->trigger();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"快乐围棋"});
  EXPECT_EQ(main_window_state().display_mode, 2);
  EXPECT_EQ(cell(1), " 第一课");
  window->XX_show_OUT_xuerumen(1);
  EXPECT_EQ(control<QLineEdit>("Text_NOW")->text().toStdString(), "第一课");
  EXPECT_EQ(record_tree_state().problem_count, 2);
  EXPECT_TRUE(blink_timer()->isActive());
  EXPECT_EQ(blink_timer()->interval(), 4000);
  // The lesson is loaded, but problem 1's move at (4,4) is not yet on the board.
  EXPECT_EQ(colour_at(4, 4), 0);

  // Each tick swaps the next-problem button's colour, red then green; the third tick leaves it red
  // until a click.
  window->Timer_ztm_Timer();
  EXPECT_EQ(back("Command_next_tm"), QColor(255, 0, 0));
  window->Timer_ztm_Timer();
  EXPECT_EQ(back("Command_next_tm"), QColor(0, 255, 0));
  window->Timer_ztm_Timer();

  window->show_tooL_tool();
  // The next button stops the blink and goes from problem 1 to 2. Both captions then show the
  // current problem.
  button("Command_next_tm")->click();
  EXPECT_FALSE(blink_timer()->isActive());
  EXPECT_EQ(record_tree_state().current_problem, 2);
  EXPECT_EQ(button("Command_next_tm")->text().toStdString(), ">>2");
  EXPECT_EQ(button("Command_pri_fenzhi")->text().toStdString(), "<<2");
  EXPECT_EQ(back("Command_next_tm"), QColor(0, 255, 0));

  // From problem 1, the previous button goes to problem 2, so the buttons wrap around the two
  // problems.
  button("Command_pri_fenzhi")->click();
  EXPECT_EQ(record_tree_state().current_problem, 1);
  button("Command_pri_fenzhi")->click();
  EXPECT_EQ(record_tree_state().current_problem, 2);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"快乐围棋"});
}

// With no net index, start-up shows one message, builds no net course menu items and still fills
// the course grid.
TEST_F(CoursesWindowTest, WithoutTheCourseIndexStartUpSaysDataNotExist) {
  fs::remove(net / kNetCourseIndex);
  window = std::make_unique<Form_AAA>(false);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"data not exist"});
  EXPECT_EQ(action("menu_xuexi_net_0(1)"), nullptr);
  EXPECT_EQ(cell(2), " 布局");
}

}  // namespace
}  // namespace orv
