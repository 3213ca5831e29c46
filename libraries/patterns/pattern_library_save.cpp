#include "libraries/patterns/pattern_library_save.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/handler_guard.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/table_db.h"
#include "engine/centre_patterns.h"
#include "engine/pattern_library_files.h"
#include "engine/side_patterns.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// What a library file looked like right after this program wrote it.
struct FileStamp {
  fs::path file;
  fs::file_time_type time;
  std::uintmax_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stamp_of(const fs::path& file) {
  std::error_code ec;
  const auto time = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  const auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  return FileStamp{file, time, size};
}

struct LibraryFiles {
  const char* library;
  const char* template_file;
  const db::DatabaseSchema& schema;
  const char* what;                    // the long action's name
  std::optional<FileStamp>& written;  // the file as the last save here left it
};

std::optional<FileStamp>& centre_written() {
  static std::optional<FileStamp> stamp;
  return stamp;
}

std::optional<FileStamp>& side_written() {
  static std::optional<FileStamp> stamp;
  return stamp;
}

// A file the last load could not read may still hold the only copy of a library: replacing
// it needs the user's word, unless this program wrote it since.
bool may_replace(const LibraryFiles& files, std::int16_t loaded_flag) {
  if (loaded_flag != 0) return true;
  const fs::path file = program_path(files.library);
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  if (files.written && stamp_of(file) == files.written) return true;
  return ask_yes_no(kReplaceUnreadLibraryQuestion);
}

// Enables the designer's save button again however the save ends.
class SaveButtonOff {
 public:
  explicit SaveButtonOff(PatternSaveView& view) : view_(view) { view_.enable_save_button(false); }
  ~SaveButtonOff() { view_.enable_save_button(true); }
  SaveButtonOff(const SaveButtonOff&) = delete;
  SaveButtonOff& operator=(const SaveButtonOff&) = delete;

 private:
  PatternSaveView& view_;
};

template <class Record>
using AppendRow = void (*)(db::Recordset&, std::int16_t, const Record&);

// The steps both designers share. records holds design records 1..count (a copy); returns
// the number of rows written, or nothing after a failure (its message shown).
template <class Record>
std::optional<int> write_library(PatternSaveView& view, const LibraryFiles& files,
                                 const std::vector<Record>& records, AppendRow<Record> append) {
  bool filling = false;
  int rows = 0;
  try {
    SaveButtonOff button(view);
    db::write_whole_database(program_path(files.library), program_path(files.template_file), files.schema,
                             [&](db::Database& database) {
                               filling = true;
                               db::Recordset table = database.table(files.schema.tables.front().name);
                               for (std::size_t i = 0; i < records.size(); ++i) {
                                 const int k = static_cast<int>(i) + 1;
                                 if (k % 100 == 1) {
                                   view.show_save_progress(k);
                                   pump_events();
                                 }
                                 if (records[i].used == 0) continue;
                                 try {
                                   append(table, static_cast<std::int16_t>(rows + 1), records[i]);
                                 } catch (const std::exception& e) {
                                   throw std::runtime_error("pattern " + std::to_string(k) + ": " + e.what());
                                 }
                                 ++rows;
                               }
                             });
  } catch (const std::exception& e) {
    // Before the rows: the template could not be made, copied or opened.
    show_message(filling ? std::string(e.what()) : std::string(kPatternSaveDatabaseError));
    return std::nullopt;
  }
  files.written = stamp_of(program_path(files.library));
  return rows;
}

// Design records 1..count. A count outside the table is a damaged design state: saving
// from it would write a wrong library, so it is refused.
template <class Record, long Lo, long Hi>
std::vector<Record> copy_of(const BoundedTable<Record, Lo, Hi>& table, std::int16_t count) {
  if (count < 0 || count > Hi)
    throw std::out_of_range("pattern count " + std::to_string(count) + " is outside 0.." + std::to_string(Hi));
  std::vector<Record> records;
  records.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) records.push_back(table[k]);
  return records;
}

template <class Record, class Table>
PatternSaveOutcome save_library(PatternSaveView& view, const LibraryFiles& files, const Table& table,
                                std::int16_t count, std::int16_t loaded_flag, AppendRow<Record> append,
                                const std::function<std::string(int)>& success_text) {
  if (LongAction::running()) {
    show_message(LongAction::busy_message());
    return PatternSaveOutcome::failed;
  }
  if (!may_replace(files, loaded_flag)) return PatternSaveOutcome::declined;
  std::optional<int> rows;
  {
    LongAction busy(files.what);
    std::vector<Record> records;
    try {
      records = copy_of(table, count);
    } catch (const std::exception& e) {
      show_message(e.what());
      return PatternSaveOutcome::failed;
    }
    rows = write_library<Record>(view, files, records, append);
  }
  if (!rows) return PatternSaveOutcome::failed;
  view.library_saved();
  show_message(success_text(*rows));
  return PatternSaveOutcome::saved;
}

}  // namespace

PatternSaveOutcome save_centre_pattern_library(PatternSaveView& view) {
  const CentrePatternState& st = centre_pattern_state();
  const LibraryFiles files{kCentrePatternLibrary, kCentrePatternTemplate, centre_pattern_library_schema(),
                           "保存模式库 / saving the pattern library", centre_written()};
  return save_library<PatternRecord>(view, files, st.design_patterns, st.pattern_design_count,
                                     st.pattern_design_loaded, &append_centre_pattern_row,
                                     [](int) { return std::string(kCentrePatternSaved); });
}

PatternSaveOutcome save_side_pattern_library(PatternSaveView& view) {
  const SidePatternState& st = side_pattern_state();
  const LibraryFiles files{kSidePatternLibrary, kSidePatternTemplate, side_pattern_library_schema(),
                           "保存边模式库 / saving the side-pattern library", side_written()};
  return save_library<SidePatternRecord>(view, files, st.design_side_patterns, st.side_pattern_design_count,
                                         st.side_pattern_design_loaded, &append_side_pattern_row,
                                         [](int n) { return kSidePatternSaved + std::to_string(n); });
}

}  // namespace orv
