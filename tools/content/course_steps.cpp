// The course and dictionary steps of the content build: the course names, the net-course
// index with the Go introduction's catalogue, the how-to-play catalogue, their lesson
// records (SGF sources through the program's record import and record writer), and the
// Go English dictionary with its common sentences.

#include <stdexcept>
#include <utility>
#include <vector>

#include "common/program_folder.h"
#include "common/table_db.h"
#include "records/course_catalogue.h"
#include "records/record_database.h"
#include "records/record_tree.h"
#include "records/sgf_import.h"
#include "study/go_english.h"
#include "tools/content/content_steps.h"
#include "tools/content/sgf_source.h"

namespace orv::content {
namespace {

// The key the lesson records are written with: any fixed key reads back the same.
constexpr std::int16_t kLessonKey = 2357;

// Line breaks inside a table source's field are written "\n".
std::string with_line_breaks(std::string text) {
  for (std::size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\r\n");
  return text;
}

// The child of record node `id` that plays (x, y); -1 when none does.
std::int16_t record_child(std::int16_t id, std::int16_t x, std::int16_t y) {
  const RecordTreeState& tree = record_tree_state();
  const RecordNode& parent = tree.record_tree[id];
  for (long k = 1; k <= parent.child_count; ++k) {
    const RecordNode& c = tree.record_tree[parent.children[k]];
    if (c.ZX == x && c.ZY == y) return parent.children[k];
  }
  return -1;
}

void describe_lesson_node(RecordNode& node, const SourceNode& source) {
  node.SMEN = source.property("C");
  node.SM = source.property("CZ");
}

// The record import keeps a node's comment as one labelled text in the Chinese field and
// drops the first node's text unless that node holds setup stones. A lesson's nodes take
// their comments from the source instead, C the English and CZ the Chinese one. The first
// node's, the lesson's introduction, go to the node the board shows when the lesson opens:
// the problem's start node, or its last setup move (and the pass after it), after which
// the problem start shows the start node's own text (left empty, the introduction
// standing above it).
void describe_lesson(const SourceNode& source, const std::string& name) {
  RecordTreeState& tree = record_tree_state();
  RecordNode& start = tree.record_tree[tree.problem_roots[1]];
  std::int16_t at = tree.problem_roots[1];
  for (int i = 0; i < start.BZ; ++i) {
    if (tree.record_tree[at].child_count < 1) throw std::runtime_error(name + ": the setup moves are missing");
    at = tree.record_tree[at].children[1];
  }
  if (start.BZ > 0) start.SM.clear();
  describe_lesson_node(tree.record_tree[at], source);
  // A pass the import put after the setup is played at once when the lesson opens: the
  // board stops after it, so it shows the introduction too.
  for (std::int16_t pass; tree.record_tree[at].child_count == 1 && (pass = record_child(at, 0, 0)) >= 0; at = pass)
    describe_lesson_node(tree.record_tree[pass], source);

  std::vector<std::pair<const SourceNode*, std::int16_t>> stack{{&source, at}};
  while (!stack.empty()) {
    const auto [node, id] = stack.back();
    stack.pop_back();
    for (const SourceNode& child : node->children) {
      // The import puts a pass between two moves of one colour.
      std::int16_t next = record_child(id, child.x, child.y);
      if (next < 0 && child.x != 0) {
        const std::int16_t pass = record_child(id, 0, 0);
        if (pass >= 0) next = record_child(pass, child.x, child.y);
      }
      if (next < 0) throw std::runtime_error(name + ": the import left out a move of the lesson");
      describe_lesson_node(tree.record_tree[next], child);
      stack.emplace_back(&child, next);
    }
  }
}

// A lesson's SGF source into a record database beside the catalogue.
void write_lesson_record(const std::filesystem::path& source, const std::filesystem::path& target) {
  const std::string name = path_text(source);
  const std::string text = read_source_file(name);
  const std::size_t from = shown_messages().size();
  SgfImportOptions options;
  options.ui_language = 1;
  const SgfImportResult result = import_sgf_text(text, options);
  if (!result.ok()) throw std::runtime_error(name + ": the record import failed: " + result.message);
  expect_only(from, {}, name);
  describe_lesson(parse_source_tree(text, name), name);
  write_record_database(path_text(target), kLessonKey);
}

// A catalogue: rows II | FN | FNEN | SGF | HTT in storage order; every SGF named is
// compiled from the source of the same stem beside the catalogue source.
void write_catalogue(const std::filesystem::path& source, const std::filesystem::path& target) {
  const auto rows = read_table_source(source, 5);
  const std::filesystem::path folder = target.parent_path();
  for (const auto& row : rows) {
    if (row[3].empty() || row[3] == "-") continue;
    std::filesystem::path sgf = source.parent_path() / text_path(row[3]);
    sgf.replace_extension(".sgf");
    if (std::filesystem::exists(sgf)) write_lesson_record(sgf, folder / text_path(row[3]));
  }
  write_table(target, program_path(kCatalogueTemplate), lesson_catalogue_schema(), kCatalogueTable, rows,
              [](db::Recordset& rs, const Row& row) {
                rs.set("II", std::stoi(row[0]));
                rs.set("FN", row[1]);
                rs.set("FNEN", row[2]);
                rs.set("SGF", row[3] == "-" ? "" : row[3]);
                rs.set("HTT", row[4] == "-" ? "" : row[4]);
              });
}

}  // namespace

void compile_courses(const std::filesystem::path& folder) {
  const auto names = read_table_source(folder / "names.txt", 3);
  write_table(program_path(kCourseNamesFile), scratch_template("jcname"), course_name_schema(), kCourseNameTable,
              names, [](db::Recordset& rs, const Row& row) {
                rs.set("II", std::stoi(row[0]));
                rs.set("EN", row[1]);
                rs.set("CN", row[2]);
              });

  // Catalogues: a line "<source> | <target under the program folder>" each.
  for (const auto& row : read_table_source(folder / "catalogues.txt", 2)) {
    const std::filesystem::path target = program_path(text_path(row[1]));
    std::filesystem::create_directories(target.parent_path());
    write_catalogue(folder / text_path(row[0]), target);
  }
  // The collection folders the course menu opens its file dialog in.
  for (const char* sub : {"go/go05_Learn_Tesuji_学手筋", "go/go06_Learn_Yose_学官子",
                          "go/go07_Learn_life_and_death_学死活", "go/go08_Learn_middle_game_学中盘"})
    std::filesystem::create_directories(program_path(text_path(sub)));
}

void compile_dictionary(const std::filesystem::path& words, const std::filesystem::path& sentences) {
  const auto entries = read_table_source(words, 4);
  const auto lines = read_table_source(sentences, 2);
  if (entries.size() > kGoEnglishRows || lines.size() > kGoEnglishRows)
    throw std::runtime_error("the dictionary holds at most 500 entries and 500 sentences");
  db::write_whole_database(program_path(kGoEnglishFile), program_path(kGoEnglishTemplate), go_english_schema(),
                           [&](db::Database& database) {
                             db::Recordset dic = database.table(kDictionaryTable);
                             int ii = 0;
                             for (const auto& row : entries) {
                               dic.add_new();
                               dic.set("II", ++ii);
                               dic.set("EN", row[0]);
                               dic.set("CN", row[1]);
                               dic.set("ENNN", with_line_breaks(row[2]));
                               dic.set("CNNN", with_line_breaks(row[3]));
                               dic.set("SGF", "");
                               dic.update();
                             }
                             db::Recordset say = database.table(kSentenceTable);
                             for (const auto& row : lines) {
                               say.add_new();
                               say.set("EN", row[0]);
                               say.set("CN", row[1]);
                               say.update();
                             }
                           });
}

}  // namespace orv::content
