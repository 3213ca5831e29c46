#pragma once
// The study entries of the main window: the local course menu ("本地教程", also the popup of
// the title pane) and the course list rows that run the same actions; the browses of the
// opening, corner-joseki and half-game libraries; the how-to-play course; and the problem
// collections, opened through a file dialog as the .sgf files of a folder or as a
// collection database. Each entry loads what it needs, fills the list grid, sets the
// display mode and, for a library, starts a new game on which the mode's overlay draws the
// library's root.

#include <cstdint>
#include <string>

#include "records/collection_lists.h"
#include "study/record_open.h"
#include "study/study_window.h"

namespace orv {

inline constexpr const char* kCollectionDialogTitle = "Select KIFU. 请选择你要打开的棋谱";
inline constexpr const char* kVariationQuestion = "Variable?\r\n显示变化？";
inline constexpr const char* kHowToPlayCatalogue = "go/go10_how_to_play_go/how_to_play_go.orv2";
// The courses of the menu and of the course list with a fixed action.
inline constexpr int kLastLocalCourse = 9;
// The opening entry whose title the opening browse shows first.
inline constexpr std::int16_t kFirstShownOpening = 18;

// What the entries ask of the main window beyond opening records.
class StudyEntryWindow : public RecordOpenWindow {
 public:
  // The list grid and the title pane shown, the title pane 50 twips below the grid and
  // the comment pane 50 twips below the title pane.
  virtual void show_list_panes() = 0;
  // The local course list in the grid (show_local_course_list).
  virtual void show_local_course_list() = 0;
  // A net course's lessons in the grid (open_net_course); course 0 is the introduction.
  virtual void open_net_course(std::int16_t course) = 0;
  // The lessons of the net course shown, and lesson `lesson` of them opened.
  virtual std::int16_t net_lesson_count() const = 0;
  virtual void XX_show_OUT_xuerumen(std::int16_t lesson) = 0;
  // How-to-play lesson `lesson` of the lesson list opened.
  virtual void XX_show_OUT_xueweiqi(std::int16_t lesson) = 0;
  // The symmetry viewer (Form_dsbh) shown, not modal.
  virtual void show_symmetry_viewer() = 0;
};

// Column 1 of the list grid as a collection writes it.
class StudyGridColumn final : public CollectionGrid {
 public:
  explicit StudyGridColumn(StudyWindowPort& window) : window_(window) {}
  void set_list_text(int row, const std::string& text) override { window_.set_grid_text(row, text); }

 private:
  StudyWindowPort& window_;
};

// Item `item` of the local course menu: no game against the computer, the panes shown and
// the title emptied, display mode 0, then the course's action (run_local_course), then the
// tool refresh. Ends silently on a failure, keeping what was done.
void MENU_POP_JC0_Click(StudyWindowPort& window, StudyEntryWindow& entries, int item);

// The action of local course `course`, by its number whatever its caption: 0 the course
// list, 1 the introduction (net course 0), 2 the openings (then, with the viewer setting
// on, the question whether to show the symmetry viewer), 3 the corner joseki, 4..8 the
// collections (collection_count emptied first; XX_qita 1..5), 9 how to play; 10 and above
// nothing. The entries 1..3 and a collection that lists entries leave list content 2.
void run_local_course(StudyWindowPort& window, StudyEntryWindow& entries, int course);

// The library browses (display modes 3, 4, 5). A failure shows its text in a box, keeping
// the state reached.
void browse_opening_library(StudyWindowPort& window, StudyEntryWindow& entries);
void browse_corner_joseki(StudyWindowPort& window, StudyEntryWindow& entries);
void browse_half_game_library(StudyWindowPort& window, StudyEntryWindow& entries);

// Opening entry `entry` of the list (0..opening_name_count): its sub-library loaded into
// the shared opening tree, a new game when the tree holds nodes, its title in the title
// pane.
void open_opening_entry(StudyWindowPort& window, StudyEntryWindow& entries, std::int16_t entry);

// The how-to-play course (display mode 7): its catalogue read once per run, its lessons
// listed. Ends silently on a failure.
void open_how_to_play_course(StudyWindowPort& window, std::int16_t course);

// The collection dialog for course 1..5 (tesuji, yose, life and death, middle game, all):
// an .sgf file chosen lists every .sgf file of its folder (collection kind 1), an .orf3 file
// lists the collection database (kind 2); either way display mode 6 and list content 2.
// Cancel, another extension or a collection that cannot be read change nothing; other
// failures are shown in a box.
void XX_qita(StudyWindowPort& window, StudyEntryWindow& entries, int course);

// The dialog XX_qita shows for a course (its start folder resolved in the program folder).
FileDialogRequest collection_dialog_request(int course);

}  // namespace orv
