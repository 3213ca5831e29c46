/*
 * Opens help pages through shell_open and remembers the last one in a function-local static.
 * show_help_browser can then reopen that page, or fall back to the local index page before any
 * page has been shown.
 */
#include "app/help_pages.h"

#include "board/file_helpers.h"
#include "common/program_folder.h"
#include "common/services.h"

namespace orv {
namespace {

std::string& last_page() {
  static std::string page;
  return page;
}

}  // namespace

void show_help_page(const std::string& address) {
  // The empty address is turned away before last_page is touched, so the remembered page stays as
  // it was.
  if (address.empty()) {
    show_message("地址不能为空！");
    return;
  }
  last_page() = address;
  shell_open(address);
}

void show_local_help_page(const std::string& page) {
  show_help_page(path_text(program_path(std::filesystem::path("help") / page)));
}

void show_help_browser() {
  if (last_page().empty()) {
    show_local_help_page("index.htm");
    return;
  }
  shell_open(last_page());
}

const std::string& current_help_page() { return last_page(); }

void reset_help_browser() { last_page().clear(); }

}  // namespace orv
