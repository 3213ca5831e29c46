#include "records/course_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::write_file_bytes;

struct Lesson {
  std::string fn;
  std::string fnen;
  std::optional<std::string> sgf;  // nullopt: a field without a value
  std::string htt;
};

void write_catalogue(const fs::path& path, const std::vector<Lesson>& lessons) {
  db::Database database = db::Database::create(path, lesson_catalogue_schema());
  db::Recordset rs = database.table(kCatalogueTable);
  database.begin();
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    const Lesson& l = lessons[i];
    rs.add_new();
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
  lessons[0] = {"规则", "Rules", "rules.orv", ""};
  lessons[1] = {"吃子", "Capture", "", "http://example.org/capture.htm"};
  lessons[2] = {"目录", "Contents", "", ""};
  write_catalogue(catalogue, lessons);
  trace.text = "old comment";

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
  const Case cases[] = {
      {"501 rows", numbered_lessons(501), "Subscript out of range"},
      {"a field without a value", with_null, "Invalid use of Null"},
      {"no file", {}, "data not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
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
    EXPECT_EQ(messages.last_text().rfind(c.message_start, 0), 0u) << messages.last_text();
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

  write_names({{5, "Life and death", "死活"}, {1, "Rules", "规则"}, {2, "Old", "旧"}, {2, "Joseki", "定式"}});
  load_course_names();
  const CourseLists& lists = course_lists();
  EXPECT_EQ(lists.course_name_count, 5);
  EXPECT_EQ(lists.course_names[1].name, "规则");
  EXPECT_EQ(lists.course_names[2].name_en, "Joseki");
  EXPECT_EQ(lists.course_names[3].name, "");
  EXPECT_EQ(lists.course_names[4].name_en, "");
  EXPECT_EQ(lists.course_names[5].name_en, "Life and death");

  write_names({{1, "Rules", "规则"}, {3, "Tesuji", "手筋"}, {21, "Beyond", "超出"}, {4, "Never", "无"}});
  load_course_names();
  EXPECT_EQ(lists.course_name_count, 3);
  EXPECT_EQ(lists.course_names[5].name, "");  // nothing stays from the former load
  EXPECT_EQ(lists.course_names[4].name, "");

  fs::remove(names);
  load_course_names();
  EXPECT_EQ(lists.course_name_count, 0);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CourseCatalogueTest, LessonRecordsAreOpenedOnlyInsideTheCourseFolder) {
  fs::create_directories(course / "sub");
  fs::create_symlink("/etc", course / "link");
  struct Case {
    std::string sgf;
    std::optional<fs::path> path;  // nullopt: refused with a message
  };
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

}  // namespace
}  // namespace orv
