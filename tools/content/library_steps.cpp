// The library steps of the content build: the corner-joseki tree through the program's
// SGF import, the half-game tree and the opening sub-libraries merged move by move, each
// saved by its library's own save and, for the two the computer reads, compiled by the
// runtime builders.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/design_tree.h"
#include "engine/runtime_builder.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/joseki/joseki_import.h"
#include "libraries/openings/half_game_library.h"
#include "libraries/openings/library_tree_edits.h"
#include "libraries/openings/opening_library.h"
#include "common/program_folder.h"
#include "tools/content/content_steps.h"
#include "tools/content/sgf_source.h"

namespace orv::content {
namespace {

// The child of `parent` that plays the source node's move; -1 when none does.
template <typename Nodes>
std::int32_t child_with_move(const Nodes& nodes, std::int32_t parent, const SourceNode& move) {
  const auto& p = nodes[parent];
  for (long k = 1; k <= p.child_count; ++k) {
    const auto& c = nodes[p.children[k]];
    if (c.ZX == move.x && c.ZY == move.y) return p.children[k];
  }
  return -1;
}

// Merges every move of the source below the root (node 0) like a trie: known moves are
// followed, new ones get a node from `allocate` and are linked behind their siblings;
// `describe` then writes the node's attributes from the source node.
template <typename Nodes, typename Allocate, typename Describe>
std::int32_t merge_source(Nodes& nodes, const SourceNode& source, Allocate allocate, Describe describe,
                          long max_children, const std::string& name) {
  std::int32_t top = 0;
  std::vector<std::pair<const SourceNode*, std::int32_t>> stack{{&source, 0}};
  while (!stack.empty()) {
    const auto [node, id] = stack.back();
    stack.pop_back();
    for (const SourceNode& child : node->children) {
      std::int32_t next = child_with_move(nodes, id, child);
      if (next < 0) {
        if (nodes[id].child_count >= max_children) throw std::runtime_error(name + ": more than the children a node may hold");
        next = allocate();
        if (next < 0) throw std::runtime_error(name + ": the library is full");
        nodes[next].FF = id;
        nodes[next].ZX = child.x;
        nodes[next].ZY = child.y;
        link_library_child(nodes, id, next);
      }
      describe(nodes[next], child);
      top = std::max(top, next);
      stack.emplace_back(&child, next);
    }
  }
  return top;
}

void describe_design_node(DesignNode& node, const SourceNode& source) {
  if (source.properties.contains("CZ")) node.SM = source.property("CZ");
  if (source.properties.contains("C")) node.SMEN = source.property("C");
  node.TS = static_cast<std::int16_t>(source.number("TS", node.TS));
  node.JJD = static_cast<std::int16_t>(source.number("JJ", node.JJD == 0 ? 3 : node.JJD));
  node.PS = node.TS == 3 ? 1 : 0;
}

// Walks the source along the joseki tree the import made and gives every node the
// comments, assessment and urgency the source writes for it.
void describe_joseki_tree(const SourceNode& source, const std::string& name) {
  auto& nodes = joseki_design_tree().joseki_design_nodes;
  std::vector<std::pair<const SourceNode*, std::int32_t>> stack{{&source, 0}};
  while (!stack.empty()) {
    const auto [node, id] = stack.back();
    stack.pop_back();
    for (const SourceNode& child : node->children) {
      const std::int32_t next = child_with_move(nodes, id, child);
      if (next < 0) throw std::runtime_error(name + ": the import left out a move of the source");
      describe_design_node(nodes[next], child);
      stack.emplace_back(&child, next);
    }
  }
}

}  // namespace

void compile_corner_joseki(const std::filesystem::path& source) {
  const std::string name = path_text(source);
  const std::string text = read_source_file(name);
  const SourceNode tree = parse_source_tree(text, name);

  // The tree built here replaces whatever library the program folder holds (an earlier
  // build's): it stands for a loaded library from the start, so that the import and the
  // save take it as the designer's would.
  joseki_design_tree().joseki_design_loaded = -1;
  std::size_t from = shown_messages().size();
  JosekiImportCounter counter;
  SgfImportOptions options;
  options.corner_switch = 1;
  const SgfImportResult imported = import_sgf_text_into_joseki(text, options, counter);
  if (!imported.ok()) throw std::runtime_error(name + ": the joseki import failed: " + imported.message);
  expect_only(from, {kJosekiImportAddedMessage}, "the joseki import");
  describe_joseki_tree(tree, name);

  // The tree is complete in memory, and is saved as the designer saves it.
  from = shown_messages().size();
  if (!save_joseki_design_library()) throw std::runtime_error("the joseki design library was not saved");
  compile_joseki_design_tree();
  expect_only(from, {kLibrarySavedMessage, "角定式运行库转换"}, "the joseki library");
}

void compile_half_game(const std::filesystem::path& source) {
  const std::string name = path_text(source);
  const SourceNode tree = read_source_tree(name);
  HalfGameDesignTree& design = half_game_design_tree();
  auto& nodes = design.half_game_design_nodes;
  nodes[0].FF = kRootParent;
  for (const auto& line : source_lines(tree))
    for (const SourceNode* move : line)
      if (move->y > 12) throw std::runtime_error(name + ": a half-game move below row 12");
  design.half_game_design_top_id = merge_source(
      nodes, tree, [] { return static_cast<std::int32_t>(new_half_game_node()); },
      describe_design_node, kMaxDesignChildren, name);
  design.half_game_design_loaded = -1;

  const std::size_t from = shown_messages().size();
  if (!save_half_game_design_library()) throw std::runtime_error("the half-game design library was not saved");
  compile_half_game_design_tree();
  expect_only(from, {kLibrarySavedMessage, "半局运行库转换完毕"}, "the half-game library");
}

void compile_openings(const std::filesystem::path& folder) {
  // II | NAME | SM | SMEN | DSSX | DSSY | DS3X | DS3Y | source files ("*" all of them)
  const auto rows = read_table_source(folder / "list.txt", 9);
  if (rows.size() < 19) throw std::runtime_error("the opening list needs at least 19 entries");
  std::vector<std::string> every_source;
  for (const auto& row : rows)
    if (row[8] != "*") every_source.push_back(row[8]);

  OpeningLibrary& lib = opening_library();
  for (const auto& row : rows) {
    const std::string file = row[1] + ".orv2";
    if (!opening_data_path(file)) throw std::runtime_error("an opening name that is not a plain file name: " + row[1]);
    empty_opening_tree();
    lib.opening_nodes[0].FF = kRootParent;
    std::int32_t top = 0;
    std::int32_t first_free = 1;
    std::string sources = row[8] == "*" ? "" : row[8];
    if (row[8] == "*")
      for (const auto& s : every_source) sources += (sources.empty() ? "" : ",") + s;
    std::stringstream list(sources);
    for (std::string part; std::getline(list, part, ',');) {
      const std::string name = path_text(folder / part);
      const SourceNode tree = read_source_tree(name);
      const auto describe = [](OpeningNode& node, const SourceNode& s) {
        if (s.properties.contains("CZ")) node.SM = s.property("CZ");
        if (s.properties.contains("C")) node.SMEN = s.property("C");
      };
      // Nothing is freed while the tree grows, so each search starts after the last id taken.
      const auto allocate = [&first_free] {
        const std::int32_t id = new_opening_node(first_free);
        first_free = id + 1;
        return id;
      };
      top = std::max(top, merge_source(lib.opening_nodes, tree, allocate, describe, kOpeningMaxChildren, name));
    }
    lib.opening_top_id = top;
    lib.opening_loaded = -1;
    lib.opening_file_name = file;
    lib.opening_loaded_from = file;
    const std::size_t from = shown_messages().size();
    if (!save_opening_library(0)) throw std::runtime_error("the opening library " + file + " was not saved");
    expect_only(from, {kLibrarySavedMessage}, "the opening library " + file);
  }

  write_table(program_path(kOpeningNamesFile), scratch_template("bjnm"), opening_names_schema(), "bjnm", rows,
              [](db::Recordset& rs, const Row& row) {
                rs.set("II", std::stoi(row[0]));
                rs.set("NAME", row[1]);
                rs.set("NAMEY", row[1]);
                rs.set("SM", row[2]);
                rs.set("SMEN", row[3]);
                rs.set("DSSX", std::stoi(row[4]));
                rs.set("DSSY", std::stoi(row[5]));
                rs.set("DS3X", std::stoi(row[6]));
                rs.set("DS3Y", std::stoi(row[7]));
              });
}

}  // namespace orv::content
