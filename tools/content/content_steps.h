#pragma once
// The steps of the content build: each compiles one kind of text source from the
// content folder into the program folder through the program's own model code (the SGF
// import and the runtime builders, the library saves, the catalogue and record writers).
// Each throws std::runtime_error with the reason when its source or the program refuses.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/table_db.h"

namespace orv::content {

// What the program said while a step ran: its message boxes, in order.
std::vector<std::string>& shown_messages();
// Throws when a message box since `from` was not one of the expected success texts.
void expect_only(std::size_t from, const std::vector<std::string>& success_prefixes, const std::string& step);

void compile_corner_joseki(const std::filesystem::path& source);
void compile_half_game(const std::filesystem::path& source);
void compile_openings(const std::filesystem::path& folder);
void compile_patterns(const std::filesystem::path& centre, const std::filesystem::path& side);
void compile_courses(const std::filesystem::path& folder);
void compile_dictionary(const std::filesystem::path& words, const std::filesystem::path& sentences);

// The problem collections: content/problems/<source>/*.sgf into the collection database
// `target` (under the program folder) each, and all of them into kAllProblemsCollection.
struct ProblemCollection {
  const char* source;
  const char* target;
  bool counted = false;  // endgame problems: every source carries its counts (yose_check.h)
};
inline constexpr const char* kAllProblemsCollection = "go/all_problems_全部习题.orf3";
const std::vector<ProblemCollection>& problem_collections();
void compile_problems(const std::filesystem::path& folder);
// Checks every problem source of the collections without writing anything; prints each
// fault. True when all pass.
bool check_problem_sources(const std::filesystem::path& folder);
// Reads every problem's answers as the build does (problem_check.h) and lists every problem
// the reading flags with all its reasons, not only the first, and the figures of each
// problem and collection; writes nothing.
bool audit_problem_sources(const std::filesystem::path& folder);

// Reads a table source: lines of fields separated by " | ", blank lines and lines
// starting with '#' skipped. Throws when a line has another number of fields.
// A template for a table the program ships but never writes, made in the system's
// temporary folder so that the program folder holds only the program's own files.
std::filesystem::path scratch_template(const std::string& table);

// Writes a whole database of one table, one row appended per source row.
using Row = std::vector<std::string>;
void write_table(const std::filesystem::path& target, const std::filesystem::path& template_path,
                 const db::DatabaseSchema& schema, const std::string& table, const std::vector<Row>& rows,
                 const std::function<void(db::Recordset&, const Row&)>& fill);

std::vector<std::vector<std::string>> read_table_source(const std::filesystem::path& path, std::size_t fields);

}  // namespace orv::content
