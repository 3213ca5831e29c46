/*
 * Declares the collection table's fields (II, FN and SGF) and reads a collection file. It can read
 * the titles of all records in table order, or the SGF text of record n. It also turns a folder
 * and a bare name into the path of a collection file. Each read opens the file read-only on its
 * own.
 */
#include "records/collection_database.h"

#include "board/file_helpers.h"
#include "common/program_folder.h"

namespace fs = std::filesystem;

namespace orv {
namespace {

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool plain_file_name(const std::string& name) {
  if (name == "." || name == "..") return false;
  // The three-character literal includes the NUL character, which a plain string literal would end
  // at. Rejecting "/", "\\" and NUL, as well as "." and "..", keeps the result directly inside the
  // folder.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

const db::DatabaseSchema& collection_database_schema() {
  using db::FieldType;
  static const db::DatabaseSchema schema{{{kCollectionTable,
                                           {{"II", FieldType::Int16},
                                            {"FN", FieldType::Text},
                                            {"SGF", FieldType::Memo}}}}};
  return schema;
}

bool is_collection_path(const std::string& path) { return file_extension(path) == kCollectionExtension; }

std::optional<fs::path> collection_target(const std::string& folder, const std::string& name) {
  if (folder.empty() || name.empty() || !plain_file_name(name)) return std::nullopt;
  std::string file = name;
  // "games" becomes "games." followed by kCollectionExtension, and "games." gets no second dot. A
  // name with another extension, such as "a.sgf", becomes "a.sgf." followed by the extension.
  const bool has_extension = name.find('.') != std::string::npos && is_collection_path(name);
  if (!has_extension) {
    if (!ends_with(file, ".")) file += '.';
    file += kCollectionExtension;
  }
  return text_path(folder) / text_path(file);
}

std::vector<std::string> read_collection_names(const fs::path& path) {
  db::Database database = db::Database::open(path, db::OpenMode::ReadOnly);
  db::Recordset rs = database.table(kCollectionTable);
  std::vector<std::string> names;
  for (rs.move_first(); !rs.eof(); rs.move_next()) {
    // The check runs before each add, so exactly kMaxCollectionEntries records are allowed and one
    // more throws.
    if (static_cast<long>(names.size()) == kMaxCollectionEntries)
      throw db::DbError("collection: more than " + std::to_string(kMaxCollectionEntries) +
                        " records in " + path_text(path));
    names.push_back(rs.text("FN"));
  }
  return names;
}

std::string read_collection_record(const fs::path& path, long n) {
  db::Database database = db::Database::open(path, db::OpenMode::ReadOnly);
  db::Recordset rs = database.table(kCollectionTable);
  if (n < 1) throw db::DbError("collection: there is no record " + std::to_string(n));
  // n is 1-based, so record 1 is reached by moving 0 rows from the first.
  rs.move(n - 1);  // throws past the last row
  return rs.text("SGF");
}

}  // namespace orv
