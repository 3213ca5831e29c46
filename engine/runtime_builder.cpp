#include "engine/runtime_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/search_positions.h"
#include "common/handler_guard.h"
#include "common/random_source.h"
#include "common/services.h"
#include "engine/design_tree.h"
#include "engine/runtime_codec.h"
#include "engine/runtime_file.h"
#include "engine/runtime_library.h"

namespace orv {
namespace {

constexpr std::int16_t kScratch = -2;  // the builders' search position
constexpr std::int16_t kMaxMove = 19;

// What differs between the two builders.
struct BuildParameters {
  const RuntimeFormat& format;
  RuntimeLibraryRef (*library)();
  const char* progress;  // the progress line's text, followed by an id or a percentage
  bool sets_big;         // the corner library marks records that need the large window
  // Capacities of a build, each reported when exceeded: entries of the replay queue (one
  // per child list entry, plus the root), keys per colour to move, records per key and
  // colour to move, and key-member positions.
  std::int32_t queue_entries;
  std::int32_t keys_per_colour;
  std::int32_t members_per_key;
  std::int32_t member_positions;
};

const BuildParameters kJosekiBuilder{kJosekiRuntime,
                                 joseki_runtime_ref,
                                 "正在加载角定式运行库  ",
                                 true,
                                 kJosekiDesignMaxId + 1,
                                 3500,
                                 kJosekiRuntime.members_per_key,
                                 kJosekiRuntime.last_position()};

const BuildParameters kHalfGameBuilder{kHalfGameRuntime,
                                   half_game_runtime_ref,
                                   "正在加载半局定式运行库  ",
                                   false,
                                   32000,
                                   kHalfGameRuntime.keys_per_colour,
                                   kHalfGameRuntime.members_per_key,
                                   32000};

using DesignNodes = std::span<const DesignNode>;

// A reason to refuse the build: a broken design tree or an exceeded capacity.
class BuildError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void progress_line(const std::string& text) {
  trace_set(text);
  pump_events();
}

std::string node_name(std::int32_t id) { return "design node " + std::to_string(id); }

std::string move_text(std::int16_t x, std::int16_t y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Everything the replay relies on: a root, moves on the board, and child lists that name
// used nodes whose parent is the listing node. A tree the designers keep is like that;
// anything else would compile into records whose children are missing or misplaced.
// Returns the number of used nodes.
std::size_t check_design_tree(DesignNodes tree, const BuildParameters& build) {
  if (tree[0].FF != kRootParent)
    throw BuildError("the tree has no root (node 0 has parent " + std::to_string(tree[0].FF) +
                     ")");
  const auto last = static_cast<std::int32_t>(tree.size()) - 1;
  progress_line(build.progress);
  std::size_t used = 0;
  for (std::int32_t id = 0; id <= last; ++id) {
    if (id % 100 == 1) progress_line(build.progress + std::to_string(id));
    const DesignNode& node = tree[static_cast<std::size_t>(id)];
    if (node.FF == kFreeNode) continue;
    ++used;
    if (node.ZX < 0 || node.ZX > kMaxMove || node.ZY < 0 || node.ZY > kMaxMove)
      throw BuildError(node_name(id) + ": move " + move_text(node.ZX, node.ZY) +
                       " outside the board");
    if (node.child_count < 0 || node.child_count > kMaxDesignChildren)
      throw BuildError(node_name(id) + ": " + std::to_string(node.child_count) + " children");
    for (long k = 1; k <= node.child_count; ++k) {
      const std::int32_t child = node.children[k];
      if (child < 0 || child > last)
        throw BuildError(node_name(id) + ": child id " + std::to_string(child) +
                         " outside 0.." + std::to_string(last));
      const std::int32_t parent = tree[static_cast<std::size_t>(child)].FF;
      if (parent != id)
        throw BuildError(node_name(id) + ": child " + std::to_string(child) +
                         (parent == kFreeNode ? " is a free node"
                                              : " has parent " + std::to_string(parent)));
    }
  }
  return used;
}

bool holds_no_stone(const BoardGrid& cells, int x0, int x1, int y0, int y1) {
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y)
      if (cells[x][y].colour != kEmpty) return false;  // a border point counts as a stone
  return true;
}

// The edge-shift flags of a move, tested on the position before it: XCD for a move on
// the lines 2..4 from the edge y = 1 with x >= 7 and nothing on x-1..x+1 of the six lines
// nearest that edge; YCD the same along the edge x = 1.
void set_shift_flags(RuntimeNode& record, const BoardGrid& before, std::int16_t x,
                     std::int16_t y) {
  record.XCD = 0;
  record.YCD = 0;
  if (x >= 7 && y >= 2 && y <= 4 && holds_no_stone(before, x - 1, x + 1, 1, 6))
    record.XCD = 1;
  else if (y >= 7 && x >= 2 && x <= 4 && holds_no_stone(before, 1, 6, y - 1, y + 1))
    record.YCD = 1;
}

// A stone beyond the 11 x 11 corner, outside the far square 12..15 x 12..15.
std::int16_t big_flag(const BoardGrid& cells) {
  for (int x = 12; x <= 15; ++x)
    for (int y = 1; y <= 11; ++y)
      if (cells[x][y].colour == kBlack || cells[x][y].colour == kWhite) return 1;
  for (int y = 12; y <= 15; ++y)
    for (int x = 1; x <= 11; ++x)
      if (cells[x][y].colour == kBlack || cells[x][y].colour == kWhite) return 1;
  return 0;
}

void copy_attributes(DesignNodes tree, const DesignNode& node, RuntimeNode& record) {
  record.FF = node.FF;
  record.QQ = node.QQ;
  record.TS = node.TS;
  record.PS = node.PS;
  record.JJD = node.JJD;
  record.ZS = node.child_count;
  for (long k = 1; k <= node.child_count; ++k) {
    const DesignNode& child = tree[static_cast<std::size_t>(node.children[k])];
    record.ZZCC[k] = node.children[k];
    record.ZZ[k] = PointXY{child.ZX, child.ZY};
  }
}

// The position -2 after the node's move, played from its parent's board.
void play_node_move(std::int32_t id, const DesignNode& node, const BuildParameters& build,
                    RuntimeNode& record) {
  BoardState& st = board_state();
  const BoardGrid& cells = st.node_cells[kScratch];
  set_shift_flags(record, cells, node.ZX, node.ZY);
  const bool pass = node.ZX < 1 || node.ZY < 1;
  if (!pass && cells[node.ZX][node.ZY].colour != kEmpty)
    throw BuildError(node_name(id) + ": move " + move_text(node.ZX, node.ZY) + " on a stone");
  const std::int16_t colour = st.node_move_count[kScratch] % 2 == 0 ? kBlack : kWhite;
  play_stone_on_node(kScratch, node.ZX, node.ZY, colour);

  if (build.sets_big) record.BIG = big_flag(cells);
  record.NEXTHB = st.node_move_count[kScratch] % 2 == 0 ? kBlack : kWhite;
  record.QX = node.ZX;
  record.QY = node.ZY;
  for (int x = 1; x <= build.format.area_width; ++x)
    for (int y = 1; y <= build.format.area_height; ++y) record.QPXY[x][y] = cells[x][y].colour;
}

// Phase 1: one record per node reached from the root, in breadth-first order. A board is
// kept only for the nodes whose children are still queued, and dropped when its last
// child has been played.
RuntimeTables replay_design_tree(DesignNodes tree, const BuildParameters& build) {
  const std::size_t used = check_design_tree(tree, build);
  RuntimeTables tables(build.format);
  tables.nodes.reserve(used, used);
  struct KeptBoard {
    SearchNodeSnapshot board;
    std::int16_t children_left;
  };
  std::unordered_map<std::int32_t, KeptBoard> kept;
  std::vector<bool> replayed(tree.size(), false);
  std::vector<std::int32_t> queue{0};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::int32_t id = queue[head];
    const DesignNode& node = tree[static_cast<std::size_t>(id)];
    if (replayed[static_cast<std::size_t>(id)])
      throw BuildError(node_name(id) + " is listed twice among its parent's children");
    replayed[static_cast<std::size_t>(id)] = true;

    RuntimeNode record;
    copy_attributes(tree, node, record);
    for (long k = 1; k <= node.child_count; ++k) {
      if (queue.size() == static_cast<std::size_t>(build.queue_entries))
        throw BuildError("more than " + std::to_string(build.queue_entries) +
                         " entries in the replay queue");
      queue.push_back(node.children[k]);
    }

    if (node.FF == kRootParent) {
      clear_search_node(kScratch);
      record.NEXTHB = kBlack;
    } else {
      const auto parent = kept.find(node.FF);
      if (parent == kept.end()) throw std::logic_error(node_name(id) + ": parent's board not kept");
      restore_search_node(parent->second.board, kScratch);
      if (--parent->second.children_left == 0) kept.erase(parent);
      play_node_move(id, node, build, record);
    }
    tables.nodes.put(id, record);
    if (node.child_count > 0)
      kept.emplace(id, KeptBoard{save_search_node(kScratch), node.child_count});
    tables.top_id = std::max(tables.top_id, id);
    if (id % 100 == 1) progress_line(build.progress + std::to_string(id));
  }

  // Used nodes that no chain of child lists joins to the root have no position: they are
  // left out of the library (which keeps every child and key member a record).
  const std::size_t unreached = used - tables.nodes.size();
  if (unreached > 0)
    trace_append("未连到根节点的设计节点未编入：" + std::to_string(unreached) +
                 " (design nodes not reached from the root, left out)");
  return tables;
}

// Phase 2 in memory: the records grouped by key and colour to move (keys numbered by
// their first record, members in increasing id), then the key index over the member list:
// the black-to-move keys' runs first, then the white-to-move keys'.
void index_keys(RuntimeTables& tables, const BuildParameters& build) {
  static const char* const kColourName[2] = {"black", "white"};
  struct KeyGroup {
    std::string key;
    std::vector<std::int32_t> members;
  };
  std::array<std::vector<KeyGroup>, 2> groups;
  std::array<std::unordered_map<std::string, std::size_t>, 2> group_of;
  std::size_t colour_index = 0;
  for (std::int32_t id = 0; id <= tables.top_id; ++id) {
    if (id % 100 == 1) {
      const double share = (id + 1.0) / tables.top_id * 100.0;
      progress_line(build.progress + std::to_string(round_half_even(share)) + "%");
    }
    const RuntimeRecord* record = tables.nodes.find(id);
    if (!record) continue;
    if (record->NEXTHB == kBlack) colour_index = 0;
    if (record->NEXTHB == kWhite) colour_index = 1;
    std::vector<KeyGroup>& colour_groups = groups[colour_index];
    const auto [found, added] =
        group_of[colour_index].try_emplace(position_key(record->QPXY, build.format),
                                           colour_groups.size());
    if (added) {
      if (colour_groups.size() == static_cast<std::size_t>(build.keys_per_colour))
        throw BuildError("more than " + std::to_string(build.keys_per_colour) + " keys with " +
                         kColourName[colour_index] + " to move");
      colour_groups.push_back(KeyGroup{found->first, {}});
    }
    KeyGroup& group = colour_groups[found->second];
    if (group.members.size() == static_cast<std::size_t>(build.members_per_key))
      throw BuildError("more than " + std::to_string(build.members_per_key) +
                       " records with the key " + group.key + " and " +
                       kColourName[colour_index] + " to move");
    group.members.push_back(id);
  }

  std::int32_t position = 1;
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::size_t v = 0; v < groups[c].size(); ++v) {
      const KeyGroup& group = groups[c][v];
      const auto size = static_cast<std::int32_t>(group.members.size());
      if (position - 1 + size > build.member_positions)
        throw BuildError("more than " + std::to_string(build.member_positions) +
                         " key-member positions");
      tables.key_index(static_cast<long>(c), static_cast<long>(v) + 1) =
          KeyIndexEntry{group.key, static_cast<std::int16_t>(size), position};
      for (const std::int32_t id : group.members) tables.key_members[position++] = id;
    }
    tables.key_counts[static_cast<long>(c)] = static_cast<std::int32_t>(groups[c].size());
  }
}

// Runs one step of a build; a failure is shown and ends the build. A file that cannot be
// put in place (template copy, rename) is a database error; anything else is the
// library's failure.
bool attempt(const BuildParameters& build, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::filesystem::filesystem_error& e) {
    show_message(std::string("数据库错误！\n") + e.what());
  } catch (const std::exception& e) {
    show_message(std::string(build.format.failure) + "\n" + e.what());
  }
  return false;
}

DesignNodes joseki_nodes() {
  const auto& nodes = joseki_design_tree().joseki_design_nodes;
  return {nodes.begin(), nodes.end()};
}

DesignNodes half_game_nodes() {
  const auto& nodes = half_game_design_tree().half_game_design_nodes;
  return {nodes.begin(), nodes.end()};
}

// Without a design tree the library is switched off until it is loaded again.
bool design_tree_ready(std::int16_t design_loaded, const BuildParameters& build) {
  if (design_loaded != 0) return true;
  build.library().loaded = 0;
  show_message(build.format.failure);
  return false;
}

}  // namespace

void Joseki_load_SJK_TO_YXK() {
  const BuildParameters& build = kJosekiBuilder;
  const LongAction busy(build.format.busy);
  if (!design_tree_ready(joseki_design_tree().joseki_design_loaded, build)) return;

  std::optional<RuntimeTables> tables;
  if (!attempt(build, [&] { tables.emplace(replay_design_tree(joseki_nodes(), build)); })) return;
  const std::string count = std::to_string(tables->top_id);
  show_message("角定式运行库转换阶段1完毕！" + count + "个定式装入！");

  if (!attempt(build, [&] {
        index_keys(*tables, build);
        write_runtime_file(build.format, *tables);
      }))
    return;
  build.library().install(std::move(*tables));
  show_message("角定式运行库转换完毕！" + count + "个定式装入！");
}

void banJU_load_SJK_TO_YXK() {
  const BuildParameters& build = kHalfGameBuilder;
  const LongAction busy(build.format.busy);
  if (!design_tree_ready(half_game_design_tree().half_game_design_loaded, build)) return;

  std::optional<RuntimeTables> tables;
  if (!attempt(build, [&] {
        tables.emplace(replay_design_tree(half_game_nodes(), build));
        index_keys(*tables, build);
        write_runtime_file(build.format, *tables);
      }))
    return;
  const std::string count = std::to_string(tables->top_id);
  build.library().install(std::move(*tables));
  show_message("半局运行库转换完毕！" + count + "个半局装入！");
}

}  // namespace orv
