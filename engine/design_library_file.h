#pragma once
// A design library's file against its tree in memory (the corner-joseki library
// data/JDSK.orv2, the half-game library data/BANJUK.orv2). While a library file exists
// that the last load of its tree did not read completely, the tree is not that library:
// a save must not write it over the file, and whatever is added to it, or copied from the
// file as a backup of it, would be lost or would replace a sound copy with a damaged one.
// Every such operation refuses through the one function below.

#include <cstdint>

namespace orv {

// Whether `file` (a path in the program folder) exists while `loaded`, the tree's load
// flag, is not -1 (a load completed, or a save wrote the tree).
bool design_library_file_unread(std::int16_t loaded, const char* file);

// While design_library_file_unread: shows `refusal` with the error icon and answers true;
// otherwise answers false and shows nothing.
bool refuse_unread_design_library(std::int16_t loaded, const char* file, const char* refusal);

}  // namespace orv
