/*
 * Reports whether a design library file on disk was left unread by its tree's last load, and
 * refuses with a message.
 */
#include "engine/design_library_file.h"

#include "board/file_helpers.h"
#include "common/program_folder.h"
#include "common/services.h"

namespace orv {

bool design_library_file_unread(std::int16_t loaded, const char* file) {
  // With the flag at -1 nothing refuses, whether or not the file exists.
  return loaded != -1 && file_exists(path_text(program_path(file)));
}

bool refuse_unread_design_library(std::int16_t loaded, const char* file, const char* refusal) {
  if (!design_library_file_unread(loaded, file)) return false;
  show_message(refusal, MessageIcon::error);
  return true;
}

}  // namespace orv
