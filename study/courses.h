#pragma once
// Courses and lessons in the main window. Net courses are lecture series: the index
// go/go01_Learn_GO_Introduction_学入门/XRM0.orv2 names them (read once at start-up into
// the net course menu), each has a catalogue of lessons in the same folder, and a lesson
// pairs an exercise record, stepped through on the main board, with a lecture page opened
// in the desktop's browser. Local courses are the fixed study entries whose names come
// from data/jcname.orv2: listed in the list grid with the welcome text and in the local
// course menu. The how-to-play lessons (records/course_catalogue.h) open here too.
//
// Catalogue values are data: a catalogue or record name is resolved inside the course
// folder and refused when it leads out of it; a lecture page opens only as a web address
// or a page of the course folder (open_lesson_page).

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/bounded_array.h"
#include "game/main_game.h"
#include "records/course_catalogue.h"
#include "study/study_window.h"

namespace orv {

inline constexpr const char* kNetCourseFolder = "go/go01_Learn_GO_Introduction_学入门";
inline constexpr const char* kNetCourseIndex = "XRM0.orv2";
inline constexpr const char* kIntroductionCatalogue = "XRM000.orv2";  // course 0
inline constexpr const char* kHowToPlayFolder = "go/go10_how_to_play_go";
inline constexpr const char* kIntroductionName = "学入门";
inline constexpr const char* kIntroductionNameEn = "learn GO_Introduction";
inline constexpr const char* kNoLessonDataMessage = "not data!";
inline constexpr long kLastNetCourse = 100;
inline constexpr long kLastNetLesson = 200;

struct NetCourseState {
  // The net courses by their number II (0..100); net_course_count is the highest read.
  BoundedArray<CourseEntry, 0, kLastNetCourse> net_course_list{};
  std::int16_t net_course_count = 0;
  // The lessons of the open net course by their number II (1..200). The list is emptied
  // before each catalogue is read, so a number the catalogue skips stays empty.
  BoundedArray<CourseEntry, 1, kLastNetLesson> net_lesson_list{};
  std::int16_t net_lesson_count = 0;
  std::int16_t course_menu_loaded = 0;  // -1 once the local course menu items exist
  // The folder of the how-to-play lessons' records and pages; empty: kHowToPlayFolder.
  std::filesystem::path how_to_play_folder;
};

NetCourseState& net_course_state();

enum class CourseMenu : std::uint8_t {
  net,    // 网络教程: menu_xuexi_net_0(k)
  local,  // 本地教程: MENU_POP_JC0(k)
};

// What the courses ask of the main window besides its list grid and panes.
class CourseWindowPort {
 public:
  virtual ~CourseWindowPort() = default;
  // Item `index` (1..) of a course menu, created when it does not exist, with a caption.
  virtual void set_course_menu_item(CourseMenu menu, int index, const std::string& caption) = 0;
  // The list grid and the title pane under it shown, the comment pane below them.
  virtual void show_list_panes() = 0;
  virtual void show_tooL_tool() = 0;
  // The main window's new game (in a record mode it starts the current problem).
  virtual void Command_new_Click() = 0;
};

// The main window as the courses use it.
struct CourseView {
  MainGame& game;
  StudyWindowPort& panes;
  CourseWindowPort& window;
};

// The name a lesson without an English name is given: "GO_", the course's English name,
// then "_0" and the number for lessons 1..9, "_" and the number from 10 on.
std::string generated_lesson_name(const std::string& course_name_en, int lesson);

// The welcome text of the local course list, lines joined by CR LF.
std::string welcome_text();

// Start-up: reads the net course index and creates net course menu items 1..n, captioned
// in the interface language (items without a row get an empty caption). A missing index
// says "data not exist"; a bad row (a number outside 0..100, a damaged file) shows the
// error's text, keeps the rows read and creates no items.
void load_net_jiaocheng(const CourseView& view);

// Net course menu item `index`: 0 does nothing; otherwise play mode, the course's name in
// a box, and the course opened.
void menu_xuexi_net_0_Click(const CourseView& view, int index);

// Opens net course `course` (0: the Go introduction, whatever the index says): its lessons
// into the list grid (display mode 2), the first lesson's name in the title pane.
void open_net_course(const CourseView& view, std::int16_t course);

// Reads a catalogue into net_lesson_list, each row at its number; an SGF name of 3
// characters or fewer and an English name of 2 or fewer count as empty. A missing file
// says "data not exist"; a bad row shows the error's text and keeps the rows read.
void open_net_jc(const std::filesystem::path& catalogue);

// The local course list: the course names in the grid and in the local course menu, a
// new game, and the welcome text. A failure shows its text.
void show_local_course_list(const CourseView& view);

// Opens net lesson k: its name in the title pane, its exercise record on the board
// (problem 1) and its lecture page. A lesson without either says "not data!". Ends
// silently on a failure.
void XX_show_OUT_xuerumen(const CourseView& view, std::int16_t lesson);

// Opens how-to-play lesson k of lesson_list the same way, its titles in the panes.
void XX_show_OUT_xueweiqi(const CourseView& view, std::int16_t lesson);

}  // namespace orv
