/*
 * Reads the net course index and the lesson catalogues from read-only table databases into a
 * single NetCourseState and lists them in the window's grid and menus. It also shows the local
 * course list and opens single lessons. load_net_jiaocheng fills net_course_list and the net menu.
 * A menu click goes through open_net_course, which reads the course's lesson catalogue with
 * open_net_jc and lists the lessons, setting display mode 2. The two lesson openers then load a
 * lesson's record and page through open_lesson. Counts of 0 in the shared lists mean nothing has
 * been read yet.
 */
#include "study/courses.h"

#include <exception>
#include <optional>
#include <string>

#include "board/board_view.h"
#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/table_db.h"
#include "common/user_settings.h"
#include "game/main_window_state.h"
#include "records/record_database.h"
#include "records/record_tree.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

// Lines of pane text are joined with CR LF.
constexpr const char* kCrLf = "\r\n";
// The grid rows cleared after a list ends.
constexpr int kListRows = 500;

// Characters, not bytes: catalogue names are UTF-8 and mostly Chinese.
std::size_t character_count(const std::string& text) {
  std::size_t count = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): a two-character Chinese
  // name is 6 bytes but counts as 2.
  for (const unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

const std::string& in_language(const CourseEntry& entry) {
  // Language 0 picks the Chinese name; any other value picks the English one.
  return interface_language() == 0 ? entry.name : entry.name_en;
}

// The course folders and their fixed files are found whatever the case of their names on
// disk: the course data come from systems whose names ignore case.
fs::path net_course_folder() { return resolve_program_path(kNetCourseFolder); }

fs::path net_course_file(const char* name) {
  // The name joins the folder with "/" and the whole path is resolved as one.
  return resolve_program_path(std::string(kNetCourseFolder) + "/" + name);
}

fs::path how_to_play_folder() {
  const NetCourseState& state = net_course_state();
  // A folder set in the state takes precedence over the default folder under the program folder.
  return state.how_to_play_folder.empty() ? resolve_program_path(kHowToPlayFolder)
                                          : state.how_to_play_folder;
}

void clear_list_rows(StudyWindowPort& panes, int from) {
  // A start above kListRows clears nothing.
  for (int row = from; row <= kListRows; ++row) panes.set_grid_text(row, "");
}

// Opens a lesson's record and page from its course folder. The record replaces the record
// tree and the board starts its first problem; a missing record is passed over.
void open_lesson(const CourseView& view, const fs::path& folder, const CourseEntry& lesson) {
  // The board is emptied first, so a lesson without a usable record still leaves an empty board.
  draw_empty_board(view.game.main_surface());
  if (!lesson.sgf.empty()) {
    const std::optional<fs::path> record = lesson_record_path(folder, lesson.sgf);
    if (record && file_exists(path_text(*record))) {
      const RecordLoadResult result = load_record_tree(path_text(*record));
      if (result.loaded) {
        // The record tree is loaded before the new game starts, so the game opens on problem 1
        // with the record's timer interval.
        record_tree_state().current_problem = 1;
        view.panes.set_Timer_ztm_interval(result.problem_timer_interval);
        view.window.Command_new_Click();
      }
    }
  }
  // The page opens whether or not the record was found or loaded.
  if (!lesson.htt.empty()) open_lesson_page(folder, lesson.htt);
}

bool lesson_without_data(const CourseEntry& lesson) {
  if (!lesson.sgf.empty() || !lesson.htt.empty()) return false;
  // Only a lesson with neither a record nor a page warns and stops its opener.
  show_message(kNoLessonDataMessage, MessageIcon::warning);
  return true;
}

}  // namespace

NetCourseState& net_course_state() {
  // Built on first use, and shared by every function here.
  static NetCourseState state;
  return state;
}

std::string generated_lesson_name(const std::string& course_name_en, int lesson) {
  // Pads to two digits only: English course name "Tesuji" and lesson 3 give "GO_Tesuji_03", lesson
  // 12 "GO_Tesuji_12", lesson 100 "GO_Tesuji_100".
  return "GO_" + course_name_en + (lesson <= 9 ? "_0" : "_") + std::to_string(lesson);
}

std::string welcome_text() {
  static const char* const lines[] = {
      "If you are a beginner.",
      "It is strongly recommend that you:",
      "Learn GO Introduction.",
      "How to play go.",
      "or click menu:",
      "(study)-(net course)-(happy go game).",
      "First.",
      "Sorry! my English  is very poor.",
      "",
      "★★千编万编出深山★★",
      "★★鼠标键盘若等闲★★",
      "★★三劫四劫浑不怕★★",
      "★★要留黑白在人间★★",
      "",
      "如果你是新手",
      "建议你先点《学习》《网络课程》",
      "",
      "我推荐的网络课程：",
      "1、《学入门》：",
      "   从零开始，讲棋盘、气、提子和禁着点，",
      "   最适合刚入门的小朋友。",
      "2、《快乐围棋》：",
      "   一课一个小道理，轻松有趣，",
      "   适合初学的孩子和大人。",
      "3、《围棋基础》：",
      "   讲死活、手筋和官子的基本功。",
      "4、《布局与定式》：",
      "   讲开局的大场和常用定式。",
      "5、《实战讲解》：",
      "   每一课配有本软件的练习题，听完讲座再做题，效果最好。",
      "",
      "如果你听完了我推荐的全部网络课程",
      "有希望成为业余1段",
      "如果你学习完了我的整个软件的全部内容",
      "有希望成为业余5段",
      "如果你已经4、5岁了，你可以开始学围棋了",
      "如果你12、13岁就到业余5段了",
      "建议你投入专业棋手门下",
      "因为你的水平已经接近专业1段了",
      "",
      "我的英语没有语法",
      "大家别笑话",
      "我的编程是自学的",
      "我的围棋是业余的",
      "我的汉字也常常写错",
      "所以错误难以避免",
      "请多多谅解！",
      "",
  };
  std::string text;
  for (const char* line : lines) {
    // The separator goes before every line but the first; the empty last entry adds a final CR LF.
    if (!text.empty()) text += kCrLf;
    text += line;
  }
  return text;
}

void load_net_jiaocheng(const CourseView& view) {
  NetCourseState& state = net_course_state();
  // The count is reset first, so a missing index leaves the net course list empty.
  state.net_course_count = 0;
  const fs::path index = net_course_file(kNetCourseIndex);
  if (!file_exists(path_text(index))) {
    show_message(kCatalogueMissingMessage);
    return;
  }
  try {
    db::Database database = db::Database::open(index, db::OpenMode::ReadOnly);
    db::Recordset rs = database.table(kCatalogueTable);
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
      const std::int16_t k = rs.int16("II");
      CourseEntry& entry = state.net_course_list[k];  // a number outside 0..100 throws
      entry = CourseEntry{rs.text("FN"), rs.text("FNEN"), rs.text("SGF"), rs.text("HTT")};
      // The count is the highest course number read, not the number of rows.
      if (k > state.net_course_count) state.net_course_count = k;
    }
  } catch (const std::exception& error) {
    show_message(error.what());
    return;
  }
  // The menu gets courses 1..count; course 0 never appears in it.
  for (int k = 1; k <= state.net_course_count; ++k)
    view.window.set_course_menu_item(CourseMenu::net, k, in_language(state.net_course_list[k]));
}

void menu_xuexi_net_0_Click(const CourseView& view, int index) {
  // Item 0 does nothing; net course 0 is opened by calling open_net_course directly.
  if (index == 0) return;
  const NetCourseState& state = net_course_state();
  const CourseEntry& course = state.net_course_list[index];  // checks the number
  view.panes.set_title_text("");
  main_window_state().display_mode = 0;
  // The course's name is shown in a message box before its lessons are read.
  show_message(in_language(course));
  open_net_course(view, static_cast<std::int16_t>(index));
  main_window_state().list_grid_content = 2;
}

void open_net_course(const CourseView& view, std::int16_t course) {
  NetCourseState& state = net_course_state();
  CourseEntry& entry = state.net_course_list[course];
  std::optional<fs::path> catalogue;
  // Course 0 always reads its own fixed catalogue and has its names overwritten with the fixed
  // ones; every other course reads the catalogue its htt field names inside the net course folder.
  if (course == 0) {
    catalogue = net_course_file(kIntroductionCatalogue);
    entry.name = kIntroductionName;
    entry.name_en = kIntroductionNameEn;
  } else {
    catalogue = course_file_path(net_course_folder(), entry.htt);
  }
  // Rows are cleared before reading, so a catalogue that fails to read leaves an empty grid.
  clear_list_rows(view.panes, 1);
  if (catalogue) {
    open_net_jc(*catalogue);
  } else {
    // A catalogue name that leads out of the course folder is refused as a missing file.
    state.net_lesson_list.fill(CourseEntry{});
    state.net_lesson_count = 0;
    show_message(kCatalogueMissingMessage);
  }
  // With no lessons, the title, the comment pane and the display mode stay as they were.
  if (state.net_lesson_count == 0) return;

  for (int k = 1; k <= state.net_lesson_count; ++k) {
    CourseEntry& lesson = state.net_lesson_list[k];
    // A lesson without an English name gets one generated from the course's English name
    // (generated_lesson_name).
    if (lesson.name_en.empty()) lesson.name_en = generated_lesson_name(entry.name_en, k);
    view.panes.set_grid_text(k, " " + in_language(lesson));
  }
  clear_list_rows(view.panes, state.net_lesson_count + 1);
  view.panes.set_title_text(in_language(state.net_lesson_list[1]));
  view.window.show_tooL_tool();
  view.panes.set_comment_text("");
  main_window_state().display_mode = 2;
  main_window_state().list_grid_content = 2;
}

void open_net_jc(const fs::path& catalogue) {
  NetCourseState& state = net_course_state();
  // The list is cleared before the file check, so a missing catalogue leaves no lessons from the
  // course read before.
  state.net_lesson_count = 0;
  state.net_lesson_list.fill(CourseEntry{});
  if (!file_exists(path_text(catalogue))) {
    show_message(kCatalogueMissingMessage);
    return;
  }
  try {
    db::Database database = db::Database::open(catalogue, db::OpenMode::ReadOnly);
    db::Recordset rs = database.table(kCatalogueTable);
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
      const std::int16_t k = rs.int16("II");
      CourseEntry& lesson = state.net_lesson_list[k];  // a number outside 1..200 throws
      lesson = CourseEntry{rs.text("FN"), rs.text("FNEN"), rs.text("SGF"), rs.text("HTT")};
      // A record name of three characters or fewer counts as none, and an English name of two or
      // fewer is dropped; open_net_course then generates one.
      if (character_count(lesson.sgf) <= 3) lesson.sgf.clear();
      if (character_count(lesson.name_en) <= 2) lesson.name_en.clear();
      if (k > state.net_lesson_count) state.net_lesson_count = k;
    }
  } catch (const std::exception& error) {
    // After a failed read, the lessons read so far stay, with their count.
    show_message(error.what());
  }
}

void show_local_course_list(const CourseView& view) {
  try {
    MainWindowState& mw = main_window_state();
    mw.computer_opponent_on = 0;
    view.window.show_list_panes();
    CourseLists& lists = course_lists();
    // The names are read only while their count is 0; if the count is still 0, the function
    // returns with the panes shown and the grid untouched.
    if (lists.course_name_count == 0) load_course_names();
    // Course 1 becomes the selection even when no names could be read.
    if (mw.selected_course == 0) mw.selected_course = 1;
    if (lists.course_name_count == 0) return;
    NetCourseState& state = net_course_state();
    for (int i = 1; i <= lists.course_name_count; ++i) {
      const std::string& name = in_language(lists.course_names[i]);
      view.panes.set_grid_text(i, " " + name);
      view.window.set_course_menu_item(CourseMenu::local, i, name);
    }
    // -1 marks the local menu as filled.
    state.course_menu_loaded = -1;
    clear_list_rows(view.panes, lists.course_name_count + 1);
    // List content 1 marks the grid as the course list; the other listings set 2.
    mw.list_grid_content = 1;
    view.window.Command_new_Click();
    view.panes.set_comment_text(welcome_text());
  } catch (const std::exception& error) {
    show_message(error.what());
  }
}

void XX_show_OUT_xuerumen(const CourseView& view, std::int16_t lesson) {
  try {
    // The lesson number is checked only by the list itself; an out-of-range number throws and is
    // swallowed below.
    const CourseEntry& entry = net_course_state().net_lesson_list[lesson];
    // The row and the title are set before the data check, so even a lesson with no data shows its
    // name.
    main_window_state().selected_lesson_row = lesson;
    view.panes.set_title_text(in_language(entry));
    if (lesson_without_data(entry)) return;
    open_lesson(view, net_course_folder(), entry);
  } catch (const std::exception&) {
    // A lesson that cannot be opened leaves the board as far as it got.
  }
}

void XX_show_OUT_xueweiqi(const CourseView& view, std::int16_t lesson) {
  try {
    const CourseLists& lists = course_lists();
    // A count of 0 means the catalogue has not been read; then any lesson number returns at once.
    if (lists.lesson_count == 0 || lesson < 1 || lesson > lists.lesson_count) return;
    const CourseEntry& entry = lists.lesson_list[lesson];
    const bool english = interface_language() != 0;
    const std::string& own = english ? entry.name_en : entry.name;
    const std::string& other = english ? entry.name : entry.name_en;
    // A setting of -1 shows both names: the interface language's name first, then a blank line,
    // then the other.
    const bool both = user_settings().bilingual_comments == -1;
    view.panes.set_comment_text(both ? own + kCrLf + kCrLf + other : own);
    view.panes.set_title_text(own);
    if (lesson_without_data(entry)) return;
    open_lesson(view, how_to_play_folder(), entry);
  } catch (const std::exception&) {
    // A lesson that cannot be opened leaves the board as far as it got.
  }
}

}  // namespace orv
