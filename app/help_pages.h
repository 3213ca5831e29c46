#pragma once
// The help browser as the menus use it. Until the help window of the study browser lands,
// a page is handed to the desktop's default application through shell_open, which opens
// only web pages (http, https) and documents inside the program folder. Like the window,
// it keeps the page it showed last.

#include <string>

namespace orv {

// Shows `address` (a web address or a file path). An empty address is answered with
// "地址不能为空！" and nothing is opened.
void show_help_page(const std::string& address);

// The help page `page` of the program folder's help folder ("guize.htm").
void show_local_help_page(const std::string& page);

// Shows the browser on the page it showed last; the first time, the help folder's
// index.htm.
void show_help_browser();

// The page shown last (empty before the first).
const std::string& current_help_page();
void reset_help_browser();

}  // namespace orv
