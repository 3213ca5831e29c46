/*
 * Checks the lesson catalogue of a course (a database table written with the db wrapper), the list
 * of course names, the checks that keep lesson records and pages inside the course or on the web,
 * and the catalogue editor driven through its click handlers. ServicesTest provides a temporary
 * program folder and doubles for messages, file dialogs, a trace text and a page opener. Tests
 * queue dialog and yes/no answers before a click and read what was shown afterwards.
 * write_catalogue builds a file from the same schema the loader uses, and stored_rows reads saved
 * files back with plain SQLite, apart from the db wrapper.
 */
#include "records/course_catalogue.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "records/catalogue_editor.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::write_file_bytes;

// One catalogue row: the fields fill the FN, FNEN, SGF and HTT columns, and II is set by position
// when the file is written.
struct Lesson {
  std::string fn;
  std::string fnen;
  std::optional<std::string> sgf;  // nullopt: a field without a value
  std::string htt;
};

void write_catalogue(const fs::path& path, const std::vector<Lesson>& lessons) {
  // Creating with lesson_catalogue_schema gives the table the loader and editor expect under
  // kCatalogueTable.
  db::Database database = db::Database::create(path, lesson_catalogue_schema());
  db::Recordset rs = database.table(kCatalogueTable);
  database.begin();
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    const Lesson& l = lessons[i];
    rs.add_new();
    // II counts down while rows are stored counting up, so a loader that ordered by II would
    // reverse the lessons; the first test expects storage order.
    rs.set("II", static_cast<int>(lessons.size() - i));  // the loader keeps storage order
    rs.set("FN", l.fn);
    rs.set("FNEN", l.fnen);
    if (l.sgf)
      rs.set("SGF", *l.sgf);
    else
      rs.set_null("SGF");
    rs.set("HTT", l.htt);
    rs.update();
  }
  // All rows are added inside one transaction, opened by begin and closed here.
  database.commit();
}

std::vector<Lesson> numbered_lessons(int count) {
  std::vector<Lesson> lessons;
  for (int i = 1; i <= count; ++i)
    lessons.push_back({"第" + std::to_string(i) + "课", "Lesson " + std::to_string(i), "", ""});
  return lessons;
}

class CourseCatalogueTest : public test::ServicesTest {
 protected:
  // Every test gets a course folder inside the temporary program folder, and the catalogue path
  // within it, before any file is written.
  void SetUp() override {
    ServicesTest::SetUp();
    course = folder->path() / "go" / "go10_how_to_play_go";
    fs::create_directories(course);
    catalogue = course / "how_to_play_go.orv2";
  }
  fs::path course;
  fs::path catalogue;
};

TEST_F(CourseCatalogueTest, CatalogueLoadsInStorageOrderWithItsMarks) {
  std::vector<Lesson> lessons = numbered_lessons(500);
  // The first lesson has a record and the second a page, so both get the star mark. The third has
  // neither and gets the square, as do all the numbered ones.
  lessons[0] = {"规则", "Rules", "rules.orv", ""};
  lessons[1] = {"吃子", "Capture", "", "http://example.org/capture.htm"};
  lessons[2] = {"目录", "Contents", "", ""};
  write_catalogue(catalogue, lessons);
  trace.text = "old comment";

  // The second load reads the titles again from the file, so each keeps exactly one mark instead
  // of gaining a second.
  for (int load = 0; load < 2; ++load) {  // titles are read again: one mark per load
    load_course_catalogue(path_text(catalogue));
    const CourseLists& lists = course_lists();
    ASSERT_EQ(lists.lesson_count, 500);
    EXPECT_EQ(lists.lesson_list[1].name, "☆ 规则");
    EXPECT_EQ(lists.lesson_list[1].name_en, "☆ Rules");
    EXPECT_EQ(lists.lesson_list[1].sgf, "rules.orv");
    EXPECT_EQ(lists.lesson_list[2].name_en, "☆ Capture");
    EXPECT_EQ(lists.lesson_list[2].htt, "http://example.org/capture.htm");
    EXPECT_EQ(lists.lesson_list[3].name, "□ 目录");
    EXPECT_EQ(lists.lesson_list[500].name_en, "□ Lesson 500");
  }
  EXPECT_TRUE(messages.shown.empty());
  // A successful load empties the trace text that was set before it.
  EXPECT_EQ(trace.text, "");
}

TEST_F(CourseCatalogueTest, BadCataloguesLeaveNoLessons) {
  struct Case {
    const char* what;
    std::vector<Lesson> lessons;  // empty: no file at all
    std::string message_start;
  };
  std::vector<Lesson> with_null = numbered_lessons(3);
  with_null[1].sgf = std::nullopt;
  // Each bad case must produce a message starting with the given text: 501 rows is one more than
  // the 500 lessons that fit, a NULL SGF field cannot be read, and a missing file is reported too.
  const Case cases[] = {
      {"501 rows", numbered_lessons(501), "Subscript out of range"},
      {"a field without a value", with_null, "Invalid use of Null"},
      {"no file", {}, "data not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A good two-lesson catalogue is loaded first, so a count of 0 afterwards shows that a failed
    // load clears the former lessons instead of keeping them.
    write_catalogue(course / "good.orv2", numbered_lessons(2));
    load_course_catalogue(path_text(course / "good.orv2"));
    ASSERT_EQ(course_lists().lesson_count, 2);
    fs::remove(course / "good.orv2");
    fs::remove(catalogue);
    if (!c.lessons.empty()) write_catalogue(catalogue, c.lessons);
    messages.shown.clear();
    trace.text = "kept";

    load_course_catalogue(path_text(catalogue));
    EXPECT_EQ(course_lists().lesson_count, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // rfind at position 0 checks that the message starts with the text and ignores what follows.
    EXPECT_EQ(messages.last_text().rfind(c.message_start, 0), 0u) << messages.last_text();
    // A failed load leaves the trace text alone, unlike a good one.
    EXPECT_EQ(trace.text, "kept");
  }
}

TEST_F(CourseCatalogueTest, CourseNamesArePlacedByNumberAndLoadQuietly) {
  const fs::path names = program_path(kCourseNamesFile);
  const auto write_names = [&](const std::vector<std::tuple<int, std::string, std::string>>& rows) {
    fs::remove(names);
    db::Database database = db::Database::create(names, course_name_schema());
    db::Recordset rs = database.table(kCourseNameTable);
    for (const auto& [ii, en, cn] : rows) {
      rs.add_new();
      rs.set("II", ii);
      rs.set("EN", en);
      rs.set("CN", cn);
      rs.update();
    }
  };

  // Names are placed at their II number. For the duplicate 2, the later row wins. The count is the
  // highest number placed, and the gaps 3 and 4 stay empty.
  write_names({{5, "Life and death", "死活"}, {1, "Rules", "规则"}, {2, "Old", "旧"}, {2, "Joseki", "定式"}});
  load_course_names();
  const CourseLists& lists = course_lists();
  EXPECT_EQ(lists.course_name_count, 5);
  EXPECT_EQ(lists.course_names[1].name, "规则");
  EXPECT_EQ(lists.course_names[2].name_en, "Joseki");
  EXPECT_EQ(lists.course_names[3].name, "");
  EXPECT_EQ(lists.course_names[4].name_en, "");
  EXPECT_EQ(lists.course_names[5].name_en, "Life and death");

  // The row numbered 21 ends the reading: the row numbered 4 after it is not placed, so the count
  // stays at 3.
  write_names({{1, "Rules", "规则"}, {3, "Tesuji", "手筋"}, {21, "Beyond", "超出"}, {4, "Never", "无"}});
  load_course_names();
  EXPECT_EQ(lists.course_name_count, 3);
  // Every name slot is cleared before a load, so slot 5 from the first load does not survive.
  EXPECT_EQ(lists.course_names[5].name, "");  // nothing stays from the former load
  EXPECT_EQ(lists.course_names[4].name, "");

  fs::remove(names);
  // A missing names file gives no names and, unlike a missing catalogue, no message.
  load_course_names();
  EXPECT_EQ(lists.course_name_count, 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CourseCatalogueTest, LessonRecordsAreOpenedOnlyInsideTheCourseFolder) {
  fs::create_directories(course / "sub");
  // A link inside the course to a folder outside it must not let a record path reach outside.
  fs::create_symlink("/etc", course / "link");
  struct Case {
    std::string sgf;
    std::optional<fs::path> path;  // nullopt: refused with a message
  };
  // Backslashes count as separators and a .. that stays inside resolves. Paths that leave the
  // course, absolute paths, paths through the link and a path that ends on the course folder
  // itself give no path and one message naming the input.
  const Case cases[] = {
      {"rules.orv", course / "rules.orv"},
      {"sub\\two.orv", course / "sub" / "two.orv"},
      {"sub/../three.orv", course / "three.orv"},
      {"../../etc/passwd", std::nullopt},
      {"..\\..\\..\\etc\\passwd", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"link/passwd", std::nullopt},
      {"sub/..", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sgf);
    messages.shown.clear();
    const auto path = lesson_record_path(course, c.sgf);
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(messages.shown.size(), c.path ? 0u : 1u);
    if (!c.path) {
      EXPECT_NE(messages.last_text().find(c.sgf), std::string::npos);
    }
  }
  // An empty SGF gives no path; the test leaves open whether a message comes, and only caps it at
  // one.
  EXPECT_FALSE(lesson_record_path(course, ""));
  EXPECT_TRUE(messages.shown.size() <= 1u);
}

TEST_F(CourseCatalogueTest, LessonPagesOpenOnlyAsWebPagesOrPagesOfTheCourse) {
  write_file_bytes(course / "lesson1.htm", "<html></html>");
  write_file_bytes(course / "run.sh", "#!/bin/sh\n");
  struct Case {
    std::string htt;
    std::string opened;  // empty: refused with a message
  };
  const Case cases[] = {
      {"http://example.org/a.htm", "http://example.org/a.htm"},
      {"HTTPS://example.org/b", "HTTPS://example.org/b"},
      {"lesson1.htm", "file://" + path_text(fs::weakly_canonical(course / "lesson1.htm"))},
      {"file:///bin/sh", ""},
      {"javascript:alert(1)", ""},
      {"run.sh", ""},
      {"missing.htm", ""},
      {"../../../../../../bin/sh", ""},
      {"/bin/sh", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.htt);
    opener.opened.clear();
    messages.shown.clear();
    // The result must say whether anything was opened, and a refusal must show exactly one message
    // naming the address.
    EXPECT_EQ(open_lesson_page(course, c.htt), !c.opened.empty());
    if (c.opened.empty()) {
      EXPECT_TRUE(opener.opened.empty());
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_NE(messages.last_text().find(c.htt), std::string::npos);
    } else {
      EXPECT_EQ(opener.opened, std::vector<std::string>{c.opened});
      EXPECT_TRUE(messages.shown.empty());
    }
  }
}

// The rows of a catalogue file as a plain SQLite query reads them: II, FN, SGF, HTT.
std::vector<std::vector<std::string>> stored_rows(const fs::path& path) {
  sqlite3* db = nullptr;
  std::vector<std::vector<std::string>> rows;
  // The file is opened read-only, so reading it back cannot change what the code under test wrote.
  if (sqlite3_open_v2(path_text(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    // Ordering by rowid gives the rows in the order they were stored, which is what the saves are
    // checked against.
    if (sqlite3_prepare_v2(db, "SELECT II, FN, SGF, HTT FROM DIR ORDER BY rowid", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < 4; ++c) row.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        rows.push_back(row);
      }
    sqlite3_finalize(st);
  }
  // Closes the handle even when the open failed, since sqlite3_open_v2 can still hand back one
  // that must be released.
  sqlite3_close(db);
  return rows;
}

class CatalogueEditorTest : public CourseCatalogueTest {
 protected:
  // Opens a catalogue of `count` lessons named "1", "2", ... through the menu item.
  void open_numbered(int count) {
    std::vector<Lesson> lessons;
    for (int i = 1; i <= count; ++i) lessons.push_back({std::to_string(i), "L" + std::to_string(i), "", ""});
    fs::remove(catalogue);
    write_catalogue(catalogue, lessons);
    open(catalogue);
  }
  // The dialog double answers the file question with the queued path, then the menu handler opens
  // it.
  void open(const fs::path& path) {
    dialogs.answers.push_back(path_text(path));
    editor.MENU_EDIT_DIR_Click();
  }
  std::string names() const {
    std::string out;
    // Joins the names of entries 1 to catalogue_count, so the string shows both the order and the
    // number of lessons.
    for (long i = 1; i <= editor.catalogue_count; ++i) out += (i > 1 ? "," : "") + editor.catalogue_entries[i].name;
    return out;
  }
  CatalogueEditor editor;
};

TEST_F(CatalogueEditorTest, OpeningFillsTheGridAndRefusesTheEmptyTemplate) {
  write_catalogue(catalogue, {{"规则", "Rules", "rules.orv", "http://example.org/r.htm"}, {"吃子", "Capture", "", ""}});
  open(catalogue);
  EXPECT_TRUE(editor.frame_shown);
  // A successful open shows one OK message and asks for the file with the given title and filter.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"OK"});
  EXPECT_EQ(dialogs.requests.back().title, "请选择你要打开的棋谱");
  EXPECT_EQ(dialogs.requests.back().filter, "ORV棋谱文件|*.orv2");
  EXPECT_EQ(editor.catalogue_count, 2);
  EXPECT_EQ(editor.Mg[0], (CatalogueEditor::GridRow{"序号", "FN", "FNEN", "SGF", "HTT"}));
  // The grid shows the SGF cell with a leading space, while Text_SGF below holds it without one.
  // The grid has numbered rows up to 500 whatever the lesson count.
  EXPECT_EQ(editor.Mg[1], (CatalogueEditor::GridRow{"1", "规则", "Rules", " rules.orv", "http://example.org/r.htm"}));
  EXPECT_EQ(editor.Mg[500][0], "500");
  editor.Mg_Click(1);
  EXPECT_EQ(editor.Text_NOW, "1");
  EXPECT_EQ(editor.Text_SGF, "rules.orv");
  editor.Mg_Click(3);
  // Clicking row 3 of a two-lesson catalogue leaves the former selection, row 1, in place.
  EXPECT_EQ(editor.catalogue_row, 1) << "a row past the last lesson";

  // The empty template, by its own name or another spelling, is no file to edit.
  db::ensure_template(program_path(kCatalogueTemplate), lesson_catalogue_schema());
  editor.Command_close_dir_Click();
  messages.shown.clear();
  open(program_path(kCatalogueTemplate));
  // The "." spelling still names the template, so the refusal must compare resolved paths, not
  // text.
  open(folder->path() / "data" / "." / "orvdir.orv2");
  EXPECT_FALSE(editor.frame_shown);
  EXPECT_TRUE(messages.shown.empty());
  // Refused opens are silent and keep the file that was already being edited.
  EXPECT_EQ(editor.catalogue_path, path_text(catalogue));
}

TEST_F(CatalogueEditorTest, MovingALessonRotatesTheLessonsBetween) {
  struct Case {
    long row;
    std::string target;
    std::string order;
    std::vector<std::string> shown;
  };
  // Moving row 2 to 5 takes the lesson out and puts it back, shifting 3 to 5 up by one. A target
  // equal to the row, past the count, 0 or not a number changes nothing and says nothing. With no
  // row selected there is a message.
  const Case cases[] = {
      {2, "5", "1,3,4,5,2,6", {"ok"}},      {5, "2", "1,5,2,3,4,6", {"ok"}},
      {2, "2", "1,2,3,4,5,6", {}},          {2, "7", "1,2,3,4,5,6", {}},
      {2, "0", "1,2,3,4,5,6", {}},          {2, "five", "1,2,3,4,5,6", {}},
      {0, "3", "1,2,3,4,5,6", {"请先在目录中选择一节！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " to " + c.target);
    // Clears the selection left by the former case, so row 0 really means nothing is selected.
    editor.catalogue_row = 0;
    open_numbered(6);
    messages.shown.clear();
    editor.Mg_Click(c.row);
    editor.Text_goto = c.target;
    editor.Command_move_Click();
    EXPECT_EQ(names(), c.order);
    EXPECT_EQ(messages.texts(), c.shown);
    // The names are single digits, so character 2 of the order string is the second lesson's name.
    EXPECT_EQ(editor.Mg[2][1], c.order.substr(2, 1)) << "the grid follows";
  }
}

TEST_F(CatalogueEditorTest, ADeletedLessonIsLeftOutAndTheRowsAreNumberedAgain) {
  write_catalogue(catalogue, {{"一", "One", "1.orv", ""},
                              {"二", "Two", "", ""},
                              {"三", "Three", "", ""},
                              {"四", "Four", "", ""},
                              {"五", "Five", "", ""}});
  open(catalogue);
  editor.Mg_Click(2);
  // Command_xg_dir stores the typed address on the selected lesson, and the save must keep it as
  // typed.
  editor.Text_HTT = "javascript:alert(1)";
  editor.Command_xg_dir_Click();
  editor.Mg_Click(3);
  // The first delete is answered No and must keep lesson 3; the second, answered Yes, removes it.
  messages.yes_no_answers = {false, true};
  editor.Command_del_dir_Click();
  EXPECT_EQ(editor.catalogue_entries[3].name, "三");
  editor.Command_del_dir_Click();
  EXPECT_EQ(editor.Mg[3][1], "");
  EXPECT_EQ(editor.Mg[3][2], "Three") << "the row stays until the catalogue is opened again";
  editor.Text_FN = "六";
  editor.Command_add_dir_Click();
  // The added lesson goes to row 6 although one lesson was deleted, so the deleted entry keeps its
  // slot until the save.
  EXPECT_EQ(editor.catalogue_row, 6);
  messages.shown.clear();
  editor.Command_save_dir_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"ok"});
  // The save leaves out the deleted lesson and numbers II from 1 to 5 in the order of the
  // remaining rows.
  EXPECT_EQ(stored_rows(catalogue), (std::vector<std::vector<std::string>>{
                                        {"1", "一", "1.orv", ""},
                                        {"2", "二", "", "javascript:alert(1)"},
                                        {"3", "四", "", ""},
                                        {"4", "五", "", ""},
                                        {"5", "六", "", ""},
                                    }))
      << "a page address is stored as typed";
}

TEST_F(CatalogueEditorTest, AutoAddMakesNumberedTitlesAndEndsTheCatalogue) {
  open_numbered(20);
  editor.Text_NOW = "1";
  editor.Text_goto = "12";
  editor.Text_FN = "第";
  editor.Text_FNEN = "Lesson";
  // Auto-add rebuilds lessons Text_NOW to Text_goto from the titles typed: two-digit numbers,
  // joined with no space in FN and one space in FNEN. The catalogue then ends at the last number,
  // dropping lessons 13 to 20.
  editor.Command_autoadd_Click();
  ASSERT_EQ(editor.catalogue_count, 12);
  EXPECT_EQ(editor.catalogue_entries[1].name, "第01");
  EXPECT_EQ(editor.catalogue_entries[9].name_en, "Lesson 09");
  EXPECT_EQ(editor.catalogue_entries[12].name, "第12");
  EXPECT_EQ(editor.catalogue_entries[12].name_en, "Lesson 12");
  EXPECT_EQ(editor.Mg[10], (CatalogueEditor::GridRow{"10", "第10", "Lesson 10", "", ""}));
  EXPECT_EQ(editor.Mg[13][1], "13") << "rows past the end stay until the next open";

  // A first number of 0, or a last number of 501 or -1, falls outside 1 to 500. The editor shows
  // the range message and leaves the 12 lessons.
  for (const auto& [first, last] : {std::pair{"0", "3"}, std::pair{"1", "501"}, std::pair{"2", "-1"}}) {
    messages.shown.clear();
    editor.Text_NOW = first;
    editor.Text_goto = last;
    editor.Command_autoadd_Click();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"序号必须在1到500之间！"});
    EXPECT_EQ(editor.catalogue_count, 12);
  }
}

TEST_F(CatalogueEditorTest, AnEmptyCatalogueTakesOnlyAutoAdd) {
  write_catalogue(catalogue, {});
  open(catalogue);
  ASSERT_TRUE(editor.frame_shown);
  // With no lessons there is nothing to select, so add, modify, delete, move and save each do
  // nothing and show nothing.
  editor.Text_FN = "x";
  editor.Command_add_dir_Click();
  editor.Command_xg_dir_Click();
  editor.Command_del_dir_Click();
  editor.Command_move_Click();
  editor.Command_save_dir_Click();
  EXPECT_EQ(editor.catalogue_count, 0);
  // The only message is the OK from opening, so none of the five buttons reported anything.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"OK"});
}

TEST_F(CatalogueEditorTest, NewFilesAndSavesReportFailuresAndAFailedOpenKeepsTheTarget) {
  // 新建 copies the starting catalogue; a missing template or an unwritable place fails.
  const fs::path made = course / "new.orv2";
  dialogs.answers = {path_text(made)};
  // With no starting template in the program folder, making a file fails with a database error and
  // leaves nothing behind.
  editor.Command_new_dir_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"数据库错误！"});
  EXPECT_FALSE(fs::exists(made));
  fs::create_directories(program_path("data"));
  write_catalogue(program_path(kStartingCatalogueTemplate), {{"第一课", "Lesson 1", "", ""}});
  // Three answers for three clicks: a folder that does not exist fails, the new path succeeds with
  // "ok", and the same path again is already taken, so it is left unchanged and nothing is shown.
  dialogs.answers = {path_text(course / "no such folder" / "new.orv2"), path_text(made), path_text(made)};
  messages.shown.clear();
  editor.Command_new_dir_Click();
  editor.Command_new_dir_Click();
  editor.Command_new_dir_Click();  // an existing file is left alone
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"数据库错误！", "ok"}));
  // The new file is a copy of the starting template, so its one lesson shows in stored_rows.
  EXPECT_EQ(stored_rows(made), (std::vector<std::vector<std::string>>{{"1", "第一课", "", ""}}));
  EXPECT_FALSE(editor.frame_shown) << "a new file is not opened";

  // A file that is no catalogue changes neither the lessons nor the file they save to.
  open_numbered(3);
  write_file_bytes(course / "broken.orv2", "not a database");
  open(course / "broken.orv2");
  // A failed open keeps both the lessons in memory and the path they save to.
  EXPECT_EQ(editor.catalogue_path, path_text(catalogue));
  EXPECT_EQ(names(), "1,2,3");
  messages.shown.clear();
  editor.Command_save_dir_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"ok"});
  EXPECT_EQ(stored_rows(catalogue).size(), 3u);
  // The broken file is never written, so its bytes stay as they were.
  EXPECT_EQ(test::read_file_bytes(course / "broken.orv2"), "not a database");

  // A save that cannot be written says so and keeps the former file.
  write_file_bytes(program_path(kCatalogueTemplate), "no template");
  messages.shown.clear();
  editor.Command_save_dir_Click();
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"数据库错误！"});
  // The failed save leaves the former file's three rows in place.
  EXPECT_EQ(stored_rows(catalogue).size(), 3u);
}

}  // namespace
}  // namespace orv
