/*
 * run_language_switch reads the main window state and a StudyListSource and rewrites the window
 * through a LanguageSwitchView. Grid checks every grid row it touches and always uses column 1.
 * Each list accessor checks its index with check_index before it reads the source, and
 * rewrite_mode_lists chooses the lists and panes by display mode. g_source lets a caller install
 * another source, and study_list_source falls back to program_study_lists while it is null.
 */
#include "app/language_switch.h"

#include "app/study_lists.h"

#include "common/caption_table.h"
#include "board/board_state.h"
#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "common/bounded_array.h"
#include "game/main_window_state.h"
#include "common/user_settings.h"

namespace orv {
namespace {

// Nothing here deletes the pointed-to source, so the caller keeps it alive while it is installed.
const StudyListSource* g_source = nullptr;

// Both bounds are inclusive: with lo 1 and hi 20, index 20 passes and 21 goes to
// throw_index_error.
void check_index(long index, long lo, long hi) {
  if (index < lo || index > hi) throw_index_error(index, lo, hi);
}

// The grid as the switch uses it: every row checked against the grid's size.
class Grid {
 public:
  explicit Grid(LanguageSwitchView& view) : view_(view) {}
  // Row 0, the header, passes the check. A row past kGridLastRow (503) throws before anything is
  // written.
  void set(int row, const std::string& text) {
    check_index(row, 0, kGridLastRow);
    view_.set_grid_text(row, 1, text);
  }
  std::string text(int row) const {
    check_index(row, 0, kGridLastRow);
    return view_.grid_text(row, 1);
  }

 private:
  LanguageSwitchView& view_;
};

// Builds a control-array item name; for example ("MENU_POP_JC0", 3) gives "MENU_POP_JC0(3)".
std::string item_name(const char* array, int index) {
  return std::string(array) + "(" + std::to_string(index) + ")";
}

// Each accessor checks its range before narrowing to int16, and every upper bound, 10000 at most,
// fits in int16.
BilingualText net_course(const StudyListSource& s, int i) {
  check_index(i, 0, 100);
  return s.net_course(static_cast<std::int16_t>(i));
}
BilingualText net_lesson(const StudyListSource& s, int i) {
  check_index(i, 0, 199);
  return s.net_lesson(static_cast<std::int16_t>(i));
}
BilingualText course_name(const StudyListSource& s, int i) {
  check_index(i, 1, 20);
  return s.course_name(static_cast<std::int16_t>(i));
}
BilingualText lesson(const StudyListSource& s, int i) {
  check_index(i, 1, 500);
  return s.lesson(static_cast<std::int16_t>(i));
}
std::string collection_name(const StudyListSource& s, int i) {
  check_index(i, 1, 10000);
  return s.collection_name(static_cast<std::int16_t>(i));
}
BilingualText opening_name(const StudyListSource& s, int i) {
  check_index(i, 0, 30);
  return s.opening_name(static_cast<std::int16_t>(i));
}

// Rows 1..11 of the grid in the corner-joseki view before the first move: the corner
// choices, the colour swap and the two matching kinds.
void write_corner_choice_rows(std::int16_t L, const MainWindowState& mw, Grid& grid) {
  const bool english = L != 0;
  // Only the corner equal to joseki_corner_shown is marked; with 3, row 3 reads "Show joseki at
  // corner 3 ⊙" in English.
  for (int i = 1; i <= 8; ++i) {
    std::string text = (english ? "Show joseki at corner " : "显示角定式在角") + std::to_string(i);
    if (i == mw.joseki_corner_shown) text += " ⊙";
    grid.set(i, text);
  }
  // Any multiplier other than 1 counts as swapped and adds the mark to row 9.
  const bool swapped = mw.colour_multiplier != 1;
  if (english)
    grid.set(9, swapped ? "Black White change(Contrast evaluation)⊙"
                        : "Black White change(Contrast evaluation)");
  else
    grid.set(9, swapped ? "黑白变（评价相反看） ⊙" : "黑白变（评价相反看）");
  grid.set(10, english ? "Sequential matching" : "原始匹配（手序匹配）");
  grid.set(11, english ? "Pattern    matching" : "模式匹配（棋型匹配）");
}

void title_from_selected_row(const MainWindowState& mw, const Grid& grid,
                             LanguageSwitchView& view) {
  // Grid::text checks selected_lesson_row against the grid's bounds; step 2 has already turned a 0
  // into 1.
  view.set_title_pane(grid.text(mw.selected_lesson_row));
}

// Step 9: the list and panes of the current display mode.
void rewrite_mode_lists(std::int16_t L, std::int16_t mode, const MainWindowState& mw,
                        const StudyListSource& s, Grid& grid, LanguageSwitchView& view) {
  // A node of -1 means none, and the comment pane is then left as it was in modes 3, 4 and 5.
  const std::int32_t node = mw.current_library_node;
  // The modes are tested with separate ifs, so the course-list branch below can run in addition to
  // the mode's own.
  if (mode == 2) {  // course lessons, numbered from 0 in the lesson list
    const int m = s.net_lesson_count();
    // Grid row i shows lesson i - 1, so row 1 holds lesson 0. A count above 200 throws in
    // net_lesson at index 200.
    for (int i = 1; i <= m; ++i) grid.set(i, " " + net_lesson(s, i - 1).in(L));
    title_from_selected_row(mw, grid, view);
    view.set_comment_pane("");
  }
  if (mode == 3) {  // openings
    for (int i = 0; i <= s.opening_name_count(); ++i) grid.set(i + 1, " " + opening_name(s, i).in(L));
    view.set_title_pane(opening_name(s, mw.selected_opening).in(L));
    if (node != -1) {
      check_index(node, 0, 300000);
      view.set_comment_pane(s.opening_comment(node).in(L));
    }
  }
  if (mode == 4) {  // corner joseki
    view.set_title_pane(course_name(s, 3).in(L));
    if (node != -1) {
      check_index(node, 0, 320000);
      view.set_comment_pane(s.joseki_comment(node).in(L));
    }
    const BoardState& b = board_state();
    // The corner-choice rows replace the list only while the main slot has no moves.
    if (b.slot_move_count[b.main_slot] == 0) write_corner_choice_rows(L, mw, grid);
  }
  if (mode == 5) {  // half-game
    view.set_title_pane(course_name(s, 4).in(L));
    if (node != -1) {
      check_index(node, 0, 32000);
      view.set_comment_pane(s.half_game_comment(node).in(L));
    }
  }
  if (mode == 7) {  // how to play: no leading blank
    for (int i = 1; i <= s.lesson_count(); ++i) grid.set(i, lesson(s, i).in(L));
    view.set_comment_pane("");
    title_from_selected_row(mw, grid, view);
  }
  // This branch depends on list_grid_content rather than the mode, so it rewrites rows 1..count
  // after any mode branch above.
  if (mw.list_grid_content == 1) {  // the local course list
    for (int i = 1; i <= s.course_name_count(); ++i) grid.set(i, " " + course_name(s, i).in(L));
  }
  if (mode == 6) {  // a page of a collection
    const int offset = s.collection_page_offset();
    const int count = s.collection_count();
    // A page holds at most 500 names. With offset 1000 and count 1200, k is 200: rows 1..200 get
    // names 1001..1200 and rows 201..500 are blanked.
    const int k = offset + 500 < count ? 500 : count - offset;
    sgf_name_counter() = static_cast<std::int16_t>(offset);
    for (int i = 1; i <= k; ++i) {
      const std::string name = collection_name(s, offset + i);
      // In English the name goes through sgf_ascii_name; in Chinese it is shown as stored.
      grid.set(i, " " + (L == 0 ? name : sgf_ascii_name(name)));
    }
    for (int i = k + 1; i <= 500; ++i) grid.set(i, "");
    title_from_selected_row(mw, grid, view);
  }
}

}  // namespace

const StudyListSource& study_list_source() { return g_source ? *g_source : program_study_lists(); }

void set_study_list_source(const StudyListSource* source) { g_source = source; }

void run_language_switch(std::int16_t L, const StudyListSource& s, LanguageSwitchView& view) {
  MainWindowState& mw = main_window_state();
  const std::int16_t mode = mw.display_mode;
  Grid grid(view);
  // 1. The language menu names the other language.
  view.set_caption("menu_encn", L == 0 ? "English(&N)" : "Chinese(&N)");
  // 2. A course and a lesson row are always selected afterwards.
  if (mw.selected_course == 0) mw.selected_course = 1;
  // This runs before any grid read, so title_from_selected_row never receives a zero selection.
  if (mw.selected_lesson_row == 0) mw.selected_lesson_row = 1;
  // 3. The Chinese-only menu items.
  for (const char* item : chinese_only_items()) view.set_visible(item, L == 0);
  // 4.
  set_interface_language(L);
  // 5. The caption table.
  for (const CaptionRow& row : caption_rows_of("Form_AAA"))
    view.set_caption(row.control, caption_text(row, L, mode));
  // 6. The net course menu.
  for (int i = 1; i <= s.net_course_count(); ++i)
    view.set_caption(item_name("menu_xuexi_net_0", i), net_course(s, i).in(L));
  // 7. Item 0 of both course menus.
  const char* course_list = L == 0 ? "       课程列表" : "       Course list";
  // The loops of steps 6 and 11 start at item 1, so item 0 of both menus is written only here,
  // with the same padded text.
  view.set_caption(item_name("menu_xuexi_net_0", 0), course_list);
  view.set_caption(item_name("MENU_POP_JC0", 0), course_list);
  // 8. The paging rows belong to the collection view.
  if (mode == 6) {
    // Rows 501..503 sit below the 500 list rows. Outside mode 6 they are blanked so that no paging
    // text stays behind from a collection view.
    grid.set(501, L == 0 ? "下一500题" : "NEXT 500");
    grid.set(502, L == 0 ? "下一2000题" : "NEXT 2000");
    grid.set(503, (L == 0 ? "总题数目=" : "Total=") + std::to_string(s.collection_count()));
  } else {
    for (int row = 501; row <= 503; ++row) grid.set(row, "");
  }
  // 9.
  rewrite_mode_lists(L, mode, mw, s, grid, view);
  // 10. The symmetry viewer, when it is open and wanted.
  if (user_settings().show_variation_window == -1 && mw.variation_window_open == -1)
    view.refresh_variation_window();
  // 11. The local course menu.
  for (int i = 1; i <= s.course_name_count(); ++i)
    view.set_caption(item_name("MENU_POP_JC0", i), course_name(s, i).in(L));
}

}  // namespace orv
