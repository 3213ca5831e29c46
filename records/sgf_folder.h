#pragma once
// A folder of SGF game records as a collection: the folder's file list, the listing of its
// .sgf files into the collection lists and the main window's list grid, and the conversion
// of those files into one collection database (".orf3").

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "records/collection_lists.h"
#include "records/sgf_parser.h"

namespace orv {

inline constexpr const char* kNoCollectionNameMessage = "清指定文件名称";
inline constexpr const char* kCollectionDatabaseError = "数据库错误！";
// A record longer than the SGF importer reads (kMaxSgfCharacters) is not put into a
// collection; a file whose size rules it out at once is not read at all (no character
// takes more than four bytes).
inline constexpr std::uintmax_t kMaxCollectionRecordBytes = 4 * kMaxSgfCharacters;
// The progress box is repainted at most this often during a conversion.
inline constexpr std::chrono::milliseconds kConversionProgressInterval{100};

// The names of the files of a folder as its file list shows them: regular files, hidden
// ones (a leading ".") left out, sorted by name without regard to case. Throws
// std::filesystem::filesystem_error when the folder cannot be read.
std::vector<std::string> folder_file_names(const std::filesystem::path& folder);
// The names of the folders inside a folder as the folder tree shows them (links to folders
// too), in the same order and with the same exceptions.
std::vector<std::string> folder_subfolder_names(const std::filesystem::path& folder);

// True when the name's extension (after its last ".") is "sgf" in any case: GAME.SGF is a
// record, x.sgf.bak and a file named "sgf" are not.
bool is_sgf_name(const std::string& name);

// The folder listing: every file of the folder's list whose extension is "sgf" (in any
// case) goes into the collection lists, in list order, up to 10000: its name and its full
// path. Then the first page is shown on the grid (see show_first_collection_page). The
// display mode and the collection kind are the caller's to set.
void list_sgf_folder(const std::filesystem::path& folder, CollectionGrid& grid,
                     std::int16_t language);

// Told the name of the file just written: at most every 100 ms, and always for the last.
using ConversionProgress = std::function<void(const std::string& file_name)>;

// A file to put into a collection: its name as the file list shows it, and where it is.
struct CollectionFile {
  std::string name;
  std::filesystem::path path;
};

// II of a row: the running number of the rows written, or the file's position in the list
// given (which leaves a gap wherever a file was skipped).
enum class CollectionNumbering { by_row, by_position };

// Writes a collection database whole (template copy, one transaction, rename over the
// target): every file in order whose text is not empty becomes a row (FN its name, SGF its
// whole text, decoded into UTF-8 as opening the file decodes it, each game's CA[] saying
// UTF-8 (decode_sgf_for_storage), so that the record opened from the collection reads as
// the file does), up to max_rows rows; a file longer than the
// importer reads, or whose bytes read as no text (decode_sgf_text), is skipped with one
// line in the trace pane. The rows written, or nothing after showing "数据库错误！", the
// target and the reason; a former file of the target's name then stays as it was.
std::optional<long> write_collection_files(const std::filesystem::path& target,
                                           const std::vector<CollectionFile>& files,
                                           CollectionNumbering numbering, long max_rows,
                                           const ConversionProgress& progress);

struct FolderConversion {
  bool written = false;
  std::filesystem::path target;
  std::int16_t rows = 0;
};

// The conversion of a folder into a collection database. The target is the folder box and
// the name box joined by collection_target; an empty or unusable box shows "清指定文件名称"
// and writes nothing. Every .sgf file of the folder's list, in list order, whose text is
// not empty becomes a row (II 1, 2, 3 ... in that order, FN its name, SGF its whole text
// decoded as opening the file decodes it), up to 10000 rows; a file longer than the
// importer reads or whose encoding is not recognised is skipped with one line in the trace
// pane. The file is written whole (template copy, one transaction, rename): on any
// failure "数据库错误！" and the reason are shown and a former file of that name stays as it
// was. collection_count is left holding the rows written; the names and paths are kept.
FolderConversion convert_sgf_folder(const std::filesystem::path& folder, const std::string& folder_box,
                                    const std::string& name_box, const ConversionProgress& progress);

}  // namespace orv
