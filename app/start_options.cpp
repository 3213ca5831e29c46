#include "app/start_options.h"

namespace orv {

StartOptions read_start_options(const std::vector<std::string>& arguments) {
  StartOptions options;
  for (const std::string& argument : arguments) {
    if (argument == kAllMenusOption)
      options.all_menus = true;
    else
      options.unknown.push_back(argument);
  }
  return options;
}

}  // namespace orv
