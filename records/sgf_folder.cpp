/*
 * Turns a folder's .sgf files into rows of a collection database, and lists a folder's .sgf names
 * into the shared collection lists. convert_sgf_folder gathers the .sgf names in sorted order and
 * passes them to write_collection_files. That function rebuilds the whole database in one
 * callback: it takes each file's stored text from collection_record_text, tallies the charsets
 * read, and passes progress through ProgressThrottle. A file that yields empty text adds no row.
 */
#include "records/sgf_folder.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "board/file_helpers.h"
#include "common/interface_language.h"
#include "common/program_folder.h"
#include "common/services.h"
#include "common/table_db.h"
#include "records/collection_database.h"
#include "records/sgf_text.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

// Used both for a file whose byte size passes kMaxCollectionRecordBytes and for one whose decoded
// text passes kMaxSgfCharacters; the message names only the character limit.
void report_skipped(const std::string& name) {
  const std::string limit = std::to_string(kMaxSgfCharacters);
  trace_append(interface_language() == kChinese
                   ? "棋谱超过" + limit + "字，未转入数据库：" + name
                   : "Longer than " + limit + " characters, not put into the collection: " + name);
}

void report_undecodable(const std::string& name) {
  trace_append(interface_language() == kChinese
                   ? "棋谱的文字编码无法识别，未转入数据库：" + name
                   : "Text encoding not recognised, not put into the collection: " + name);
}

// The whole text of a record for the collection, decoded as opening the file decodes it
// (each game's CA[] then says UTF-8, as the row holds), so that the record opened from the
// collection reads as the file does; empty for an
// empty or unreadable file and for one longer than the importer reads or whose bytes
// read as no text (both reported).
std::string collection_record_text(const fs::path& path, const std::string& name, std::string& bytes,
                                   SgfCharsetTally& tally) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // A size that cannot be read, or an empty file, gives empty text without any report.
  if (ec || size == 0) return {};
  // Checked before reading, so an oversized file never enters the buffer.
  if (size > kMaxCollectionRecordBytes) {
    report_skipped(name);
    return {};
  }
  // A failed read is skipped without a report.
  if (!read_whole_file(path, bytes, kMaxCollectionRecordBytes)) return {};
  SgfTextReading reading;
  std::optional<std::string> text = decode_sgf_for_storage(bytes, &reading);
  if (!text) {
    report_undecodable(name);
    return {};
  }
  // The tally counts every decoded file, including one skipped just below for its length.
  tally.add(reading, name);
  if (character_count(*text) > kMaxSgfCharacters) {
    report_skipped(name);
    return {};
  }
  return std::move(*text);
}

// Passes the progress on at most once per interval, and the last name at the end.
class ProgressThrottle {
 public:
  explicit ProgressThrottle(const ConversionProgress& progress) : progress_(progress) {}

  void tell(const std::string& name) {
    const auto now = std::chrono::steady_clock::now();
    // The first call always shows its name. Later calls within the interval only replace the
    // pending name, so of a burst only the latest reaches finish.
    if (told_once_ && now - last_ < kConversionProgressInterval) {
      pending_ = name;
      has_pending_ = true;
      return;
    }
    told_once_ = true;
    last_ = now;
    has_pending_ = false;
    if (progress_) progress_(name);
  }

  void finish() {
    // Shows a name only when the last tell was held back, so the final name is never shown twice.
    if (has_pending_ && progress_) progress_(pending_);
    has_pending_ = false;
  }

 private:
  // Held by reference: the caller's ConversionProgress must outlive the throttle.
  const ConversionProgress& progress_;
  bool told_once_ = false;
  std::chrono::steady_clock::time_point last_{};
  std::string pending_;  // the last name not shown yet, while has_pending_
  bool has_pending_ = false;
};

// The names of a folder's entries of one kind, hidden ones left out, sorted without regard
// to case.
std::vector<std::string> sorted_entry_names(const fs::path& folder, bool folders) {
  std::vector<std::pair<std::string, std::string>> keyed;  // (lower-cased, name)
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::error_code ec;
    // Uses the error_code overloads, so an entry whose status cannot be read is skipped instead of
    // throwing.
    if (!(folders ? entry.is_directory(ec) : entry.is_regular_file(ec))) continue;
    std::string name = path_text(entry.path().filename());
    if (name.empty() || name.front() == '.') continue;
    keyed.emplace_back(ascii_lower(name), std::move(name));
  }
  // The pairs sort on the lower-cased key first, with the name itself breaking ties between names
  // that differ only in case.
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (auto& k : keyed) names.push_back(std::move(k.second));
  return names;
}


}  // namespace

bool is_sgf_name(const std::string& name) {
  return name.find('.') != std::string::npos && file_extension(name) == "sgf";
}


std::vector<std::string> folder_file_names(const fs::path& folder) { return sorted_entry_names(folder, false); }

std::vector<std::string> folder_subfolder_names(const fs::path& folder) { return sorted_entry_names(folder, true); }

void list_sgf_folder(const fs::path& folder, CollectionGrid& grid, std::int16_t language) {
  const std::vector<std::string> names = folder_file_names(folder);
  CollectionLists& lists = collection_lists();
  long count = 0;
  for (const std::string& name : names) {
    // The cap counts only .sgf names, not every entry.
    if (count >= kMaxCollectionEntries) break;
    if (!is_sgf_name(name)) continue;
    ++count;
    // The lists start at index 1: count is raised before storing, so the first .sgf name goes to
    // slot 1 and slot 0 stays unused.
    lists.collection_names[count] = name;
    lists.collection_paths[count] = path_text(folder / text_path(name));
  }
  lists.collection_count = static_cast<std::int16_t>(count);
  show_first_collection_page(grid, language);
}

std::optional<long> write_collection_files(const fs::path& target, const std::vector<CollectionFile>& files,
                                           CollectionNumbering numbering, long max_rows,
                                           const ConversionProgress& progress) {
  long rows = 0;
  SgfCharsetTally tally;
  try {
    db::write_whole_database(target, program_path(kCollectionTemplate), collection_database_schema(), [&](db::Database& database) {
      // Reset inside the callback, so each run of it starts from zero rows and an empty tally.
      rows = 0;
      tally = SgfCharsetTally();
      db::Recordset rs = database.table(kCollectionTable);
      ProgressThrottle throttle(progress);
      long position = 0;
      std::string bytes;  // each file's bytes, in one buffer for the whole run
      for (const CollectionFile& file : files) {
        // max_rows caps the rows written, not the files tried. position counts every file tried,
        // including skipped ones.
        if (rows >= max_rows) break;
        ++position;
        const std::string text = collection_record_text(file.path, file.name, bytes, tally);
        if (text.empty()) continue;
        ++rows;
        rs.add_new();
        // For example, if files 1 and 3 are written and file 2 is empty, by_row numbers the rows 1
        // and 2, while the other numbering gives 1 and 3.
        rs.set("II", numbering == CollectionNumbering::by_row ? rows : position);
        rs.set("FN", file.name);
        rs.set("SGF", text);
        rs.update();
        throttle.tell(file.name);
      }
      throttle.finish();
    });
  } catch (const std::exception& e) {
    // On any exception nothing is returned and the tally is never reported.
    show_message(std::string(kCollectionDatabaseError) + "\n" + path_text(target) + "\n" + e.what());
    return std::nullopt;
  }
  tally.report();
  return rows;
}

FolderConversion convert_sgf_folder(const fs::path& folder, const std::string& folder_box,
                                    const std::string& name_box, const ConversionProgress& progress) {
  FolderConversion result;
  const std::optional<fs::path> target = collection_target(folder_box, name_box);
  if (!target) {
    show_message(kNoCollectionNameMessage);
    return result;
  }
  result.target = *target;

  std::vector<CollectionFile> files;
  for (const std::string& name : folder_file_names(folder))
    if (is_sgf_name(name)) files.push_back({name, folder / text_path(name)});
  CollectionLists& lists = collection_lists();
  // Zeroed before writing, so a failed write leaves the lists showing no entries.
  lists.collection_count = 0;
  const std::optional<long> rows =
      write_collection_files(*target, files, CollectionNumbering::by_row, kMaxCollectionEntries, progress);
  if (!rows) return result;
  lists.collection_count = static_cast<std::int16_t>(*rows);
  result.written = true;
  result.rows = static_cast<std::int16_t>(*rows);
  return result;
}

}  // namespace orv
