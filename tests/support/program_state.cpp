/*
 * Puts the program's shared state back to its defaults in place, so each test starts from the same
 * program. Most parts are replaced by a default-constructed value; the board slots, search nodes,
 * runtime libraries, window-class slots, Go English help and record tree are emptied by their own
 * clearing functions instead.
 */
#include "tests/support/program_state.h"

#include "analysis/tactics/search_nodes.h"
#include "board/board_window_model.h"
#include "board/board_clipboard.h"
#include "board/board_state.h"
#include "board/board_view.h"
#include "board/slots.h"
#include "common/interface_language.h"
#include "common/user_settings.h"
#include "engine/candidate_tables.h"
#include "engine/runtime_library.h"
#include "game/main_game.h"
#include "game/main_window_state.h"
#include "game/status_pane.h"
#include "records/collection_lists.h"
#include "records/course_catalogue.h"
#include "records/record_tree.h"
#include "study/courses.h"
#include "study/go_english.h"
#include "study/library_overlays.h"
#include "study/study_state.h"
#include "study/symmetry_viewer.h"

namespace orv::test {

void reset_program_state() {
  BoardState& board = board_state();
  // Slots -1 through 100 inclusive, 102 in all: each board is cleared, then its computer colour,
  // replay count and in-use flag are zeroed.
  for (std::int16_t slot = -1; slot <= 100; ++slot) {
    clear_board_slot(slot);
    board.slot_computer_colour[slot] = 0;
    board.slot_replay_count[slot] = 0;
    board.slot_in_use[slot] = 0;
  }
  board.captured_by_last_play = 0;
  // Back to slot 0 as the main board, which board window fixtures then mark in use.
  board.main_slot = 0;
  board_view_state() = BoardViewState{};
  board_clipboard() = BoardClipboard{};
  forget_window_class_slots();
  // The nodes are freed first, then node 0 is set to a default node.
  free_search_nodes();
  reader_state().search_nodes[0] = SearchNode{};

  engine_state() = EngineState{};
  joseki_runtime_ref().clear();
  half_game_runtime_ref().clear();

  main_window_state() = MainWindowState{};
  game_window_state() = GameWindowState{};
  set_status_pane(nullptr);
  set_interface_language(kChinese);
  user_settings() = UserSettings{};
  study_state() = StudyState{};
  library_browse_state() = LibraryBrowseState{};
  symmetry_viewer_state() = SymmetryViewerState{};
  reset_go_english();

  CollectionLists& collections = collection_lists();  // the name tables are left: unused past the count
  collections.collection_count = 0;
  collections.collection_page_offset = 0;
  collections.collection_kind = 0;
  course_lists() = CourseLists{};
  net_course_state() = NetCourseState{};

  empty_record_tree();
  RecordTreeState& records = record_tree_state();
  // Problem numbering starts again at 1, the other record fields at zero or empty.
  records.current_problem = 1;
  records.problem_timer_interval = 0;
  records.record_file_path.clear();
  records.record_unsaved = 0;
  records.record_is_new = 0;
}

}  // namespace orv::test
