#pragma once
// What the main window's menus do beyond opening windows: play between two people, the
// author box, the addresses of the help menu's web pages, the trace pane's font steps and
// the reload items of the research menu.

#include <string>
#include <vector>

namespace orv {

// The program's web addresses and the author box's lines, kept in this one place. They
// start empty: an empty address is refused when its item is chosen, and the author box
// then shows its heading alone.
struct MakerDetails {
  std::string software_update_address;  // menu_help_rjsj
  std::string charity_forum_address;    // menu_odrin
  std::vector<std::string> author_english;  // place, school, name
  std::string author_chinese;               // the same on one line
};

MakerDetails& maker_details();

// Man to man (MENU_DUIZHAN_RR): the computer leaves the main game. Stones, move list and
// clocks stay; the caller stops the computer's timer.
void start_man_to_man();

// The author box's text: "Author information:", the English lines, then an empty line and
// the Chinese line; every line ends with CR LF.
std::string author_box_text();
void show_author_box();

// The trace pane's font steps: 2 points up while the size is 18 or less, 2 points down
// while it is 10 or more; otherwise the size stays.
int larger_trace_font(int size);
int smaller_trace_font(int size);

}  // namespace orv
