#include "records/sgf_parser.h"

#include <algorithm>
#include <iterator>

#include "records/sgf_grammar.h"

namespace orv {

std::size_t character_count(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// A node holding nothing but blanks after its ";" (";;", "; ;") is no node.
bool is_blank_node(std::string_view node) {
  for (std::size_t k = 1; k < node.size(); ++k)
    if (!is_blank(node[k])) return false;
  return true;
}

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool rootless = false;  // begins at its tree's "(" instead of a ";"
};

struct BranchSpan {
  std::vector<Span> nodes;  // node texts of its own text
};

// Walks the text as SGF tokens (sgf_grammar.h): at(i, c) is told each "(", ")" and ";"
// outside a value in text order and ends the walk by returning false.
template <typename At>
void walk_structure(std::string_view text, std::size_t from, At&& at) {
  walk_sgf_grammar(text, from, SgfBytewise{}, [&](SgfMark mark, std::size_t i, std::size_t) {
    if (mark != SgfMark::node && mark != SgfMark::branch_open && mark != SgfMark::branch_close) return true;
    return at(i, text[i]);
  });
}

// The first "(" from `from` on followed, after blanks, by `opener` (";" or an upper-case
// letter).
std::size_t open_followed_by(std::string_view text, bool (*opener)(char)) {
  for (std::size_t open = text.find('('); open != std::string_view::npos; open = text.find('(', open + 1)) {
    std::size_t k = open + 1;
    while (k < text.size() && is_blank(text[k])) ++k;
    if (k < text.size() && opener(text[k])) return open;
  }
  return std::string_view::npos;
}

bool is_semicolon(char c) { return c == ';'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_letter(char c) { return is_upper(c) || (c >= 'a' && c <= 'z'); }

// A property's name: the upper-case letters of its identifier ("AddBlack" reads as "AB").
std::string property_name(std::string_view identifier) {
  std::string name;
  for (const char c : identifier)
    if (is_upper(c)) name += c;
  return name;
}

// Reads a node text as the value grammar walks it (sgf_grammar.h): identifier(begin, end)
// for each run of letters outside a value, value(open, close) for each value closed, its
// "[" at open and its "]" at close, in text order. A value the text ends in is told nothing.
template <typename Identifier, typename Value>
void walk_properties(std::string_view t, Identifier&& identifier, Value&& value) {
  std::size_t letters = std::string_view::npos;  // where the run of letters being read began
  std::size_t open = 0;
  const auto end_identifier = [&](std::size_t end) {
    if (letters != std::string_view::npos) identifier(letters, end);
    letters = std::string_view::npos;
  };
  walk_sgf_grammar(t, 0, SgfBytewise{}, [&](SgfMark mark, std::size_t i, std::size_t) {
    if (mark == SgfMark::other && is_letter(t[i])) {
      if (letters == std::string_view::npos) letters = i;
      return true;
    }
    end_identifier(i);
    if (mark == SgfMark::value_open) open = i;
    if (mark == SgfMark::value_close) value(open, i);
    return true;
  });
  end_identifier(t.size());
}

struct TreeStart {
  std::size_t open = 0;
  bool rootless = false;  // its root's properties stand before its first ";"
};

// The properties of a root node: the game's information, which a note before the game
// does not hold.
bool is_game_information(std::string_view name) {
  static constexpr std::string_view kNames[] = {"GM", "FF", "SZ", "CA", "AP", "ST", "PB", "PW", "BR", "WR",
                                                "BT", "WT", "RE", "KM", "HA", "DT", "EV", "RO", "PC", "GN",
                                                "GC", "ON", "OT", "RU", "TM", "SO", "US", "AN", "CP"};
  return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

bool is_move(std::string_view name) { return name == "B" || name == "W"; }

// The game's information, or its setup stones: a root may hold nothing but the handicap.
bool is_root_property(std::string_view name) {
  return is_game_information(name) || name == "AB" || name == "AW" || name == "AE";
}

// Whether a "(" starts a game tree written without its root's ";", as some Japanese
// records are ("(GM[1]PB[...];B[pd]..."): properties, then a ";" before any other
// parenthesis, and among those properties the game's information (or its setup stones) and
// no move. A note such as "(FF[4] is the format)" holds no ";" there; one such as
// "(B[pd]; then W[dd])" or "(C[x];)" holds moves or a comment alone.
//
// Asked of each "(" in text order. The walk from a "(" to its first ";", "(" or ")" is kept
// for the "(" that stand inside its values: from such a "(", whose identifier opens a value
// inside the value the walk was reading, the two walks read the same bytes in the same
// state, so they meet the same ";", and the properties that follow the "]" closing that
// value are the same. So each byte is walked once, however many "(" the values hold.
class RootlessStart {
 public:
  explicit RootlessStart(std::string_view text) : text_(text) {}

  bool at(std::size_t open) {
    std::size_t k = open + 1;
    while (k < text_.size() && is_blank(text_[k])) ++k;
    const std::size_t identifier = k;
    while (k < text_.size() && is_upper(text_[k])) ++k;
    const std::string_view name = text_.substr(identifier, k - identifier);
    while (k < text_.size() && is_blank(text_[k])) ++k;
    if (name.empty() || k >= text_.size() || text_[k] != '[') return false;
    if (open >= stop_) return walk(open, k);
    if (!semicolon_) return false;
    // The value opened at k closes at the walk's first "]" after it; the properties after
    // that "]" follow this "(" 's own.
    while (next_close_ < closes_.size() && closes_[next_close_] <= k) ++next_close_;
    if (next_close_ == closes_.size()) return false;
    while (next_property_ < properties_.size() && properties_[next_property_].at <= closes_[next_close_])
      ++next_property_;
    return verdict(is_move(name), is_root_property(name), next_property_);
  }

 private:
  struct Property {
    std::size_t at;  // where its identifier begins
    bool move;
    bool root;
  };

  bool walk(std::size_t open, std::size_t k) {
    semicolon_ = false;
    stop_ = text_.size();
    walk_structure(text_, k, [&](std::size_t at, char c) {
      stop_ = at;
      semicolon_ = c == ';';
      return false;
    });
    closes_.clear();
    properties_.clear();
    next_close_ = next_property_ = 0;
    if (!semicolon_) return false;
    // The properties of the text from the "(" to the ";", those without a value left out.
    const std::size_t from = open + 1;
    const std::string_view node = text_.substr(from, stop_ - from);
    std::vector<Property> all;
    std::vector<bool> valued;
    walk_properties(
        node,
        [&](std::size_t begin, std::size_t end) {
          const std::string name = property_name(node.substr(begin, end - begin));
          all.push_back({from + begin, is_move(name), is_root_property(name)});
          valued.push_back(false);
        },
        [&](std::size_t, std::size_t close) {
          closes_.push_back(from + close);
          if (!valued.empty()) valued.back() = true;
        });
    for (std::size_t n = 0; n < all.size(); ++n)
      if (valued[n]) properties_.push_back(all[n]);
    // Whether a move, or the game's information, stands at or after each property.
    move_from_.assign(properties_.size() + 1, false);
    root_from_.assign(properties_.size() + 1, false);
    for (std::size_t n = properties_.size(); n-- > 0;) {
      move_from_[n] = move_from_[n + 1] || properties_[n].move;
      root_from_[n] = root_from_[n + 1] || properties_[n].root;
    }
    return verdict(false, false, 0);
  }

  // The verdict on a root of its own properties (a move, the game's information) and the
  // walk's properties from `from` on.
  bool verdict(bool move, bool root, std::size_t from) const {
    return !move && !move_from_[from] && (root || root_from_[from]);
  }

  std::string_view text_;
  std::size_t stop_ = 0;     // where the last walk stopped: at a ";", "(" or ")", or the text's end
  bool semicolon_ = false;   // at a ";"
  std::vector<std::size_t> closes_;   // the "]" of the values it read, in text order
  std::vector<Property> properties_;  // the properties with a value from the "(" to the ";"
  std::vector<bool> move_from_;
  std::vector<bool> root_from_;
  std::size_t next_close_ = 0;     // the first of closes_ after the last "(" asked
  std::size_t next_property_ = 0;  // the first of properties_ after that one's "]"
};

// Where the game tree starts: at the first "(" followed, after blanks, by ";", or earlier
// at a "(" that starts a tree without its root's ";". What stands before it (a note, a
// mail header, a web page's text) is no part of the record, whatever parentheses,
// brackets or semicolons it holds. A text without such a "(" is read from its start. The
// bytes "(" and ";" are never part of a character of another script in the charsets of
// SGF files, so the start is found in undecoded bytes too.
TreeStart game_tree_start(std::string_view text) {
  const std::size_t with_root = open_followed_by(text, is_semicolon);
  RootlessStart rootless(text);
  for (std::size_t open = text.find('('); open < with_root && open != std::string_view::npos;
       open = text.find('(', open + 1))
    if (rootless.at(open)) return {open, true};
  return {with_root == std::string_view::npos ? 0 : with_root, false};
}

// The branches and the nodes of their own texts.
class StructureScan {
 public:
  StructureScan(std::string_view text, SgfTree& tree) : text_(text), tree_(tree) {
    tree_.sgf_branches.resize(1);
    spans_.resize(1);
  }

  // False on a table overflow or a ")" that closes nothing. The branches still open where
  // the text ends (a download cut short, a program stopped while writing) are closed
  // there, the innermost first, so that their nodes are read as though each ")" stood at
  // the end.
  bool run() {
    bool failed = false;
    bool whole = false;  // the first game tree closed
    const TreeStart start = game_tree_start(text_);
    walk_structure(text_, start.open, [&](std::size_t i, char c) {
      end_node(i);
      if (c == ';') {
        node_start_ = i;
      } else if (c == '(') {
        failed = !open();
        // The properties before a rootless tree's first ";" are its root node.
        if (start.rootless && i == start.open) {
          node_start_ = i;
          rootless_node_ = true;
        }
      } else if (!close()) {
        failed = true;
      } else {
        whole = current_ == 0;
      }
      return !failed && !whole;
    });
    if (failed) return false;
    if (whole) return true;
    end_node(text_.size());
    while (current_ > 0) close();
    return true;
  }

  std::vector<BranchSpan>& spans() { return spans_; }

 private:
  bool open() {
    if (tree_.branch_count >= kMaxSgfBranches) return false;
    SgfBranch& parent = tree_.sgf_branches[static_cast<std::size_t>(current_)];
    if (parent.children.size() >= kMaxBranchChildren) return false;
    const std::int32_t b = ++tree_.branch_count;
    parent.children.push_back(b);
    SgfBranch branch;
    branch.parent = current_;
    tree_.sgf_branches.push_back(std::move(branch));
    spans_.emplace_back();
    current_ = b;
    return true;
  }

  bool close() {
    if (current_ < 1) return false;
    current_ = tree_.sgf_branches[static_cast<std::size_t>(current_)].parent;
    return true;
  }

  // A node runs from its ";" to the next ";", "(" or ")" outside a value. Nodes after a
  // branch's first sub-branch are no part of its own text.
  void end_node(std::size_t end) {
    if (node_start_ == std::string::npos) return;
    const std::size_t start = node_start_;
    const bool rootless = rootless_node_;
    node_start_ = std::string::npos;
    rootless_node_ = false;
    BranchSpan& span = spans_[static_cast<std::size_t>(current_)];
    if (!tree_.sgf_branches[static_cast<std::size_t>(current_)].children.empty()) return;
    if (!is_blank_node(text_.substr(start, end - start))) span.nodes.push_back({start, end, rootless});
  }

  std::string_view text_;
  SgfTree& tree_;
  std::vector<BranchSpan> spans_;
  std::int32_t current_ = 0;
  std::size_t node_start_ = std::string::npos;
  bool rootless_node_ = false;
};

bool add_nodes(std::string_view text, const std::vector<Span>& nodes, SgfTree& tree,
               SgfBranch& branch) {
  for (const Span& node : nodes) {
    if (tree.node_texts.size() > static_cast<std::size_t>(kMaxSgfNodes)) return false;
    branch.nodes.push_back(static_cast<std::int32_t>(tree.node_texts.size()));
    std::string& node_text = tree.node_texts.emplace_back(text.substr(node.begin, node.end - node.begin));
    if (node.rootless) node_text.front() = ';';  // the "(" the root's ";" was left out after
  }
  return true;
}

// Node numbers in ascending branch number, within a branch in text order.
bool number_nodes(std::string_view text, SgfTree& tree, const std::vector<BranchSpan>& spans) {
  tree.node_texts.assign(1, {});
  for (std::int32_t b = 1; b <= tree.branch_count; ++b) {
    SgfBranch& branch = tree.sgf_branches[static_cast<std::size_t>(b)];
    if (!add_nodes(text, spans[static_cast<std::size_t>(b)].nodes, tree, branch)) return false;
  }
  return true;
}

// Appends a value's text without its escapes: "\x" gives x, and a backslash before a
// line break (LF, CR, CR LF or LF CR) removes both.
void append_unescaped(std::string& out, std::string_view raw) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') continue;
    out.append(raw.substr(run, i - run));
    ++i;
    if (i < raw.size() && (raw[i] == '\n' || raw[i] == '\r')) {
      const char other = raw[i] == '\n' ? '\r' : '\n';
      if (i + 1 < raw.size() && raw[i + 1] == other) ++i;
      run = i + 1;
    } else {
      run = i;
    }
  }
  if (run < raw.size()) out.append(raw.substr(run));
}

}  // namespace

std::size_t sgf_game_tree_start(std::string_view text) { return game_tree_start(text).open; }

std::optional<SgfTree> sgf_open_tree(std::string_view text, std::size_t max_characters) {
  if (text.empty() || character_count(text) > max_characters) return std::nullopt;
  SgfTree tree;
  StructureScan scan(text, tree);
  if (!scan.run()) return std::nullopt;
  std::vector<BranchSpan>& spans = scan.spans();
  if (tree.branch_count == 0) {
    // No "(" at all: the whole text is one branch, every character kept.
    tree.branch_count = 1;
    tree.sgf_branches.emplace_back();
    tree.sgf_branches[0].children.push_back(1);
    tree.node_texts.assign(1, {});
    if (!add_nodes(text, spans[0].nodes, tree, tree.sgf_branches[1])) return std::nullopt;
    return tree;
  }
  if (!number_nodes(text, tree, spans)) return std::nullopt;
  return tree;
}

std::string_view sgf_root_node_text(std::string_view text) {
  std::string_view outside;  // the first node outside any branch
  bool opened = false;       // a "(" was met
  int depth = 0;
  bool own_text = false;     // the last parenthesis was a "("
  std::size_t start = std::string_view::npos;
  bool kept = false;         // the node begun at start is one the parser keeps
  // Ends the node begun at start; the root when it is the first one kept.
  const auto end_node = [&](std::size_t end) -> std::string_view {
    if (start == std::string_view::npos) return {};
    const std::string_view node = text.substr(start, end - start);
    start = std::string_view::npos;
    if (is_blank_node(node)) return {};
    if (!kept && !opened && outside.empty()) outside = node;
    return kept ? node : std::string_view();
  };
  std::string_view root;
  bool ended = false;  // the first game tree ended, or a ")" closed nothing
  const TreeStart tree_start = game_tree_start(text);
  walk_structure(text, tree_start.open, [&](std::size_t i, char c) {
    root = end_node(i);
    if (!root.empty()) return false;
    if (c == ';') {
      start = i;
      kept = depth > 0 && own_text;
    } else if (c == '(') {
      ++depth;
      opened = own_text = true;
      if (tree_start.rootless && i == tree_start.open) {
        start = i;
        kept = true;
      }
    } else {
      own_text = false;
      ended = --depth <= 0;
    }
    return !ended;
  });
  if (root.empty() && !ended) root = end_node(text.size());
  return root.empty() && !opened ? outside : root;
}

std::vector<SgfProperty> sgf_node_properties(std::string_view t, std::size_t max_values) {
  std::vector<SgfProperty> properties;
  walk_properties(
      t,
      [&](std::size_t begin, std::size_t end) {
        properties.emplace_back().name = property_name(t.substr(begin, end - begin));
      },
      [&](std::size_t open, std::size_t close) {
        // A value without a name before it (only blanks between) belongs to the last one.
        if (!properties.empty() && properties.back().values.size() < max_values)
          append_unescaped(properties.back().values.emplace_back(), t.substr(open + 1, close - open - 1));
      });
  // A name without a value (one cut off at the end of the text, "B" or "B[p") says nothing:
  // a move without its point is no move, not a pass.
  std::erase_if(properties, [](const SgfProperty& p) { return p.values.empty(); });
  return properties;
}

std::optional<std::string> sgf_node_property(std::string_view t, std::string_view name) {
  std::optional<std::string> found;
  bool named = false;  // the values that follow belong to a property of that name
  walk_properties(
      t, [&](std::size_t begin, std::size_t end) { named = !found && property_name(t.substr(begin, end - begin)) == name; },
      [&](std::size_t open, std::size_t close) {
        if (!named) return;
        append_unescaped(found.emplace(), t.substr(open + 1, close - open - 1));
        named = false;
      });
  return found;
}

const std::string* sgf_property_value(const std::vector<SgfProperty>& properties,
                                      std::string_view name) {
  for (const SgfProperty& p : properties)
    if (p.name == name) return p.values.empty() ? nullptr : &p.values.front();
  return nullptr;
}

}  // namespace orv
