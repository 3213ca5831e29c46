#include "records/sgf_node_contents.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace orv {
namespace {

struct DescriptionItem {
  std::string_view tag;
  std::string_view second_tag;  // items 3 and 4 join two properties
  std::string_view chinese;
  std::string_view english;
};

// Labels exactly as the program shows them, trailing blanks included.
constexpr std::array<DescriptionItem, 11> kItems = {{
    {"EV[", "", "赛名：", "EVent name："},
    {"GN[", "", "局名：", "Game Name:  "},
    {"PB[", "BR[", "黑方：", "Black：     "},
    {"PW[", "WR[", "白方：", "White：     "},
    {"KM[", "", "贴目：", "Komi：      "},
    {"RE[", "", "胜负：", "REsult：    "},
    {"AN[", "", "解说：", "ANnotator ："},
    {"US[", "", "录入：", "USer：      "},
    {"SO[", "", "来源：", "SOurce,：   "},
    {"N[", "", "备注：", "Bakname：   "},
    {"C[", "", "注解：", "Comment：   "},
}};

// Thrown by a node or store that overflows; ends the stage.
class StoreOverflow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Appends the value of the first occurrence of tag: from its "[" through the first "]"
// that no backslash escapes, brackets kept, escapes taken out. Appends nothing when the
// tag is absent or its value not closed.
void append_property_value(std::string& out, std::string_view text, std::string_view tag) {
  const std::size_t at = text.find(tag);
  if (at == std::string_view::npos) return;
  const std::size_t start = at + tag.size();
  std::size_t end = start;
  while (end < text.size() && text[end] != ']') end += text[end] == '\\' ? 2 : 1;
  if (end >= text.size()) return;
  out.reserve(out.size() + end - start + 4);
  out += '[';
  // Copies the runs between escapes whole; an escaped character is kept alone.
  std::size_t run = start;
  for (std::size_t i = start; i < end; ++i) {
    if (text[i] != '\\') continue;
    out.append(text.substr(run, i - run));
    run = ++i;
  }
  out.append(text.substr(run, end - run));
  out += ']';
}

bool is_upper_letter(char c) { return c >= 'A' && c <= 'Z'; }

// A point from two characters: the letter a is 1, s is 19; anything else (t for the pass
// "tt", upper case, a character outside ASCII, a missing character) gives the pass.
std::pair<std::int16_t, std::int16_t> point_from(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return {0, 0};
  const int x = static_cast<unsigned char>(text[at]) - 96;
  const int y = static_cast<unsigned char>(text[at + 1]) - 96;
  if (x < 1 || x > 19 || y < 1 || y > 19) return {0, 0};
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

// Where the last character of a text begins.
std::size_t last_character(std::string_view text) {
  std::size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  return i;
}

// The setup points of one colour: every "AB[" (or "AW[") starts a run up to the next
// upper-case letter (the next property), or up to the node's last character; each "[" of
// the joined runs is followed by a point.
std::vector<std::pair<std::int16_t, std::int16_t>> setup_points(std::string_view text,
                                                                std::string_view tag) {
  std::string runs;
  for (std::size_t at = text.find(tag); at != std::string_view::npos;
       at = text.find(tag, at + 1)) {
    const std::size_t start = at + 2;
    std::size_t end = last_character(text);
    for (std::size_t i = at + tag.size(); i < text.size(); ++i)
      if (is_upper_letter(text[i])) {
        end = i;
        break;
      }
    if (end > start) runs += text.substr(start, end - start);
  }
  std::vector<std::pair<std::int16_t, std::int16_t>> points;
  for (std::size_t i = 0; i < runs.size(); ++i)
    if (runs[i] == '[') points.push_back(point_from(runs, i + 1));
  return points;
}

struct NodeReader {
  std::int16_t ui_language;
  const SgfSiteNames& sites;
  std::vector<MoveText>& line;
  ImportMoves& out;

  void append(std::pair<std::int16_t, std::int16_t> p, std::int16_t colour, std::string text) {
    if (line.size() >= kMaxImportLine) throw StoreOverflow("more than 5000 moves in one branch");
    line.push_back({p.first, p.second, colour, std::move(text)});
  }

  // add_to_orv3_tree: the moves of one node.
  void read(std::string_view t) {
    std::string description = get_sgf_nod_sm(t, ui_language, sites);
    const auto black = setup_points(t, "AB[");
    const auto white = setup_points(t, "AW[");
    // A node with too many setup stones gives nothing, and does not count as the first.
    if (black.size() > kMaxSetupPoints || white.size() > kMaxSetupPoints) return;
    if (!black.empty() || !white.empty()) {
      for (std::size_t k = 0; k < std::max(black.size(), white.size()); ++k) {
        if (k < black.size()) append(black[k], 1, {});
        if (k < white.size()) append(white[k], -1, {});
      }
      if (out.root_setup_count == 0) {
        out.root_setup_count = static_cast<std::int32_t>(black.size() + white.size());
        out.root_description = std::move(description);
      } else {
        line.back().text = std::move(description);
      }
      return;
    }
    if (out.root_setup_count == 0) out.root_setup_count = -1;
    // ";B[xy]" or ";W[xy]" only as the node's first property, with two characters.
    if (t.size() < 4 || t[0] != ';' || t[2] != '[' || (t[1] != 'B' && t[1] != 'W')) return;
    const std::size_t close = t.find(']', 3);
    if (close == std::string_view::npos || character_count(t.substr(3, close - 3)) != 2) return;
    append(point_from(t, 3), t[1] == 'B' ? 1 : -1, std::move(description));
  }
};

void remove_through(std::string& text, std::string_view marker, std::string_view name) {
  if (name.empty()) return;
  const std::size_t p = text.find(marker);
  if (p == std::string::npos) return;
  const std::size_t q = text.find(name, p);
  if (q == std::string::npos) return;
  text.erase(p, q + name.size() - p);
}

}  // namespace

std::string_view sgf_sm_encn(int item, std::int16_t ui_language) {
  const DescriptionItem& d = kItems.at(static_cast<std::size_t>(item - 1));
  return ui_language == 1 ? d.english : d.chinese;
}

std::string clear_txt(std::string text, const SgfSiteNames& sites) {
  remove_through(text, "编辑整理：", sites.news_domain);
  remove_through(text, "------", sites.news_name);
  if (!sites.other_name.empty()) {
    const std::size_t p = text.find(sites.other_name);
    if (p != std::string::npos) text.replace(p, sites.other_name.size(), "Orvendel");
  }
  return text;
}

std::string get_sgf_nod_sm(std::string_view node_text, std::int16_t ui_language,
                           const SgfSiteNames& sites) {
  std::string d;
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    const DescriptionItem& item = kItems[k];
    const std::size_t label_at = d.size();
    d += sgf_sm_encn(static_cast<int>(k + 1), ui_language);
    const std::size_t value_at = d.size();
    append_property_value(d, node_text, item.tag);
    if (!item.second_tag.empty()) append_property_value(d, node_text, item.second_tag);
    if (d.size() == value_at)
      d.resize(label_at);
    else
      d += "\r\n";
  }
  return clear_txt(std::move(d), sites);
}

bool SGF_TO_ORV2(SgfTree& tree, std::int16_t ui_language, const SgfSiteNames& sites,
                 ImportMoves& out) {
  out = ImportMoves{};
  std::vector<MoveText> line;
  NodeReader reader{ui_language, sites, line, out};
  try {
    // The branches of the first game tree are numbered 1.. without a gap, before any
    // branch of the next tree: visit while the number stays within 1 + the children seen.
    std::int64_t reachable = 1;
    for (std::int32_t b = 1; b <= tree.branch_count && b <= reachable; ++b) {
      SgfBranch& branch = tree.sgf_branches[static_cast<std::size_t>(b)];
      reachable += branch.child_count();
      line.clear();
      for (const std::int32_t node : branch.nodes)
        reader.read(tree.node_texts[static_cast<std::size_t>(node)]);
      if (line.empty()) {
        branch.move_start = 0;
        branch.move_count = 0;
        continue;
      }
      if (out.import_moves.size() + line.size() > kMaxImportMoves)
        throw StoreOverflow("more than 50000 moves");
      branch.move_start = static_cast<std::int32_t>(out.import_moves.size() + 1);
      branch.move_count = static_cast<std::int32_t>(line.size());
      for (MoveText& m : line) out.import_moves.push_back(std::move(m));
    }
  } catch (const StoreOverflow&) {
    return false;
  }
  return true;
}

}  // namespace orv
