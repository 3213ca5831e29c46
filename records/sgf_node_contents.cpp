#include "records/sgf_node_contents.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

namespace orv {
namespace {

struct DescriptionItem {
  std::string_view tag;         // the property's name
  std::string_view second_tag;  // items 3 and 4 join two properties
  std::string_view chinese;
  std::string_view english;
};

// Labels exactly as the program shows them, trailing blanks included.
constexpr std::array<DescriptionItem, 11> kItems = {{
    {"EV", "", "赛名：", "EVent name："},
    {"GN", "", "局名：", "Game Name:  "},
    {"PB", "BR", "黑方：", "Black：     "},
    {"PW", "WR", "白方：", "White：     "},
    {"KM", "", "贴目：", "Komi：      "},
    {"RE", "", "胜负：", "REsult：    "},
    {"AN", "", "解说：", "ANnotator ："},
    {"US", "", "录入：", "USer：      "},
    {"SO", "", "来源：", "SOurce,：   "},
    {"N", "", "备注：", "Bakname：   "},
    {"C", "", "注解：", "Comment：   "},
}};

// Thrown by a node or store that overflows; ends the stage.
class StoreOverflow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The value of the item's property with its brackets, or nothing.
void append_property_value(std::string& out, const std::vector<SgfProperty>& properties,
                           std::string_view name) {
  const std::string* value = sgf_property_value(properties, name);
  if (!value) return;
  out += '[';
  out += *value;
  out += ']';
}

// A point from two characters: the letter a is 1, s is 19; anything else (t for the pass
// "tt", upper case, a character outside ASCII, a missing character) gives the pass.
std::pair<std::int16_t, std::int16_t> point_from(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size()) return {0, 0};
  const int x = static_cast<unsigned char>(text[at]) - 96;
  const int y = static_cast<unsigned char>(text[at + 1]) - 96;
  if (x < 1 || x > 19 || y < 1 || y > 19) return {0, 0};
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

using Points = std::vector<std::pair<std::int16_t, std::int16_t>>;

// The points of one setup value: "xy", or the rectangle "xy:zw" of a compressed list.
// Stops adding once more than the limit are listed (the node is then refused whole).
void add_setup_points(Points& points, std::string_view value) {
  if (value.size() == 5 && value[2] == ':') {
    const auto [x1, y1] = point_from(value, 0);
    const auto [x2, y2] = point_from(value, 3);
    if (x1 != 0 && x2 != 0) {
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
          if (points.size() > kMaxSetupPoints) return;
          points.emplace_back(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        }
      return;
    }
  }
  points.push_back(point_from(value, 0));
}

Points setup_points(const std::vector<SgfProperty>& properties, std::string_view name) {
  Points points;
  for (const SgfProperty& p : properties)
    if (p.name == name)
      for (const std::string& value : p.values) add_setup_points(points, value);
  return points;
}

// The move of a node: its first B or W property. An empty value (and "tt") is a pass; a
// value that is no two characters gives no move.
std::optional<std::pair<std::pair<std::int16_t, std::int16_t>, std::int16_t>> node_move(
    const std::vector<SgfProperty>& properties) {
  for (const SgfProperty& p : properties) {
    if (p.name != "B" && p.name != "W") continue;
    const std::int16_t colour = p.name == "B" ? 1 : -1;
    const std::string_view value = p.values.front();  // a property always has a value
    if (value.empty()) return std::make_pair(std::pair<std::int16_t, std::int16_t>{0, 0}, colour);
    if (character_count(value) != 2) return std::nullopt;
    return std::make_pair(point_from(value, 0), colour);
  }
  return std::nullopt;
}

std::string node_description(const std::vector<SgfProperty>& properties,
                             std::int16_t ui_language, const SgfSiteNames& sites);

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
    // Values past a property's first kMaxSetupPoints + 1 change nothing: each value of a
    // setup property gives a point at least, so those refuse the node already, and of any
    // other property only the first value is read.
    const std::vector<SgfProperty> properties = sgf_node_properties(t, kMaxSetupPoints + 1);
    std::string description = node_description(properties, ui_language, sites);
    const Points black = setup_points(properties, "AB");
    const Points white = setup_points(properties, "AW");
    // A node with too many setup stones gives nothing, and does not count as the first.
    if (black.size() > kMaxSetupPoints || white.size() > kMaxSetupPoints) return;
    const bool first = out.root_setup_count == 0;
    if (!black.empty() || !white.empty()) {
      for (std::size_t k = 0; k < std::max(black.size(), white.size()); ++k) {
        if (k < black.size()) append(black[k], 1, {});
        if (k < white.size()) append(white[k], -1, {});
      }
      if (first) {
        out.root_setup_count = static_cast<std::int32_t>(black.size() + white.size());
        out.root_description = std::move(description);
      } else {
        line.back().text = std::move(description);
      }
      return;
    }
    if (first) out.root_setup_count = -1;
    const auto move = node_move(properties);
    if (move) {
      append(move->first, move->second, std::move(description));
    } else if (first) {
      // The game's description or the problem's statement of a first node without a move.
      out.root_description = std::move(description);
    }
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

namespace {

std::string node_description(const std::vector<SgfProperty>& properties,
                             std::int16_t ui_language, const SgfSiteNames& sites) {
  std::string d;
  for (std::size_t k = 0; k < kItems.size(); ++k) {
    const DescriptionItem& item = kItems[k];
    const std::size_t label_at = d.size();
    d += sgf_sm_encn(static_cast<int>(k + 1), ui_language);
    const std::size_t value_at = d.size();
    append_property_value(d, properties, item.tag);
    if (!item.second_tag.empty()) append_property_value(d, properties, item.second_tag);
    if (d.size() == value_at)
      d.resize(label_at);
    else
      d += "\r\n";
  }
  return clear_txt(std::move(d), sites);
}

}  // namespace

std::string get_sgf_nod_sm(std::string_view node_text, std::int16_t ui_language,
                           const SgfSiteNames& sites) {
  return node_description(sgf_node_properties(node_text), ui_language, sites);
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
