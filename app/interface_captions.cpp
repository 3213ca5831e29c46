/*
 * Keeps the main window's captions as a static table built on first use, and resolves each row's
 * text by language and display mode.
 */
#include "app/interface_captions.h"

#include <string_view>

namespace orv {

const std::vector<CaptionRow>& main_window_captions() {
  static const std::vector<CaptionRow> rows = {
      {"Form_AAA", "Orvendel_GO （翎川围棋汉英双语版）", "Orvendel GO (Orvendel)"},
      {"Command_new", "新局", "New"},
      {"Command_huiqi", "<悔棋", "<Back"},
      {"Command_pass", ">Pass", ">Pass"},
      {"Mg(0,0)", "序号", "No."},
      {"Mg(0,1)", "课程名称", "Course Name"},
  };
  return rows;
}

std::string caption_for(const CaptionRow& row, std::int16_t language, std::int16_t display_mode) {
  const std::string_view control = row.control;
  // In mode 6 the pass button changes in both languages but the undo button only in Chinese.
  // English undo falls through to its table text "<Back".
  if (display_mode == 6) {
    if (control == "Command_huiqi" && language == 0) return "<上一";
    if (control == "Command_pass") return language == 0 ? ">下一" : ">Next";
  }
  return language == 0 ? row.chinese : row.english;
}

}  // namespace orv
