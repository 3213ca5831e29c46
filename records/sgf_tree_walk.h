#pragma once
// The walk of a folder tree of SGF records shared by the batch tools: depth first, the
// subfolders of a folder (each with its own subfolders, in name order without regard to
// case) before the folder's own .sgf files (in the file list's order), so the start
// folder's files come last. Hidden folders and symbolic links to folders are not entered,
// so a link that loops back up the tree cannot keep a walk going. Before every subfolder
// and every file window events may run (by time), so a stop button can come in; the stop
// flag is read before every subfolder and file, never in the middle of one.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace orv {

// Window events run during a walk at most this often.
inline constexpr std::chrono::milliseconds kBatchEventInterval{50};

// What a walk shows while it runs, told by time (at most every event interval, and once
// at the end): the folder being walked, and the progress line of the last file. A walk
// that stops tells the folder where it noticed the stop.
struct BatchDisplay {
  std::function<void(const std::filesystem::path& folder)> folder;
  std::function<void(const std::string& line)> progress;
};

// What the walk does with one .sgf file (its path and its name as the file list shows
// it): the progress line of the file, or an empty text for none.
using SgfFileAction = std::function<std::string(const std::filesystem::path& file, const std::string& name)>;

// Walks the tree below `start` until it ends or stop_flag is found non-zero. A folder that
// cannot be read ends its own level only, with a line in the trace pane.
void walk_sgf_tree(const std::filesystem::path& start, const std::int16_t& stop_flag, const BatchDisplay& display,
                   std::chrono::milliseconds event_interval, const SgfFileAction& action);

}  // namespace orv
