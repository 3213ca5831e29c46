/*
 * Helpers shared by the content build steps. The message list lasts the whole run: a step records
 * its size, calls the program, then checks each newer message against allowed prefixes. Table
 * sources are split into rows of " | "-separated fields, and a whole database is written by
 * appending one row per source row through a fill callback.
 */
#include <string_view>
#include <stdexcept>

#include "common/program_folder.h"
#include "tools/content/content_steps.h"
#include "tools/content/sgf_source.h"

namespace orv::content {

std::vector<std::string>& shown_messages() {
  static std::vector<std::string> messages;
  return messages;
}

void expect_only(std::size_t from, const std::vector<std::string>& success_prefixes, const std::string& step) {
  const auto& messages = shown_messages();
  for (std::size_t i = from; i < messages.size(); ++i) {
    bool expected = false;
    // With no prefixes nothing is accepted, so any message fails the step.
    for (const std::string& prefix : success_prefixes) expected = expected || messages[i].starts_with(prefix);
    if (!expected) throw std::runtime_error(step + " said: " + messages[i]);
  }
}

std::filesystem::path scratch_template(const std::string& table) {
  return std::filesystem::temp_directory_path() / ("orv_content_" + table + "_template.orv2");
}

void write_table(const std::filesystem::path& target, const std::filesystem::path& template_path,
                 const db::DatabaseSchema& schema, const std::string& table, const std::vector<Row>& rows,
                 const std::function<void(db::Recordset&, const Row&)>& fill) {
  db::write_whole_database(target, template_path, schema, [&](db::Database& database) {
    db::Recordset rs = database.table(table);
    for (const Row& row : rows) {
      rs.add_new();
      fill(rs, row);
      rs.update();
    }
  });
}

std::vector<std::vector<std::string>> read_table_source(const std::filesystem::path& path, std::size_t fields) {
  const std::string text = read_text_source(path_text(path));
  std::vector<std::vector<std::string>> rows;
  // Counts skipped lines too, so the error names the line as it stands in the file.
  int number = 0;
  for (const std::string_view line_text : source_text_lines(text)) {
    ++number;
    const std::string line(line_text);
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> row;
    std::size_t start = 0;
    // "2 | x | y" yields "2", "x" and "y"; "a |  | b" yields an empty middle field.
    for (std::size_t bar; (bar = line.find(" | ", start)) != std::string::npos; start = bar + 3)
      row.push_back(line.substr(start, bar - start));
    row.push_back(line.substr(start));
    // A line of spaces alone is kept as one field.
    if (row.size() != fields)
      throw std::runtime_error(path_text(path) + ":" + std::to_string(number) + ": " + std::to_string(fields) +
                               " fields expected, " + std::to_string(row.size()) + " found");
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace orv::content
