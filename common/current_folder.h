#pragma once
// The program's current folder: the folder the record tools work on. The folder window's
// folder list and the collection opener's file dialog set it; the folder listing and the
// conversion read it. It is a value of the program, never the process's working folder, so
// changing it moves nothing else.

#include <filesystem>

namespace orv {

// The process's working folder at first use, until set.
const std::filesystem::path& current_folder();
void set_current_folder(const std::filesystem::path& folder);

}  // namespace orv
