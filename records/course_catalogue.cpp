/*
 * Fills one shared CourseLists from lesson catalogues and the course-name table, and decides which
 * names taken from a catalogue may be opened. load_course_catalogue reads rows through
 * read_catalogue_rows, then marks titles, and load_course_names places rows by course number.
 * Lesson records, course files and local pages are all resolved through inside_folder.
 * open_lesson_page adds a scheme check before that and extension and program-folder checks after
 * it, before anything reaches shell_open.
 */
#include "records/course_catalogue.h"

#include <algorithm>
#include <system_error>

#include "board/file_helpers.h"
#include "common/program_folder.h"
#include "common/services.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

bool starts_with(const std::string& text, const std::string& start) {
  // compare yields 0 only when text begins with start; a shorter text compares whole against start
  // and differs.
  return text.compare(0, start.size(), start) == 0;
}

// "name:" at the start of an address: a scheme such as file:, javascript: or mailto:.
bool has_scheme(const std::string& address) {
  const std::size_t colon = address.find(':');
  // Scheme characters must run from the start up to the first colon. "page.htm#a:b" fails on '#',
  // and ":x" has an empty name; both are not schemes. "C:\x.htm" does count as one.
  if (colon == std::string::npos || colon == 0) return false;
  return std::all_of(address.begin(), address.begin() + static_cast<long>(colon), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
  });
}

// A relative name from a catalogue resolved inside the folder (its case as the folder
// spells it), links followed; nothing when it is absolute or leads out of the folder.
std::optional<fs::path> inside_folder(const fs::path& folder, const std::string& relative) {
  return resolve_in_folder(folder, relative);
}

void refuse_page(const std::string& htt, const std::string& english, const std::string& chinese) {
  // Both language versions are built and bilingual picks one; the refused text follows on its own
  // line.
  show_message(bilingual("This lesson page is not opened: " + english + "\n" + htt,
                         "不能打开这个课程页面：" + chinese + "\n" + htt),
               MessageIcon::warning);
}

}  // namespace

CourseLists& course_lists() {
  static CourseLists lists;
  return lists;
}

const db::DatabaseSchema& lesson_catalogue_schema() {
  using db::FieldType;
  static const db::DatabaseSchema schema{{{kCatalogueTable,
                                           {{"II", FieldType::Int16},
                                            {"FN", FieldType::Text},
                                            {"FNEN", FieldType::Text},
                                            {"SGF", FieldType::Text},
                                            {"HTT", FieldType::Text}}}}};
  return schema;
}

const db::DatabaseSchema& course_name_schema() {
  using db::FieldType;
  static const db::DatabaseSchema schema{
      {{kCourseNameTable, {{"II", FieldType::Int16}, {"EN", FieldType::Text}, {"CN", FieldType::Text}}}}};
  return schema;
}

long read_catalogue_rows(const std::string& path, BoundedArray<CourseEntry, 1, kMaxLessons>& lessons) {
  db::Database database = db::Database::open(text_path(path), db::OpenMode::ReadOnly);
  db::Recordset rs = database.table(kCatalogueTable);
  // n counts the rows read so far; each row fills entry n + 1 before n grows, so entries run 1..n.
  long n = 0;
  for (rs.move_first(); !rs.eof(); rs.move_next()) {
    CourseEntry& entry = lessons[n + 1];  // a 501st row throws
    ++n;
    entry.name = rs.text("FN");
    entry.name_en = rs.text("FNEN");
    entry.sgf = rs.text("SGF");
    entry.htt = rs.text("HTT");
  }
  return n;
}

void load_course_catalogue(const std::string& path) {
  CourseLists& lists = course_lists();
  // Reset before reading, so a failed load leaves an empty list even though lesson_list may keep
  // rows read before the throw.
  lists.lesson_count = 0;
  if (!file_exists(path)) {
    show_message(kCatalogueMissingMessage);
    return;
  }
  long n = 0;
  try {
    n = read_catalogue_rows(path, lists.lesson_list);
  } catch (const std::exception& e) {
    show_message(e.what());
    return;
  }
  trace_set("");
  // The count is set only after every row was read.
  lists.lesson_count = static_cast<std::int16_t>(n);
  for (long i = 1; i <= n; ++i) {
    CourseEntry& entry = lists.lesson_list[i];
    // An entry with SGF "a.orv" and no HTT gets "☆ " before both titles, so lesson_list keeps the
    // marked titles, not the stored ones.
    const char* mark = (!entry.sgf.empty() || !entry.htt.empty()) ? kLessonWithRecord : kLessonWithout;
    entry.name = mark + entry.name;
    entry.name_en = mark + entry.name_en;
  }
}

void load_course_names() {
  CourseLists& lists = course_lists();
  lists.course_name_count = 0;
  // Cleared first so course numbers the file skips show empty entries rather than names from an
  // earlier load.
  lists.course_names.fill(CourseEntry{});
  const fs::path path = program_path(kCourseNamesFile);
  if (!file_exists(path_text(path))) return;
  try {
    db::Database database = db::Database::open(path, db::OpenMode::ReadOnly);
    db::Recordset rs = database.table(kCourseNameTable);
    for (rs.move_first(); !rs.eof(); rs.move_next()) {
      const std::int16_t k = rs.int16("II");
      CourseEntry& entry = lists.course_names[k];  // a number outside 1..20 throws
      entry.name_en = rs.text("EN");
      entry.name = rs.text("CN");
      // The count is the highest number, not the number of rows: rows 3 and 7 give 7, with entries
      // 1, 2 and 4..6 empty.
      if (k > lists.course_name_count) lists.course_name_count = k;
    }
  } catch (const std::exception&) {
    // The course list is an offer, not a document: a bad row ends it quietly.
  }
}

std::optional<fs::path> course_file_path(const fs::path& course_folder, const std::string& name) {
  return inside_folder(course_folder, name);
}

std::optional<fs::path> lesson_record_path(const fs::path& course_folder, const std::string& sgf) {
  // An empty name is answered here, before any resolving, so it never reaches the refusal message
  // below.
  if (sgf.empty()) return std::nullopt;
  if (auto path = inside_folder(course_folder, sgf)) return path;
  show_message(bilingual("This lesson's record lies outside its course folder and is not opened:\n" + sgf,
                         "课程棋谱不在课程文件夹内，不能打开：\n" + sgf),
               MessageIcon::warning);
  return std::nullopt;
}

bool open_lesson_page(const fs::path& course_folder, const std::string& htt) {
  const std::string lower = ascii_lower(htt);
  if (starts_with(lower, "http://") || starts_with(lower, "https://")) {
    shell_open(htt);
    return true;
  }
  // Tested after http and https, so those pass; any other scheme is refused before the folder is
  // searched.
  if (has_scheme(htt)) {
    refuse_page(htt, "only web addresses (http, https) are opened.", "只打开网址（http、https）。");
    return false;
  }
  const std::optional<fs::path> page = inside_folder(course_folder, htt);
  if (!page) {
    refuse_page(htt, "it lies outside the course folder.", "页面不在课程文件夹内。");
    return false;
  }
  // Compared lower-cased, so ".HTM" and ".Html" are accepted.
  const std::string extension = ascii_lower(page->extension().string());
  if (extension != ".htm" && extension != ".html") {
    refuse_page(htt, "only .htm and .html pages are opened.", "只打开 .htm、.html 页面。");
    return false;
  }
  std::error_code ec;
  // The error_code overload makes a failed lookup count as a missing page instead of throwing. The
  // page must also lie in the program folder, not only in the course folder.
  if (!fs::is_regular_file(*page, ec) || !inside_program_folder(*page)) {
    refuse_page(htt, "the page is missing from the program folder.", "程序文件夹内没有这个页面。");
    return false;
  }
  shell_open(path_text(*page));
  return true;
}

}  // namespace orv
