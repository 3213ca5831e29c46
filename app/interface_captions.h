#pragma once
// The captions the language switch writes on the main window, as one table: control
// name, Chinese text, English text. Captions that depend on the display mode (the undo
// and pass buttons read "<上一" and ">下一" / ">Next" while a collection is shown) are
// resolved by caption_for. Windows and menus add their rows to the table as they land.

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

struct CaptionRow {
  const char* control;  // object name; "Form_AAA" is the window title, "Mg(0,1)" a grid cell
  const char* chinese;
  const char* english;
};

const std::vector<CaptionRow>& main_window_captions();

// The caption of a table row in a language (0 Chinese, 1 English) and display mode.
std::string caption_for(const CaptionRow& row, std::int16_t language, std::int16_t display_mode);

}  // namespace orv
