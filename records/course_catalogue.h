#pragma once
// Courses of lessons: lesson catalogues (".orv2", table DIR: II, FN, FNEN, SGF, HTT, one row
// per lesson) and the course-name table data/jcname.orv2 (table JCNAME: II, EN, CN, one row
// per local course). The study browser reads the lists filled here; only the catalogue
// editor writes catalogues, and nothing writes the course names.
//
// A catalogue's SGF and HTT come from a file: a lesson record is opened only inside the
// course's folder, and a lesson page only as a web page (http, https) or as an .htm/.html
// page inside the course's folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/bounded_array.h"
#include "common/table_db.h"

namespace orv {

inline constexpr const char* kCatalogueTable = "DIR";
inline constexpr const char* kCourseNameTable = "JCNAME";
inline constexpr const char* kCatalogueTemplate = "data/orvdir.orv2";          // empty
inline constexpr const char* kStartingCatalogueTemplate = "data/orvdir2.orv2";  // for a new catalogue
inline constexpr const char* kCourseNamesFile = "data/jcname.orv2";
inline constexpr const char* kCatalogueMissingMessage = "data not exist";
inline constexpr const char* kLessonWithRecord = "☆ ";  // a lesson with a record or a page
inline constexpr const char* kLessonWithout = "□ ";
inline constexpr long kMaxLessons = 500;
inline constexpr long kMaxCourses = 20;

// One course or lesson.
struct CourseEntry {
  std::string name;     // Chinese title (FN of a catalogue row, CN of a course name)
  std::string name_en;  // English title (FNEN, EN)
  std::string sgf;      // the lesson's record file (".orv"), relative to the course folder
  std::string htt;      // the lesson's page: a web address or a page in the course folder
};

struct CourseLists {
  // The lessons of the how-to-play course in catalogue order, titles with their marks.
  BoundedArray<CourseEntry, 1, kMaxLessons> lesson_list{};
  std::int16_t lesson_count = 0;  // 0 while none is loaded
  // Local course names (name, name_en), entry k for course number k.
  BoundedArray<CourseEntry, 1, kMaxCourses> course_names{};
  std::int16_t course_name_count = 0;  // highest course number read; 0 while not loaded
};

CourseLists& course_lists();

const db::DatabaseSchema& lesson_catalogue_schema();
const db::DatabaseSchema& course_name_schema();

// Reads a catalogue's rows in storage order into lesson_list and marks each title (both
// languages) with "☆ " when the lesson has a record or a page, else "□ ". A missing file
// shows "data not exist"; a damaged one (missing table or field, a field without a value,
// a 501st row) shows the error's text. Either way lesson_count stays 0. A good load clears
// the main window's trace pane.
void load_course_catalogue(const std::string& path);

// Reads a catalogue's rows in storage order (FN, FNEN, SGF and HTT as stored, II not read)
// into entries 1..n of `lessons` and returns n. Throws on a file that is no catalogue, a
// missing table or field, a field without a value, and a 501st row.
long read_catalogue_rows(const std::string& path, BoundedArray<CourseEntry, 1, kMaxLessons>& lessons);

// Reads data/jcname.orv2 of the program folder into course_names, each row at its course
// number (a number given twice keeps the last row). Silent: a missing file leaves the list
// empty, a bad row (a number outside 1..20, a missing table or field) ends the load with
// the courses read so far.
void load_course_names();

// A file name read from a catalogue resolved inside the course folder ("\" read as a
// separator, links followed); nothing when it is empty, absolute or leads out of the
// folder. Says nothing: the caller answers a refusal as it answers a missing file.
std::optional<std::filesystem::path> course_file_path(const std::filesystem::path& course_folder,
                                                      const std::string& name);

// The record file of a lesson: its SGF name resolved inside the course folder ("\" read as
// a separator). A name that is absolute or leads out of the folder (through "..", or a
// link) is refused: the refusal is shown and nothing is returned. An empty name gives
// nothing and shows nothing (the study browser answers a lesson without a record).
std::optional<std::filesystem::path> lesson_record_path(const std::filesystem::path& course_folder,
                                                        const std::string& sgf);

// Opens a lesson's page with the desktop's default application: an http or https address
// as it stands, or an .htm/.html page inside the course folder. Anything else (another
// scheme, another kind of file, a page outside the folder or missing) opens nothing and
// says why. True when the page was handed on.
bool open_lesson_page(const std::filesystem::path& course_folder, const std::string& htt);

}  // namespace orv
