#pragma once
// The interface language switch of the main window (MENU_Chinese_Click and
// menu_Enlish_Click): sets ui_language and rewrites, in the new language, every text the
// main window shows at that moment: the captions of the caption table, the five
// Chinese-only menu items, the course menus, the list grid's paging rows and the list and
// panes of the current display mode. The steps run in a fixed order against an abstract
// view of the window, so tests drive them without Qt; an index outside a list's bounds
// throws std::out_of_range and ends the switch there, keeping what was already written.

#include <cstdint>
#include <string>

namespace orv {

inline constexpr int kGridLastRow = 503;  // rows 1..500 list, 501..503 paging; 0 is the header
inline constexpr int kGridLastColumn = 1;

// What the switch writes on the main window.
class LanguageSwitchView {
 public:
  virtual ~LanguageSwitchView() = default;
  // A caption by object name (see caption_table.h); a control that does not exist is
  // passed over.
  virtual void set_caption(const std::string& control, const std::string& text) = 0;
  virtual void set_visible(const std::string& control, bool visible) = 0;
  // Cells of the list grid Mg; the switch checks rows 0..kGridLastRow and columns 0..1.
  virtual std::string grid_text(int row, int column) const = 0;
  virtual void set_grid_text(int row, int column, const std::string& text) = 0;
  virtual void set_title_pane(const std::string& text) = 0;    // Text_NOW
  virtual void set_comment_pane(const std::string& text) = 0;  // Text_debug
  // Rewrites the symmetry viewer's captions (Form_dsbh.show_encn).
  virtual void refresh_variation_window() = 0;
};

struct BilingualText {
  std::string chinese;
  std::string english;
  const std::string& in(std::int16_t language) const { return language == 0 ? chinese : english; }
};

// What the switch reads of the study browser and the libraries. Every list is empty until
// its owner provides a source; the switch checks each index against the list's bounds
// before asking.
class StudyListSource {
 public:
  virtual ~StudyListSource() = default;
  virtual std::int16_t net_course_count() const { return 0; }
  virtual BilingualText net_course(std::int16_t) const { return {}; }   // FN/FNEN, 0..100
  virtual std::int16_t net_lesson_count() const { return 0; }
  virtual BilingualText net_lesson(std::int16_t) const { return {}; }   // 0..199
  virtual std::int16_t course_name_count() const { return 0; }
  virtual BilingualText course_name(std::int16_t) const { return {}; }  // 1..20
  virtual std::int16_t lesson_count() const { return 0; }
  virtual BilingualText lesson(std::int16_t) const { return {}; }       // 1..500
  virtual std::int16_t collection_count() const { return 0; }
  virtual std::int16_t collection_page_offset() const { return 0; }
  virtual std::string collection_name(std::int16_t) const { return {}; }  // 1..10000
  virtual std::int16_t opening_name_count() const { return 0; }
  virtual BilingualText opening_name(std::int16_t) const { return {}; }   // SM/SMEN, 0..30
  virtual BilingualText opening_comment(std::int32_t) const { return {}; }    // 0..300000
  virtual BilingualText joseki_comment(std::int32_t) const { return {}; }     // 0..320000
  virtual BilingualText half_game_comment(std::int32_t) const { return {}; }  // 0..32000
};

// The installed source: the program's lists (app/study_lists.h) unless another is set.
const StudyListSource& study_list_source();
void set_study_list_source(const StudyListSource* source);  // nullptr: the program's lists

// The whole switch to `language` (0 Chinese, 1 English), in its eleven steps. Writes
// ui_language, and selected_course and selected_lesson_row when they are 0 (they become 1);
// reads the display mode and the study browser's form variables (main_window_state()), the
// main board's move count, show_variation_window (user_settings()); sets sgf_name_counter
// in the collection view.
void run_language_switch(std::int16_t language, const StudyListSource& source,
                         LanguageSwitchView& view);

}  // namespace orv
