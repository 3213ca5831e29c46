#pragma once
// The command line of both programs. Without options the program starts as shipped; the
// option --all-menus also shows the edit and research menus, so that the record editor, the
// batch tools, the designers and the analysis windows can be opened by a user. The main
// window reads it when it is built; other arguments are left alone.

#include <string>
#include <vector>

namespace orv {

inline constexpr const char* kAllMenusOption = "--all-menus";

struct StartOptions {
  bool all_menus = false;
};

// Reads the arguments after the program's name (Qt has taken its own out already).
StartOptions read_start_options(const std::vector<std::string>& arguments);

}  // namespace orv
