/*
 * Dispatches a click on the main window's list grid by what the grid holds and by the display
 * mode. grid_click does the work and Mg_Click wraps it, turning any std::exception into false.
 * Clicks that only change the view, such as a joseki corner choice or a collection paging row,
 * return false so the tool refresh is skipped. A row that reaches the list handlers first sets
 * computer_opponent_on to 0.
 */
#include "study/list_grid_click.h"

#include <exception>

#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "game/main_window_state.h"
#include "libraries/openings/opening_library.h"
#include "records/collection_lists.h"
#include "records/course_catalogue.h"
#include "study/joseki_overlay.h"
#include "study/library_overlays.h"
#include "study/record_open.h"

namespace orv {
namespace {

// Row numbers just past the 500 grid rows, read as paging rows only in display mode 6.
inline constexpr int kNext500Row = 501;
inline constexpr int kNext2000Row = 502;

// A row of the local course list: a row below the last course opens course 1.
void open_listed_course(StudyWindowPort& window, StudyEntryWindow& entries, int row) {
  MainWindowState& mw = main_window_state();
  // With 8 course names, row 9 opens course 1.
  const int course = row > course_lists().course_name_count ? 1 : row;
  mw.selected_course = static_cast<std::int16_t>(course);
  // The new game starts for any course number, but only courses up to kLastLocalCourse are then
  // run.
  entries.Command_new_Click();
  if (course <= kLastLocalCourse) run_local_course(window, entries, course);
}

void open_net_lesson_row(StudyWindowPort& window, StudyEntryWindow& entries, int row) {
  // The title uses selected_lesson_row as it stands after the call and is skipped when that value
  // is not positive.
  if (row > entries.net_lesson_count()) return;
  entries.XX_show_OUT_xuerumen(static_cast<std::int16_t>(row));
  const std::int16_t shown = main_window_state().selected_lesson_row;
  if (shown > 0) window.set_title_text(window.grid_text(shown));
}

void open_opening_row(StudyWindowPort& window, StudyEntryWindow& entries, int row) {
  // Row r opens entry r - 1, so row 1 opens entry 0; with 5 names, row 6 opens entry 5 and row 7
  // is refused.
  if (row - 1 > opening_library().opening_name_count) return;
  open_opening_entry(window, entries, static_cast<std::int16_t>(row - 1));
}

void open_how_to_play_row(StudyWindowPort& window, StudyEntryWindow& entries, int row) {
  if (row > course_lists().lesson_count) return;
  // Stored before the lesson opens; the title then copies the clicked row's text.
  main_window_state().selected_lesson_row = static_cast<std::int16_t>(row);
  entries.XX_show_OUT_xueweiqi(static_cast<std::int16_t>(row));
  window.set_title_text(window.grid_text(row));
}

// A row of a collection page. False when the row names no entry, or its file has gone:
// then the click does nothing at all.
bool open_collection_row(StudyWindowPort& window, StudyEntryWindow& entries, int row) {
  const CollectionLists& lists = collection_lists();
  // Row 503 shows the total, not an entry.
  if (row > kCollectionPageRows) return false;
  // Rows count from the page offset: with an offset of 500, row 3 is entry 503.
  const long n = lists.collection_page_offset + row;
  if (n > lists.collection_count) return false;
  main_window_state().selected_lesson_row = static_cast<std::int16_t>(row);
  // Kind 1 opens the SGF path stored for the row, and kind 2 reads the record from the collection
  // database; any other kind opens nothing but still sets the title and returns true.
  if (lists.collection_kind == 1) {
    const std::string& path = lists.collection_paths[n];
    if (!file_exists(path)) return false;
    open_sgf_record(path, 0, entries);
  } else if (lists.collection_kind == 2) {
    OPEN_qipu_orf3_NM(n, entries);
  }
  window.set_title_text(window.grid_text(row));
  return true;
}

bool grid_click(MainGame& game, StudyWindowPort& window, StudyEntryWindow& entries, int row) {
  MainWindowState& mw = main_window_state();
  // Row 0, or a grid holding nothing, ends the click at once without the refresh.
  if (row == 0 || mw.list_grid_content == 0) return false;
  // The corner and colour choices of the joseki view, before its first move.
  if (mw.display_mode == 4 && choose_joseki_view(game, row)) return false;
  if (mw.display_mode == 6 && (row == kNext500Row || row == kNext2000Row)) {
    StudyGridColumn grid(window);
    show_next_collection_page(grid, row == kNext500Row ? 500 : 2000, interface_language());
    return false;
  }
  // Cleared for every row that reaches the list handlers, before the row is checked against its
  // list.
  mw.computer_opponent_on = 0;
  if (mw.list_grid_content == 1) {
    open_listed_course(window, entries, row);
    return true;
  }
  // Contents other than 1 and 2 end here with the refresh but open nothing.
  if (mw.list_grid_content != 2) return true;
  switch (mw.display_mode) {
    case 2:
      open_net_lesson_row(window, entries, row);
      break;
    case 3:
      open_opening_row(window, entries, row);
      break;
    case 5:
      play_half_game_child(game, window, row);
      break;
    case 6:
      // The collection is the only list that passes on a false result, so a row with no entry or a
      // missing file skips the refresh.
      return open_collection_row(window, entries, row);
    case 7:
      open_how_to_play_row(window, entries, row);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

bool Mg_Click(MainGame& game, StudyWindowPort& window, StudyEntryWindow& entries, int row) {
  try {
    return grid_click(game, window, entries, row);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace orv
