#pragma once
// The content sources' SGF trees as the build tool reads them: the program's own parser
// cuts the text into branches and nodes, and this reader walks them as a tree of moves
// with the properties each node carries (C the English comment, CZ the Chinese comment,
// TS an assessment, JJ an urgency). The trees must alternate Black and White from Black,
// a tenuki written as the pass "tt", so that a path through the source is the same path
// through the library tree it is compiled into.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orv::content {

struct SourceNode {
  std::int16_t x = 0;  // (0, 0) a pass
  std::int16_t y = 0;
  std::int16_t colour = 0;  // 1 black, -1 white
  std::map<std::string, std::string> properties;
  std::vector<SourceNode> children;

  std::string property(const std::string& key, const std::string& fallback = {}) const;
  int number(const std::string& key, int fallback) const;
};

// The moves below the first node of the game tree; the root carries that node's
// properties (the game's, a lesson's introduction). The source is read strictly, being the
// program's own: throws std::runtime_error naming the file, the fault and its line for bytes
// that are not UTF-8 text (check_source_bytes), a text that is not one whole game tree (cut short, text outside the nodes), a property the sources do
// not use or a value it cannot hold (an empty one, a point off the board, a move that is
// neither a point nor the pass "tt", a number out of its range, a word not among its own),
// a node that is not a single move, or a move of the wrong colour.
SourceNode read_source_tree(const std::string& path);
SourceNode parse_source_tree(const std::string& text, const std::string& name);

// The text of a file; throws when it cannot be read.
std::string read_source_file(const std::string& path);

// The content sources are UTF-8, the one charset a source may declare (CA[UTF-8]) and the one
// it is read in without a declaration: the tool hands their bytes to the program's importers
// and shipped records as they stand. Throws std::runtime_error naming the file, the line and
// the byte for a source written in UTF-16 (with a byte-order mark or without), a byte that is
// no part of a UTF-8 character (a source saved as GBK or Latin-1, a stray byte), a character
// cut short where the text ends, a UTF-8 byte-order mark, and a NUL or other control byte
// (only tab, line feed and carriage return are text), at which a message or a C string
// would cut the text.
void check_source_bytes(std::string_view text, const std::string& name);

// The text of a source that is no SGF tree (a table, the pattern diagrams), its bytes
// checked as check_source_bytes does; throws when it cannot be read or they fail.
std::string read_text_source(const std::string& path);

// The lines of a source's text, as the refusals count them: a CR LF, a lone CR and a lone
// LF each end one; a line end at the text's end starts no further line.
std::vector<std::string_view> source_text_lines(std::string_view text);

// Source text as a refusal quotes it: up to `characters` whole UTF-8 characters from `at`,
// every control byte and every byte that starts no UTF-8 character written as \xHH, so that
// neither a NUL nor a stray byte cuts or garbles the message.
std::string quoted_source_text(std::string_view text, std::size_t at, std::size_t characters);

// Every node of the tree with its depth (root 0), parents before children.
template <typename Visit>
void walk_source_tree(const SourceNode& root, Visit&& visit) {
  std::vector<std::pair<const SourceNode*, int>> stack{{&root, 0}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    visit(*node, depth);
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
      stack.emplace_back(&*it, depth + 1);
  }
}

// The root-to-leaf lines of moves of the tree.
std::vector<std::vector<const SourceNode*>> source_lines(const SourceNode& root);

}  // namespace orv::content
