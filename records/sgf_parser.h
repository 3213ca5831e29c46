#pragma once
// First stage of the SGF import: the text is cut into branches by its parentheses and
// into nodes by its semicolons, as the SGF grammar reads them: whatever stands inside a
// bracketed value ("(", ")", ";", an escaped "\]") is text, never structure, and
// whitespace may stand anywhere between the tokens. The parse is tolerant: malformed text
// gives fewer or odd nodes rather than an error. Only the first game tree of a text is
// read; a collection's further games are not part of the import. The game tree starts at
// the first "(" that is followed, after blanks, by ";", or at an earlier "(" followed by a
// property and then a ";" before any other parenthesis (a record written without its
// root's ";", whose properties before that ";" are its root node, holding the game's
// information or its setup stones and no move): a note before it is no
// part of the record, whatever it holds. A branch still open where the text ends (its ")" never
// came: a download cut short, a program stopped while writing) is read as though it were
// closed there, and so is every branch around it.
//
// The parse works on decoded UTF-8 text: every byte of a character outside ASCII is 0x80
// or above, so none can be taken for "(", ")", "[", "]", ";" or "\". Lengths and limits
// count characters.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

inline constexpr const char* kSgfFormatError = "ERROR 棋谱格式错误或者本软件不支持！";

inline constexpr std::size_t kMaxSgfCharacters = 500000;
inline constexpr std::int32_t kMaxSgfBranches = 20000;
inline constexpr std::size_t kMaxBranchChildren = 60;
inline constexpr std::int32_t kMaxSgfNodes = 100000;

// One parenthesised branch of the text.
struct SgfBranch {
  std::int32_t parent = 0;  // the enclosing branch; 0 at the top level
  std::vector<std::int32_t> children;  // branches directly inside, in text order
  // Its nodes' numbers in node_texts, in text order: the nodes of its own text, what stands
  // between its "(" and its first sub-branch, or its ")" when it has none (the end of the
  // text for a branch whose ")" never comes).
  std::vector<std::int32_t> nodes;
  std::int32_t move_count = 0;         // moves it contributes (second stage)
  std::int32_t move_start = 0;         // 1-based position of its first move; 0: none

  std::int32_t child_count() const { return static_cast<std::int32_t>(children.size()); }
  std::int32_t node_count() const { return static_cast<std::int32_t>(nodes.size()); }
};

struct SgfTree {
  // Entry 0 is the top level of the text: its child is the first game tree. Entries
  // 1..branch_count are the branches numbered in the order their "(" stands in the text,
  // so a branch's number is always above its parent's.
  std::vector<SgfBranch> sgf_branches;
  std::int32_t branch_count = 0;
  // Node texts 1..; each begins with its ";" and holds the node's properties exactly as
  // they stand in the text. Entry 0 is unused.
  std::vector<std::string> node_texts;
};

// Cuts the text into branches and nodes. Empty optional when the text is empty or too
// long, a table limit is passed (20,000 branches, 60 children of one branch, 100,000
// nodes), or a ")" closes no open branch (which can happen only in a text without the
// opening "(" of a game tree: the walk then starts at the text's start). Shows nothing. A branch may hold any number of
// nodes: the program writes a game of up to 1,000 moves as one branch, and the moves a
// branch and a line may give are bounded by the next stage.
//
// A text without any "(" is one branch holding the whole text. A branch whose "(" is
// directly followed by a sub-branch has no own text (its sub-branches' nodes are theirs).
// A node holding nothing but blanks (";;", "; ;") is no node. `max_characters`: the
// longest text read (the import's limit; a measurement of the parse on longer texts
// raises it).
std::optional<SgfTree> sgf_open_tree(std::string_view text, std::size_t max_characters = kMaxSgfCharacters);

// Where the first game tree starts, as sgf_open_tree finds it (0 when the text has no
// such "("). It reads "(", ";", "[" and "]" as bytes, which no charset of SGF files writes
// inside a character before the tree starts, so it also reads undecoded bytes.
std::size_t sgf_game_tree_start(std::string_view text);

// The text of the root node, the first node sgf_open_tree gives (node_texts[1]), found
// without building the tree or meeting its limits: the first node that is not blank in a
// branch's own text within the first game tree (a note before the game tree skipped as the
// parse skips it, a branch whose ")" never comes counting here), or in a text without any
// "(" its first node; empty when there is none. It reads
// "(", ")", ";", "[", "]" and "\" as bytes, so it also reads undecoded bytes of any charset
// that writes no such byte inside a character of another script.
std::string_view sgf_root_node_text(std::string_view text);

// One property of a node: its name (the upper-case letters of its identifier, so the old
// long forms such as "AddBlack" read as "AB") and its values, unescaped ("\]" and "\\"
// give "]" and "\", a backslash before a line break removes both).
struct SgfProperty {
  std::string name;
  std::vector<std::string> values;
};

// The properties of a node text, in text order; blanks between the tokens are skipped, a
// value left open at the end of the text is dropped, and so is a property left without
// any value (a move cut off at the end of the text is no move). A property keeps its first
// `max_values` values (a reader that needs no more spares the memory of a node holding a
// hundred thousand of them).
std::vector<SgfProperty> sgf_node_properties(std::string_view node_text,
                                             std::size_t max_values = std::numeric_limits<std::size_t>::max());

// The first value of the first property called name, or nothing.
const std::string* sgf_property_value(const std::vector<SgfProperty>& properties,
                                      std::string_view name);

// The same as sgf_property_value(sgf_node_properties(node_text), name), without keeping the
// other values: a node may hold a hundred thousand of them.
std::optional<std::string> sgf_node_property(std::string_view node_text, std::string_view name);

// The number of characters of a UTF-8 text.
std::size_t character_count(std::string_view utf8);

}  // namespace orv
