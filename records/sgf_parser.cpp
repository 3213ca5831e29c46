#include "records/sgf_parser.h"

namespace orv {

std::size_t character_count(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

std::string sgf_ycl(std::string_view text) {
  if (text.empty() || character_count(text) > kMaxSgfCharacters) return {};
  // Brackets are never changed, so the nearest bracket after each ")" is found in one
  // pass from the right and the nearest before each "(" in one from the left: the
  // pre-pass stays linear however many parentheses the text holds.
  std::string out(text);
  char after = '\0';
  for (std::size_t i = out.size(); i-- > 0;) {
    const char c = out[i];
    if (c == ')' && after == ']') out[i] = '}';
    if (c == '[' || c == ']') after = c;
  }
  char before = '\0';
  for (char& c : out) {
    if (c == '(' && before == '[') c = '{';
    if (c == '[' || c == ']') before = c;
  }
  return out;
}

namespace {

struct BranchSpan {
  std::size_t open = 0;
  std::size_t close = std::string::npos;  // npos: never closed
};

// The branch scan; false on a table overflow or a ")" that closes nothing.
bool scan_branches(std::string_view text, SgfTree& tree, std::vector<BranchSpan>& spans) {
  std::int32_t current = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') {
      if (tree.branch_count >= kMaxSgfBranches) return false;
      SgfBranch& parent = tree.sgf_branches[static_cast<std::size_t>(current)];
      if (parent.children.size() >= kMaxBranchChildren) return false;
      const std::int32_t b = ++tree.branch_count;
      parent.children.push_back(b);
      SgfBranch branch;
      branch.parent = current;
      tree.sgf_branches.push_back(std::move(branch));
      spans.push_back({i});
      current = b;
    } else if (text[i] == ')') {
      if (current < 1) return false;
      spans[static_cast<std::size_t>(current)].close = i;
      current = tree.sgf_branches[static_cast<std::size_t>(current)].parent;
    }
  }
  return true;
}

// Every "(" of the pre-passed text opens a branch, so the first "(" after a branch's own
// is the "(" of its first child.
void take_own_texts(std::string_view text, SgfTree& tree, const std::vector<BranchSpan>& spans) {
  for (std::int32_t b = 1; b <= tree.branch_count; ++b) {
    SgfBranch& branch = tree.sgf_branches[static_cast<std::size_t>(b)];
    const BranchSpan& span = spans[static_cast<std::size_t>(b)];
    if (span.close == std::string::npos) continue;
    const std::size_t end = branch.children.empty()
                                ? span.close
                                : spans[static_cast<std::size_t>(branch.children.front())].open;
    if (end > span.open + 1) branch.text = text.substr(span.open + 1, end - span.open - 1);
  }
}

// Every ";" starts a node that runs to the next ";"; an empty node (";;") is skipped.
bool cut_nodes(SgfTree& tree) {
  tree.node_texts.assign(1, {});
  for (std::int32_t b = 1; b <= tree.branch_count; ++b) {
    SgfBranch& branch = tree.sgf_branches[static_cast<std::size_t>(b)];
    const std::string& t = branch.text;
    for (std::size_t v = t.find(';'); v != std::string::npos;) {
      const std::size_t e = t.find(';', v + 1);
      const std::size_t end = e == std::string::npos ? t.size() : e;
      if (end - v > 1) {
        if (tree.node_texts.size() > static_cast<std::size_t>(kMaxSgfNodes)) return false;
        if (branch.nodes.size() >= kMaxBranchNodes) return false;
        branch.nodes.push_back(static_cast<std::int32_t>(tree.node_texts.size()));
        tree.node_texts.emplace_back(t.substr(v, end - v));
      }
      v = e;
    }
  }
  return true;
}

}  // namespace

std::optional<SgfTree> sgf_open_tree(std::string_view raw) {
  std::string text = sgf_ycl(raw);
  if (text.empty()) return std::nullopt;

  SgfTree tree;
  tree.sgf_branches.resize(1);
  std::vector<BranchSpan> spans(1);
  if (!scan_branches(text, tree, spans)) return std::nullopt;
  if (tree.branch_count == 0) {
    // No "(" at all: the whole text is one branch, every character kept.
    tree.branch_count = 1;
    tree.sgf_branches.emplace_back();
    tree.sgf_branches[1].text = std::move(text);
  } else {
    take_own_texts(text, tree, spans);
  }
  if (!cut_nodes(tree)) return std::nullopt;
  return tree;
}

}  // namespace orv
