#pragma once
// The record collection (".orf3"): a database file with one table QP holding the whole text
// of many SGF files, one row per record: II (the running number), FN (the file's name) and
// SGF (its whole text). Rows are only appended, and their storage order is the order of the
// collection: readers take record n by position and never read II. A collection is written
// whole from the empty template data/QPSJK.orv2.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/table_db.h"

namespace orv {

inline constexpr const char* kCollectionTemplate = "data/QPSJK.orv2";
inline constexpr const char* kCollectionTable = "QP";
inline constexpr const char* kCollectionExtension = "orf3";
// The main window holds at most this many entries of a collection; the folder conversion
// writes no more rows.
inline constexpr long kMaxCollectionEntries = 10000;

const db::DatabaseSchema& collection_database_schema();

// True when the text after the last "." of the path, lower-cased, is "orf3": how every
// opener of the program recognises a collection.
bool is_collection_path(const std::string& path);

// The file a collection is written to: the folder, and in it the name with ".orf3" added,
// the dot only when the name does not already end in one (and nothing when it already ends
// in ".orf3"), so that the openers take the file for a collection. Empty when the folder or
// the name is empty, or when the name is not a plain file name (a separator, "." or "..").
std::optional<std::filesystem::path> collection_target(const std::string& folder,
                                                       const std::string& name);

// FN of the rows in storage order. Throws db::DbError for a missing or damaged file, a
// missing table or field, a row without a name, or a 10001st row (the main window holds no
// more).
std::vector<std::string> read_collection_names(const std::filesystem::path& path);

// SGF of record n (1-based, by storage order). Throws db::DbError when there is no such
// row or it holds no text.
std::string read_collection_record(const std::filesystem::path& path, long n);

}  // namespace orv
