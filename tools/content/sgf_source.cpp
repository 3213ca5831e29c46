#include "tools/content/sgf_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "records/sgf_parser.h"
#include "tools/content/source_points.h"

namespace orv::content {
namespace {

[[noreturn]] void fail(const std::string& name, const std::string& what) {
  throw std::runtime_error(name + ": " + what);
}

std::string line_at(const std::string& text, std::size_t at) {
  return "line " + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The program's SGF parser forgives what a file from the world may hold (a tree cut short is
// read as though closed where the text ends, text outside the nodes is dropped). A source is
// the program's own and must be whole: the text is one game tree in the SGF grammar, a
// variation a "(", its nodes, its sub-variations and its ")", a node a ";" and its
// properties, each an upper-case name with one or more bracketed values. A source cut short
// anywhere (between nodes, before a variation's ")", inside a value) is refused here, where
// the parser would ship what stands before the cut.
void check_whole(const std::string& text, const std::string& name) {
  std::vector<std::size_t> open;  // where each variation not yet closed begins
  bool ended = false;             // the game tree's last ")" has come
  bool after_variation = false;   // a sub-variation has closed: only another one, or ")"
  bool in_node = false;
  bool named = false;             // a property name, or a value, stands before in the node
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (blank(c)) {
      ++i;
      continue;
    }
    // Where the fault is, said only when there is one: counting lines at every token would
    // cost a scan of the text before it.
    const auto at = [&](const std::string& fault) { fail(name, fault + " at " + line_at(text, i)); };
    if (ended) at("text after the game tree");
    if (c == '(') {
      if (!open.empty() && !in_node && !after_variation)
        at("a \"(\" before any node of its variation");
      open.push_back(i++);
      in_node = named = after_variation = false;
    } else if (c == ')') {
      if (open.empty()) at("a \")\" that closes no variation");
      if (!in_node && !after_variation) at("a variation without a node");
      open.pop_back();
      ++i;
      ended = open.empty();
      after_variation = true;
      in_node = named = false;
    } else if (c == ';') {
      if (open.empty() || after_variation) at("a node outside the moves of a variation");
      ++i;
      in_node = true;
      named = false;
    } else if (std::isupper(static_cast<unsigned char>(c)) && in_node) {
      while (i < text.size() && std::isupper(static_cast<unsigned char>(text[i]))) ++i;
      while (i < text.size() && blank(text[i])) ++i;
      if (i >= text.size() || text[i] != '[') at("a property without a value");
      named = true;
    } else if (c == '[' && named) {
      const std::size_t start = i++;
      while (i < text.size() && text[i] != ']') i += text[i] == '\\' ? 2 : 1;
      if (i >= text.size())
        fail(name, "the text ends inside the value opened at " + line_at(text, start) + ", before its \"]\"");
      ++i;
    } else {
      at("unexpected text \"" + text.substr(i, 12) + "\"");
    }
  }
  if (!open.empty())
    fail(name, "the text ends before the \")\" of the variation opened at " + line_at(text, open.back()) +
                   ": the tree is not closed");
  if (!ended) fail(name, "no game tree");
}

// What a property of the content sources holds. A source is checked as it is read, so that
// a value the program would misread (an empty one where a point, a word or a number is
// needed, a point off the board, a number that is not one) fails the build naming the source
// and the property, where it would otherwise ship a pass, drop a problem or replay what
// should be read.
enum class Holds { text, move, point, points, moves, number, word, symmetries };

struct PropertyRule {
  const char* key;
  Holds holds;
  long low = 0;  // a number's range
  long high = 0;
  std::vector<std::string> words = {};
};

// Every property the sources use: the moves, the comments and names, a joseki node's
// assessment and urgency, the problems' setup and the properties their checks read
// (problem_check.h, yose_check.h).
const std::vector<PropertyRule>& property_rules() {
  static const std::vector<PropertyRule> rules = {
      {"B", Holds::move},          {"W", Holds::move},
      {"C", Holds::text},          {"CZ", Holds::text},
      {"GN", Holds::text},         {"GNZ", Holds::text},
      {"GC", Holds::text},         {"GM", Holds::word, 0, 0, {"1"}},
      {"FF", Holds::word, 0, 0, {"4"}},
      {"CA", Holds::word, 0, 0, {"UTF-8"}},
      {"SZ", Holds::word, 0, 0, {"19"}},
      {"TS", Holds::number, 0, 4}, {"JJ", Holds::number, 1, 5},
      {"AB", Holds::points},       {"AW", Holds::points},
      {"TQ", Holds::word, 0, 0, {"capture", "escape"}},
      {"RS", Holds::word, 0, 0, {"dies", "lives", "ko"}},
      {"TG", Holds::point},        {"RG", Holds::points},
      {"LN", Holds::number, 2, 361},
      {"VR", Holds::symmetries},
      {"YR", Holds::points},       {"YD", Holds::points},
      {"YWD", Holds::points},      {"YW", Holds::moves},
      {"YV", Holds::number, -361, 361},
      {"YE", Holds::number, 0, 361},
      {"YS", Holds::word, 0, 0, {"sente", "gote", "sente twice", "gote twice"}},
  };
  return rules;
}

bool is_point(const std::string& value) {
  try {
    source_point(value);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

// What is wrong with one value of the property; empty when nothing is.
std::string value_fault(const PropertyRule& rule, const std::string& value) {
  switch (rule.holds) {
    case Holds::text:
      return {};
    case Holds::move:
    case Holds::moves:
      return value == "tt" || is_point(value) ? "" : "is not a move: a point of the board, or tt for a pass";
    case Holds::point:
      return is_point(value) ? "" : "is not a point of the board";
    case Holds::points: {
      const std::size_t colon = value.find(':');
      const bool fits = colon == std::string::npos
                            ? is_point(value)
                            : is_point(value.substr(0, colon)) && is_point(value.substr(colon + 1));
      return fits ? "" : "is not a point of the board, nor a rectangle of two";
    }
    case Holds::number: {
      long n = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      const bool fits = !value.empty() && error == std::errc{} && end == value.data() + value.size() &&
                        n >= rule.low && n <= rule.high;
      return fits ? "" : "is not a number from " + std::to_string(rule.low) + " to " + std::to_string(rule.high);
    }
    case Holds::word: {
      if (std::find(rule.words.begin(), rule.words.end(), value) != rule.words.end()) return {};
      std::string words;
      for (const std::string& w : rule.words) words += (words.empty() ? "" : ", ") + w;
      return "is not one of: " + words;
    }
    case Holds::symmetries: {
      bool fits = !value.empty();
      for (std::size_t i = 0; i < value.size(); ++i)
        fits = fits && value[i] >= '1' && value[i] <= '8' && value.find(value[i]) == i;
      return fits ? "" : "is not a set of the board symmetries 1 to 8, each once";
    }
  }
  return {};
}

// Checks one value as it is read; `repeated` when the property already had one in the node.
void check_value(const std::string& key, const std::string& value, bool repeated, const std::string& name) {
  const auto& rules = property_rules();
  const auto rule = std::find_if(rules.begin(), rules.end(), [&](const PropertyRule& r) { return key == r.key; });
  if (rule == rules.end()) fail(name, "a property the content sources do not use: " + key);
  const bool lists = rule->holds == Holds::points || rule->holds == Holds::moves;
  if (repeated && !lists) fail(name, key + " holds more than one value");
  if (const std::string fault = value_fault(*rule, value); !fault.empty())
    fail(name, key + "[" + value + "] " + fault);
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
    check_value(key, value, out.contains(key), name);
    auto [it, fresh] = out.emplace(key, value);
    if (!fresh) it->second += "\r\n" + value;
  }
  return out;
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
      // The value is a point of the board or the pass "tt" (check_value).
      const std::string move = black ? props["B"] : props["W"];
      node.colour = black ? 1 : -1;
      if (move != "tt") {
        const PointXY p = source_point(move);
        node.x = p.x;
        node.y = p.y;
      }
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
  check_whole(text, name);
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
