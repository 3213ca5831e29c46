#include "tools/content/sgf_source.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "records/sgf_parser.h"

namespace orv::content {
namespace {

[[noreturn]] void fail(const std::string& name, const std::string& what) {
  throw std::runtime_error(name + ": " + what);
}

// The properties of one node text (";B[pd]C[...]..."): upper-case names, each with one
// or more bracketed values (a repeated value is joined to the first with a line break);
// "\]" and "\\" inside a value stand for the character itself.
std::map<std::string, std::string> node_properties(const std::string& text, const std::string& name) {
  std::map<std::string, std::string> out;
  std::size_t i = text.find(';');
  if (i == std::string::npos) fail(name, "a node without ';'");
  ++i;
  std::string key;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (std::isupper(static_cast<unsigned char>(c))) {
      key.clear();
      while (i < text.size() && std::isupper(static_cast<unsigned char>(text[i]))) key += text[i++];
      continue;
    }
    if (c != '[' || key.empty()) fail(name, "unexpected text in node " + text.substr(0, 40));
    std::string value;
    ++i;
    while (i < text.size() && text[i] != ']') {
      if (text[i] == '\\' && i + 1 < text.size()) ++i;
      value += text[i++];
    }
    if (i >= text.size()) fail(name, "a value without ']' in node " + text.substr(0, 40));
    ++i;
    auto [it, fresh] = out.emplace(key, value);
    if (!fresh) it->second += "\r\n" + value;
  }
  return out;
}

std::int16_t coordinate(char c) {
  return c >= 'a' && c <= 's' ? static_cast<std::int16_t>(c - 'a' + 1) : std::int16_t{0};
}

// Reads the nodes of one branch below `parent`, then its sub-branches below the last.
void read_branch(const SgfTree& tree, std::int32_t branch, SourceNode& parent, bool skip_first,
                 const std::string& name) {
  struct Pending {
    std::int32_t branch;
    SourceNode* parent;
    bool skip_first;
  };
  std::vector<Pending> work{{branch, &parent, skip_first}};
  while (!work.empty()) {
    Pending p = work.back();
    work.pop_back();
    const SgfBranch& b = tree.sgf_branches[static_cast<std::size_t>(p.branch)];
    SourceNode* at = p.parent;
    bool skip = p.skip_first;
    for (const std::int32_t n : b.nodes) {
      if (skip) {
        skip = false;
        continue;
      }
      auto props = node_properties(tree.node_texts[static_cast<std::size_t>(n)], name);
      SourceNode node;
      const bool black = props.contains("B");
      if (black == props.contains("W")) fail(name, "a node that is not one move: " + tree.node_texts[static_cast<std::size_t>(n)].substr(0, 40));
      const std::string move = black ? props["B"] : props["W"];
      if (move.size() != 2) fail(name, "a move that is not two letters: " + move);
      node.colour = black ? 1 : -1;
      node.x = coordinate(move[0]);
      node.y = coordinate(move[1]);
      if (node.x == 0 || node.y == 0) node.x = node.y = 0;
      props.erase(black ? "B" : "W");
      node.properties = std::move(props);
      const std::int16_t expected = at->colour == 0 ? std::int16_t{1} : static_cast<std::int16_t>(-at->colour);
      if (node.colour != expected) fail(name, "moves do not alternate from Black at " + move);
      at->children.push_back(std::move(node));
      at = &at->children.back();
    }
    // Sub-branches are pushed in reverse so they are read, and kept, in text order. A
    // sub-branch is read whole before its next sibling adds to the same child list, so no
    // pending branch ever points into a list that has grown since it was pushed.
    for (auto it = b.children.rbegin(); it != b.children.rend(); ++it) work.push_back({*it, at, false});
  }
}

}  // namespace

std::string SourceNode::property(const std::string& key, const std::string& fallback) const {
  const auto it = properties.find(key);
  return it == properties.end() ? fallback : it->second;
}

int SourceNode::number(const std::string& key, int fallback) const {
  const auto it = properties.find(key);
  return it == properties.end() ? fallback : std::stoi(it->second);
}

std::string read_source_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

SourceNode parse_source_tree(const std::string& text, const std::string& name) {
  const std::optional<SgfTree> tree = sgf_open_tree(text);
  if (!tree || tree->sgf_branches.empty() || tree->sgf_branches[0].children.empty())
    fail(name, "the SGF parser refused the text");
  SourceNode root;
  // The first node of the game tree holds the game's properties, not a move: they become
  // the root's.
  const std::int32_t first_branch = tree->sgf_branches[0].children.front();
  const auto& first_nodes = tree->sgf_branches[static_cast<std::size_t>(first_branch)].nodes;
  if (!first_nodes.empty())
    root.properties = node_properties(tree->node_texts[static_cast<std::size_t>(first_nodes.front())], name);
  read_branch(*tree, first_branch, root, true, name);
  return root;
}

SourceNode read_source_tree(const std::string& path) { return parse_source_tree(read_source_file(path), path); }

std::vector<std::vector<const SourceNode*>> source_lines(const SourceNode& root) {
  std::vector<std::vector<const SourceNode*>> lines;
  std::vector<std::pair<const SourceNode*, std::vector<const SourceNode*>>> stack{{&root, {}}};
  while (!stack.empty()) {
    auto [node, line] = std::move(stack.back());
    stack.pop_back();
    if (node != &root) line.push_back(node);
    if (node->children.empty()) {
      if (!line.empty()) lines.push_back(std::move(line));
      continue;
    }
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) stack.emplace_back(&*it, line);
  }
  return lines;
}

}  // namespace orv::content
