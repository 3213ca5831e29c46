/*
 * Looks for an argument that equals kAllMenusOption exactly, at any position. All other arguments
 * are ignored.
 */
#include "app/start_options.h"

#include <algorithm>

namespace orv {

StartOptions read_start_options(const std::vector<std::string>& arguments) {
  StartOptions options;
  options.all_menus = std::find(arguments.begin(), arguments.end(), kAllMenusOption) != arguments.end();
  return options;
}

}  // namespace orv
