#include "tools/content/sgf_source.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/text_encoding.h"
#include "records/sgf_grammar.h"
#include "records/sgf_parser.h"
#include "records/sgf_text.h"
#include "tools/content/source_points.h"

namespace orv::content {
namespace {

[[noreturn]] void fail(const std::string& name, const std::string& what) {
  throw std::runtime_error(name + ": " + what);
}

// The line of the byte at `at`: a CR LF, a lone CR and a lone LF each end one.
std::string line_at(std::string_view text, std::size_t at) {
  std::size_t ends = 0;
  for (std::size_t k = 0; k < at && k < text.size(); ++k)
    ends += text[k] == '\n' || (text[k] == '\r' && (k + 1 == text.size() || text[k + 1] != '\n'));
  return "line " + std::to_string(1 + ends);
}

bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A byte no text holds: the C0 controls but tab, line feed and carriage return, and DEL.
bool control_byte(unsigned char c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F; }

std::string escaped_byte(unsigned char c) {
  constexpr char kHex[] = "0123456789ABCDEF";
  return {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
}

// The bytes of the UTF-8 character that starts at `at`; 0 where none starts there (a byte
// that is no lead, a character cut short, an overlong form, a surrogate).
std::size_t character_at(std::string_view text, std::size_t at) {
  const std::size_t length = utf8_character_length(static_cast<unsigned char>(text[at]));
  return at + length <= text.size() && is_valid_utf8(text.substr(at, length)) ? length : 0;
}

// UTF-16 as a content source would begin: its byte-order mark, or ASCII characters each with
// a zero byte before (big-endian) or after it (little-endian). Empty when the text is not.
std::string utf16_opening(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
    return "its byte-order mark " + quoted_source_text(text, 0, 2);
  if (text.size() < 4) return {};
  const bool little = text[0] != 0 && text[1] == 0 && text[2] != 0 && text[3] == 0;
  const bool big = text[0] == 0 && text[1] != 0 && text[2] == 0 && text[3] != 0;
  if (!little && !big) return {};
  return "no byte-order mark, the zero byte beside each character: \"" + quoted_source_text(text, 0, 4) + "\"";
}

// The text about `at` on its line, as a refusal quotes it: a few bytes before it and a few
// characters after.
std::string context_at(std::string_view text, std::size_t at) {
  const std::size_t line_start = at == 0 ? 0 : text.find_last_of("\r\n", at - 1) + 1;  // npos + 1 is 0
  std::size_t from = std::max(line_start, at < 8 ? 0 : at - 8);
  while (from < at && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;  // not inside a character
  const std::string_view line = text.substr(from, text.find_first_of("\r\n", at) - from);
  return "\"" + quoted_source_text(line, 0, at - from + 8) + "\"";
}

// What the refusal of a byte that is not UTF-8 says of the charset: the one the source
// declares and the one the content sources are written in.
std::string charset_said(std::string_view text) {
  const std::string declared = declared_sgf_charset(text);
  if (declared.empty()) return "not UTF-8, the charset of the content sources";
  if (declared == "UTF-8") return "not UTF-8, the charset the source declares (CA[UTF-8])";
  return "not UTF-8, the charset of the content sources (the source declares CA[" +
         quoted_source_text(declared, 0, declared.size()) + "], which they may not)";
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
      {"SS", Holds::points},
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

// What is wrong with a value or a node, said in two parts around where it stands: "AB[tt]"
// and " is not a point of the board". Empty when nothing is.
struct Fault {
  std::string what;
  std::string why;
  bool empty() const { return what.empty(); }
};

// `repeated` when the property already had a value in the node.
Fault property_fault(const std::string& key, const std::string& value, bool repeated) {
  const auto& rules = property_rules();
  const auto rule = std::find_if(rules.begin(), rules.end(), [&](const PropertyRule& r) { return key == r.key; });
  if (rule == rules.end()) return {"a property the content sources do not use: " + key, ""};
  const bool lists = rule->holds == Holds::points || rule->holds == Holds::moves;
  if (repeated && !lists) return {key + " holds more than one value", ""};
  if (const std::string fault = value_fault(*rule, value); !fault.empty())
    return {key + "[" + quoted_source_text(value, 0, 60) + "]", " " + fault};
  return {};
}

// A value's text as the sources write it, "\\]" and "\\\\" standing for the character
// itself: the bytes between its "[" at `open` and its "]" at `close`, each "\\" taking the
// next byte as it stands.
std::string unescaped(std::string_view text, std::size_t open, std::size_t close) {
  std::string value;
  for (std::size_t i = open + 1; i < close; ++i) value += text[i] == '\\' && i + 1 < close ? text[++i] : text[i];
  return value;
}

// The program's SGF parser forgives what a file from the world may hold (a tree cut short is
// read as though closed where the text ends, text outside the nodes is dropped). A source is
// the program's own and must be whole: the text is one game tree in the SGF grammar, a
// variation a "(", its nodes, its sub-variations and its ")", a node a ";" and its
// properties, each an upper-case name with one or more bracketed values. A source cut short
// anywhere (between nodes, before a variation's ")", inside a value) is refused here, where
// the parser would ship what stands before the cut. Each value (property_fault) and each node
// below the first (one move, Black and White in turn from Black) is checked here too, where
// its line is known.
class WholeSource {
 public:
  WholeSource(const std::string& text, const std::string& name) : text_(text), name_(name) {}

  void check() {
    const bool cut = walk_sgf_grammar(text_, 0, SgfBytewise{}, [&](SgfMark mark, std::size_t i, std::size_t) {
      i_ = i;
      take(mark);
      return true;
    });
    i_ = text_.size();
    if (cut) fail(name_, "the text ends inside the value opened at " + line_at(text_, value_at_) + ", before its \"]\"");
    if (naming_) fault_here("a property without a value");
    if (!open_.empty())
      fail(name_, "the text ends before the \")\" of the variation opened at " + line_at(text_, open_.back().at) +
                      ": the tree is not closed");
    if (!ended_) fail(name_, "no game tree");
  }

 private:
  struct Open {
    std::size_t at;      // where the variation's "(" stands
    std::int8_t colour;  // the colour of the last move before it
  };

  // Where the fault is, said only when there is one: counting lines at every token would
  // cost a scan of the text before it.
  [[noreturn]] void fault_here(const std::string& fault) const { fail(name_, fault + " at " + line_at(text_, i_)); }
  [[noreturn]] void fault_at(const Fault& f, std::size_t at) const {
    fail(name_, f.what + " at " + line_at(text_, at) + f.why);
  }

  void open_variation() {
    if (!open_.empty() && !in_node_ && !after_variation_) fault_here("a \"(\" before any node of its variation");
    end_node();
    open_.push_back({i_++, last_colour_});
    after_variation_ = false;
  }

  void close_variation() {
    if (open_.empty()) fault_here("a \")\" that closes no variation");
    if (!in_node_ && !after_variation_) fault_here("a variation without a node");
    end_node();
    last_colour_ = open_.back().colour;  // the next variation goes on from the same move
    open_.pop_back();
    ++i_;
    ended_ = open_.empty();
    after_variation_ = true;
  }

  void start_node() {
    if (open_.empty() || after_variation_) fault_here("a node outside the moves of a variation");
    end_node();
    node_at_ = i_++;
    in_node_ = true;
  }

  // A mark of the value grammar at i_, or a character outside a value.
  void take(SgfMark mark) {
    const auto c = static_cast<unsigned char>(text_[i_]);
    if (mark == SgfMark::value_close) return property_value();
    if (mark == SgfMark::other && blank(static_cast<char>(c))) {
      name_ended_ = true;
      return;
    }
    if (naming_) {
      // A name of upper-case letters, then after blanks its "[".
      if (mark == SgfMark::other && std::isupper(c) && !name_ended_) {
        key_ += static_cast<char>(c);
        return;
      }
      if (mark != SgfMark::value_open) fault_here("a property without a value");
      naming_ = false;
      value_at_ = i_;
      return;
    }
    if (ended_) fault_here("text after the game tree");
    if (mark == SgfMark::branch_open) {
      open_variation();
    } else if (mark == SgfMark::branch_close) {
      close_variation();
    } else if (mark == SgfMark::node) {
      start_node();
    } else if (mark == SgfMark::other && std::isupper(c) && in_node_) {
      key_.assign(1, static_cast<char>(c));
      naming_ = true;
      name_ended_ = false;
    } else if (mark == SgfMark::value_open && !key_.empty()) {
      value_at_ = i_;  // a further value of the property
    } else {
      fault_here("unexpected text \"" + quoted_source_text(text_, i_, 12) + "\"");
    }
  }

  // The value opened at value_at_ closes at i_.
  void property_value() {
    value_ = unescaped(text_, value_at_, i_);
    const bool repeated = std::find(keys_.begin(), keys_.end(), key_) != keys_.end();
    if (const Fault f = property_fault(key_, value_, repeated); !f.empty()) fault_at(f, value_at_);
    if (!repeated) keys_.push_back(key_);
    if (key_ == "B" || key_ == "W") move_ = key_ + "[" + value_ + "]";
  }

  // The node read ends: below the game tree's first node, which holds the game's
  // properties, it must be one move, of the colour whose turn it is.
  void end_node() {
    if (!in_node_) return;
    in_node_ = false;
    const bool black = std::find(keys_.begin(), keys_.end(), "B") != keys_.end();
    const bool white = std::find(keys_.begin(), keys_.end(), "W") != keys_.end();
    keys_.clear();
    key_.clear();
    if (!first_read_) {
      first_read_ = true;
      return;
    }
    if (black == white) fault_at({"a node", black ? " holds two moves" : " holds no move"}, node_at_);
    const std::int8_t colour = black ? 1 : -1;
    if (colour == last_colour_ || (last_colour_ == 0 && !black))
      fault_at({move_, " is out of turn: the moves alternate from Black"}, node_at_);
    last_colour_ = colour;
  }

  const std::string& text_;
  const std::string& name_;
  std::size_t i_ = 0;
  std::vector<Open> open_;         // the variations not yet closed
  bool ended_ = false;             // the game tree's last ")" has come
  bool after_variation_ = false;   // a sub-variation has closed: only another one, or ")"
  bool in_node_ = false;
  bool first_read_ = false;        // the game tree's first node has ended
  std::size_t node_at_ = 0;        // where the node being read begins
  std::int8_t last_colour_ = 0;    // of the last move on the way to here (0 before any)
  std::string key_;                // the property whose values follow; empty before a name in the node
  bool naming_ = false;            // key_ is a name read, its "[" not yet
  bool name_ended_ = false;        // a blank has ended the name
  std::size_t value_at_ = 0;       // where the value being read opened
  std::vector<std::string> keys_;  // the properties with a value in the node
  std::string value_;
  std::string move_;               // the node's move as written, "B[pd]"
};

// The properties of one node text (";B[pd]C[...]..."), checked already with the whole text
// (WholeSource): upper-case names, each with one or more bracketed values (a repeated value
// is joined to the first with a line break).
std::map<std::string, std::string> node_properties(const std::string& text, const std::string& name) {
  std::map<std::string, std::string> out;
  const std::size_t node = text.find(';');
  if (node == std::string::npos) fail(name, "a node without ';'");
  std::string key;
  bool naming = false;  // the last character read is a letter of key
  std::size_t open = 0;
  const bool cut = walk_sgf_grammar(text, node + 1, SgfBytewise{}, [&](SgfMark mark, std::size_t i, std::size_t) {
    const auto c = static_cast<unsigned char>(text[i]);
    const bool letter = mark == SgfMark::other && std::isupper(c);
    if (letter && !naming) key.clear();
    naming = letter;
    if (letter) {
      key += static_cast<char>(c);
    } else if (mark == SgfMark::value_open && !key.empty()) {
      open = i;
    } else if (mark == SgfMark::value_close) {
      const std::string value = unescaped(text, open, i);
      auto [it, fresh] = out.emplace(key, value);
      if (!fresh) it->second += "\r\n" + value;
    } else if (mark != SgfMark::other || !std::isspace(c)) {
      fail(name, "unexpected text in node " + quoted_source_text(text, 0, 40));
    }
    return true;
  });
  if (cut) fail(name, "a value without ']' in node " + quoted_source_text(text, 0, 40));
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
      // One move, a point of the board or the pass "tt", in turn (WholeSource).
      const std::string move = black ? props["B"] : props["W"];
      node.colour = black ? 1 : -1;
      if (move != "tt") {
        const PointXY p = source_point(move);
        node.x = p.x;
        node.y = p.y;
      }
      props.erase(black ? "B" : "W");
      node.properties = std::move(props);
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

std::string quoted_source_text(std::string_view text, std::size_t at, std::size_t characters) {
  std::string shown;
  for (std::size_t n = 0; n < characters && at < text.size(); ++n) {
    const auto c = static_cast<unsigned char>(text[at]);
    const std::size_t length = control_byte(c) || c == '\t' || c == '\n' || c == '\r' ? 0 : character_at(text, at);
    if (length == 0) {
      shown += escaped_byte(c);
      ++at;
    } else {
      shown += text.substr(at, length);
      at += length;
    }
  }
  return shown;
}

void check_source_bytes(std::string_view text, const std::string& name) {
  if (const std::string opening = utf16_opening(text); !opening.empty())
    fail(name, "written in UTF-16 (" + opening + " at line 1): save it as UTF-8, the charset of the content sources");
  // The mark some editors put before UTF-8 text is no part of a source's text (a game tree,
  // a table), and a refusal would quote it as an invisible character.
  if (text.starts_with("\xEF\xBB\xBF"))
    fail(name, "a UTF-8 byte-order mark \\xEF\\xBB\\xBF at line 1: save the source as UTF-8 without one");
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 && !control_byte(c)) {
      ++i;
      continue;
    }
    if (c == 0)
      fail(name, "a NUL byte \\x00 at " + line_at(text, i) + ", in " + context_at(text, i) +
                     ": a source is text, which holds no NUL");
    if (c < 0x80)
      fail(name, "a control byte " + escaped_byte(c) + " at " + line_at(text, i) + ", in " + context_at(text, i) +
                     ": a source is text, with no control character but tab and the line breaks");
    if (const std::size_t length = character_at(text, i); length != 0) {
      i += length;
      continue;
    }
    // A lead byte whose character the end of the text cuts short: a file saved or copied
    // only in part.
    const std::size_t announced = utf8_character_length(c);
    std::size_t whole = 1;
    while (i + whole < text.size() && (static_cast<unsigned char>(text[i + whole]) & 0xC0) == 0x80) ++whole;
    if (announced > 1 && i + whole == text.size() && whole < announced)
      fail(name, "the text ends inside a UTF-8 character, " + quoted_source_text(text, i, whole) + " at " +
                     line_at(text, i) + ": the source is cut short");
    fail(name, "the byte " + escaped_byte(c) + " at " + line_at(text, i) + ", in " + context_at(text, i) + ", is " +
                   charset_said(text) + ": save the source as UTF-8");
  }
}

std::vector<std::string_view> source_text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

std::string read_text_source(const std::string& path) {
  std::string text = read_source_file(path);
  check_source_bytes(text, path);
  return text;
}

SourceNode parse_source_tree(const std::string& text, const std::string& name) {
  check_source_bytes(text, name);
  WholeSource(text, name).check();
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
