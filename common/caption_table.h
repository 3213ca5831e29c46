#pragma once
// The program's bilingual captions as data: rows of (window, control, Chinese text, English
// text), the control named by its object name. The language switch writes the main window's
// rows; the settings windows write their own rows when they load.
//
// Each window keeps its rows in its own source file and registers them there with a
// CaptionRegistration at namespace scope, so a new window adds its rows without touching
// this file. Register from the file that defines the window class: a registration in a
// file that nothing else references would be left out of the program by the linker.
//
// Control names: a window's own name stands for its title; "Name(i)" is item i of a
// control array (a menu item list); a list grid cell is "Mg(row,column)", row 0 the header.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct CaptionRow {
  const char* window;
  const char* control;
  const char* chinese;
  const char* english;
  // The captions while a collection is shown (display mode 6), when they differ.
  const char* chinese_in_collection = nullptr;
  const char* english_in_collection = nullptr;
};

// Adds a block of rows, and of main-window menu items that only the Chinese interface
// shows, to the table. The rows keep their order; the spans must outlive the program's
// use of the table (static arrays).
class CaptionRegistration {
 public:
  explicit CaptionRegistration(std::span<const CaptionRow> rows,
                               std::span<const char* const> chinese_only_items = {});
};

// Every registered row.
std::span<const CaptionRow> caption_table();

// The rows of one window, in the order they were registered.
std::vector<CaptionRow> caption_rows_of(std::string_view window);

// The caption of a row in a language (0 Chinese, 1 English) and display mode.
std::string caption_text(const CaptionRow& row, std::int16_t language, std::int16_t display_mode);

// The main window's menu items that only the Chinese interface shows.
std::span<const char* const> chinese_only_items();

}  // namespace orv
