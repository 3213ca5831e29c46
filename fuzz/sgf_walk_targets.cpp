// The one walker of the SGF value grammar (records/sgf_grammar.h) against plain readers of
// its own: the bytewise walk, which jumps through values, and the walk character by
// character, which steps through them, tell the same marks; a node's properties and the
// start of the game tree are what a plain byte loop reads.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "records/sgf_grammar.h"
#include "records/sgf_parser.h"

namespace orv::fuzz {
namespace {

// The marks a walk tells, each with its place and length, and how it ended.
template <typename Length>
std::vector<std::size_t> told(std::string_view text, Length length_at, bool in_value) {
  std::vector<std::size_t> marks;
  const bool open = walk_sgf_grammar(
      text, 0, length_at,
      [&](SgfMark mark, std::size_t i, std::size_t length) {
        marks.insert(marks.end(), {static_cast<std::size_t>(mark), i, length});
        return true;
      },
      in_value);
  marks.push_back(open ? 1 : 0);
  return marks;
}

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The end of the value whose text starts at `from`: its "]", or the text's size.
std::size_t plain_close(std::string_view t, std::size_t from) {
  std::size_t end = from;
  while (end < t.size() && t[end] != ']') end += t[end] == '\\' ? 2 : 1;
  return end < t.size() ? end : t.size();
}

// A value's text without its escapes: "\x" is x, a backslash before a line break (LF, CR,
// CR LF, LF CR) removes both.
std::string plain_unescaped(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      out += raw[i];
      continue;
    }
    if (++i == raw.size()) break;
    if (raw[i] == '\n' || raw[i] == '\r') {
      if (i + 1 < raw.size() && (raw[i + 1] == '\n' || raw[i + 1] == '\r') && raw[i + 1] != raw[i]) ++i;
    } else {
      out += raw[i];
    }
  }
  return out;
}

std::vector<SgfProperty> plain_properties(std::string_view t) {
  std::vector<SgfProperty> properties;
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == '[') {
      const std::size_t close = plain_close(t, i + 1);
      if (close == t.size()) break;
      if (!properties.empty()) properties.back().values.push_back(plain_unescaped(t.substr(i + 1, close - i - 1)));
      i = close + 1;
    } else if (letter(t[i])) {
      SgfProperty& p = properties.emplace_back();
      for (; i < t.size() && letter(t[i]); ++i)
        if (t[i] <= 'Z') p.name += t[i];
    } else {
      ++i;
    }
  }
  std::erase_if(properties, [](const SgfProperty& p) { return p.values.empty(); });
  return properties;
}

// The first ";", "(" or ")" outside a value from `from` on (outside a value there), or the
// text's size.
std::size_t plain_structure(std::string_view t, std::size_t from) {
  for (std::size_t i = from; i < t.size(); ++i) {
    if (t[i] == '[') i = plain_close(t, i + 1);
    else if (t[i] == ';' || t[i] == '(' || t[i] == ')') return i;
  }
  return t.size();
}

bool plain_rootless(std::string_view t, std::size_t open) {
  std::size_t k = open + 1;
  while (k < t.size() && blank(t[k])) ++k;
  const std::size_t name = k;
  while (k < t.size() && t[k] >= 'A' && t[k] <= 'Z') ++k;
  while (k < t.size() && blank(t[k])) ++k;
  if (k == name || k >= t.size() || t[k] != '[') return false;
  const std::size_t semicolon = plain_structure(t, k);
  if (semicolon == t.size() || t[semicolon] != ';') return false;
  static const std::vector<std::string> kRoot = {"GM", "FF", "SZ", "CA", "AP", "ST", "PB", "PW", "BR", "WR", "BT",
                                                 "WT", "RE", "KM", "HA", "DT", "EV", "RO", "PC", "GN", "GC", "ON",
                                                 "OT", "RU", "TM", "SO", "US", "AN", "CP", "AB", "AW", "AE"};
  bool root = false;
  for (const SgfProperty& p : plain_properties(t.substr(open + 1, semicolon - open - 1))) {
    if (p.name == "B" || p.name == "W") return false;
    root = root || std::find(kRoot.begin(), kRoot.end(), p.name) != kRoot.end();
  }
  return root;
}

// The first "(" followed after blanks by ";", or an earlier one that starts a tree without
// its root's ";"; 0 when there is none.
std::size_t plain_tree_start(std::string_view t) {
  std::size_t with_root = t.size();
  for (std::size_t open = t.find('('); open != std::string_view::npos && with_root == t.size();
       open = t.find('(', open + 1)) {
    std::size_t k = open + 1;
    while (k < t.size() && blank(t[k])) ++k;
    if (k < t.size() && t[k] == ';') with_root = open;
  }
  for (std::size_t open = t.find('('); open < with_root && open != std::string_view::npos; open = t.find('(', open + 1))
    if (plain_rootless(t, open)) return open;
  return with_root == t.size() ? 0 : with_root;
}

}  // namespace

void fuzz_sgf_value_walk(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto one_byte = [](std::size_t, bool) { return std::size_t{1}; };
  for (const bool in_value : {false, true})
    check(told(text, SgfBytewise{}, in_value) == told(text, one_byte, in_value),
          "the bytewise walk and the walk by characters part");
  const std::vector<SgfProperty> properties = sgf_node_properties(text);
  const std::vector<SgfProperty> plain = plain_properties(text);
  bool same = properties.size() == plain.size();
  for (std::size_t k = 0; same && k < plain.size(); ++k)
    same = properties[k].name == plain[k].name && properties[k].values == plain[k].values;
  check(same, "the node's properties are not those a plain reader reads");
  // The plain search walks again from every "(": a short text only.
  if (size <= 8192) check(sgf_game_tree_start(text) == plain_tree_start(text), "the game tree starts elsewhere");
}

}  // namespace orv::fuzz
