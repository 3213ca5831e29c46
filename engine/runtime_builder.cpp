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
#include <utility>
#include <vector>

#include "board/board_state.h"
#include "common/handler_guard.h"
#include "common/random_source.h"
#include "common/services.h"
#include "engine/design_tree.h"
#include "engine/runtime_file.h"
#include "engine/replay_board.h"
#include "engine/runtime_library.h"

namespace orv {
namespace {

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

// Design nodes are large and a tree's child lists jump across its 90 MB: the walks below
// ask for the nodes they will read a few steps ahead, so that the reads overlap.
void prefetch_node(DesignNodes tree, std::int32_t id) {
  const DesignNode& node = tree[static_cast<std::size_t>(id)];
  __builtin_prefetch(&node.FF);
  __builtin_prefetch(&node.ZX);
}

void prefetch_children(DesignNodes tree, std::int32_t id) {
  const DesignNode& node = tree[static_cast<std::size_t>(id)];
  if (node.child_count < 0 || node.child_count > kMaxDesignChildren) return;
  for (long k = 1; k <= node.child_count; ++k) {
    const std::int32_t child = node.children[k];
    if (child >= 0 && static_cast<std::size_t>(child) < tree.size()) prefetch_node(tree, child);
  }
}

constexpr std::int32_t kReadAhead = 8;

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
    if (id + kReadAhead <= last) prefetch_children(tree, id + kReadAhead);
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

// The edge-shift flags of a move, tested on the position before it: XCD for a move on
// the lines 2..4 from the edge y = 1 with x >= 7 and nothing on x-1..x+1 of the six lines
// nearest that edge; YCD the same along the edge x = 1.
void set_shift_flags(RuntimeRecord& record, const PositionMasks& before, std::int16_t x,
                     std::int16_t y) {
  record.XCD = 0;
  record.YCD = 0;
  if (x >= 7 && y >= 2 && y <= 4 && masks_hold_no_stone(before, x - 1, x + 1, 1, 6))
    record.XCD = 1;
  else if (y >= 7 && x >= 2 && x <= 4 && masks_hold_no_stone(before, 1, 6, y - 1, y + 1))
    record.YCD = 1;
}

// A stone beyond the 11 x 11 corner, outside the far square 12..15 x 12..15.
std::int16_t big_flag(const PositionMasks& board) {
  return masks_hold_no_stone(board, 12, 15, 1, 11) && masks_hold_no_stone(board, 1, 11, 12, 15)
             ? 0
             : 1;
}

// The record of a node without its position: the design node's fields and its children.
RuntimeRecord node_record(DesignNodes tree, const DesignNode& node,
                          std::array<RuntimeChild, kMaxRuntimeChildren>& children) {
  RuntimeRecord record;
  record.FF = node.FF;
  record.QQ = node.QQ;
  record.TS = node.TS;
  record.PS = node.PS;
  record.JJD = node.JJD;
  record.ZS = node.child_count;
  for (long k = 1; k <= node.child_count; ++k) {
    const DesignNode& child = tree[static_cast<std::size_t>(node.children[k])];
    children[static_cast<std::size_t>(k - 1)] =
        RuntimeChild{PointXY{child.ZX, child.ZY}, node.children[k]};
  }
  return record;
}

// The node's move played on its parent's board (black when the parent's move count is
// even), and the record's fields that follow from it.
void play_node_move(std::int32_t id, const DesignNode& node, const BuildParameters& build,
                    bool black_to_play, PositionMasks& board, RuntimeRecord& record) {
  set_shift_flags(record, board, node.ZX, node.ZY);
  const bool pass = node.ZX < 1 || node.ZY < 1;
  if (!pass) {
    if (board.at(node.ZX, node.ZY) != kEmpty)
      throw BuildError(node_name(id) + ": move " + move_text(node.ZX, node.ZY) + " on a stone");
    play_on_masks(board, node.ZX, node.ZY, black_to_play ? kBlack : kWhite);
  }
  if (build.sets_big) record.BIG = big_flag(board);
  record.NEXTHB = black_to_play ? kWhite : kBlack;
  record.QX = node.ZX;
  record.QY = node.ZY;
  record.QPXY = masks_within(board, build.format.area_width, build.format.area_height);
}

// The boards of the nodes whose children are still queued, each dropped when its last
// child has been played; a dropped board's place is used again.
class KeptBoards {
 public:
  explicit KeptBoards(std::size_t ids) : place_of_(ids, -1) {}

  void keep(std::int32_t id, const PositionMasks& board, bool black_to_play,
            std::int16_t children) {
    std::int32_t place;
    if (free_.empty()) {
      place = static_cast<std::int32_t>(boards_.size());
      boards_.emplace_back();
    } else {
      place = free_.back();
      free_.pop_back();
    }
    boards_[static_cast<std::size_t>(place)] = Kept{board, children, black_to_play};
    place_of_[static_cast<std::size_t>(id)] = place;
  }

  // The board of id for one child (the parent's turn to play with it); the last child
  // takes it away.
  std::pair<PositionMasks, bool> take(std::int32_t id) {
    const std::int32_t place = place_of_[static_cast<std::size_t>(id)];
    if (place < 0) throw std::logic_error(node_name(id) + ": board not kept");
    Kept& kept = boards_[static_cast<std::size_t>(place)];
    if (--kept.children_left == 0) {
      place_of_[static_cast<std::size_t>(id)] = -1;
      free_.push_back(place);
    }
    return {kept.board, kept.black_to_play};
  }

 private:
  struct Kept {
    PositionMasks board;
    std::int16_t children_left = 0;
    bool black_to_play = true;
  };
  std::vector<Kept> boards_;
  std::vector<std::int32_t> free_;
  std::vector<std::int32_t> place_of_;  // by id, -1 when none is kept
};

// Phase 1: one record per node reached from the root, in breadth-first order, each made
// from its parent's board and its own move.
RuntimeTables replay_design_tree(DesignNodes tree, const BuildParameters& build) {
  const std::size_t used = check_design_tree(tree, build);
  RuntimeTables tables(build.format);
  tables.nodes.reserve(used, used);
  KeptBoards kept(tree.size());
  std::array<RuntimeChild, kMaxRuntimeChildren> children{};
  std::vector<bool> replayed(tree.size(), false);
  std::vector<std::int32_t> queue{0};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    // The node two strides ahead, and the children of the node one stride ahead (whose
    // own node was asked for a stride ago).
    if (head + 2 * kReadAhead < queue.size()) prefetch_node(tree, queue[head + 2 * kReadAhead]);
    if (head + kReadAhead < queue.size()) prefetch_children(tree, queue[head + kReadAhead]);
    const std::int32_t id = queue[head];
    const DesignNode& node = tree[static_cast<std::size_t>(id)];
    if (replayed[static_cast<std::size_t>(id)])
      throw BuildError(node_name(id) + " is listed twice among its parent's children");
    replayed[static_cast<std::size_t>(id)] = true;

    RuntimeRecord record = node_record(tree, node, children);
    for (long k = 1; k <= node.child_count; ++k) {
      if (queue.size() == static_cast<std::size_t>(build.queue_entries))
        throw BuildError("more than " + std::to_string(build.queue_entries) +
                         " entries in the replay queue");
      queue.push_back(node.children[k]);
    }

    PositionMasks board;
    bool black_to_play = true;  // after the node's move
    if (node.FF == kRootParent) {
      record.NEXTHB = kBlack;
    } else {
      auto [parent_board, parent_black] = kept.take(node.FF);
      board = parent_board;
      play_node_move(id, node, build, parent_black, board, record);
      black_to_play = !parent_black;
    }
    tables.nodes.put_record(id, record, children.data());
    if (node.child_count > 0) kept.keep(id, board, black_to_play, node.child_count);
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

// The key of a position as a number: digit k (base 3) is key point k, 0 empty, 1 black,
// 2 white. Its text is the digits in point order.
std::int32_t key_code(const PositionMasks& position, const RuntimeFormat& format) {
  std::int32_t code = 0;
  for (int k = format.key_length - 1; k >= 0; --k) {
    const PointXY p = format.key_points[static_cast<std::size_t>(k)];
    const int c = position.at(p.x, p.y);
    code = code * 3 + (c == kBlack ? 1 : c == kWhite ? 2 : 0);
  }
  return code;
}

std::string key_text(std::int32_t code, const RuntimeFormat& format) {
  std::string key(static_cast<std::size_t>(format.key_length), '0');
  for (char& c : key) {
    c = static_cast<char>('0' + code % 3);
    code /= 3;
  }
  return key;
}

// Phase 2 in memory: the records grouped by key and colour to move (keys numbered by
// their first record, members in increasing id), then the key index over the member list:
// the black-to-move keys' runs first, then the white-to-move keys'.
void index_keys(RuntimeTables& tables, const BuildParameters& build) {
  static const char* const kColourName[2] = {"black", "white"};
  std::int32_t codes = 1;
  for (int k = 0; k < build.format.key_length; ++k) codes *= 3;
  // Per colour: the key number (0-based) of each key code, -1 before its first record,
  // and the code and member count of each key number.
  std::array<std::vector<std::int32_t>, 2> number_of;
  std::array<std::vector<std::int32_t>, 2> code_of;
  std::array<std::vector<std::int32_t>, 2> size_of;
  for (auto& numbers : number_of) numbers.assign(static_cast<std::size_t>(codes), -1);
  // Each record's colour index and key number, in increasing id.
  struct Member {
    std::int32_t id;
    std::int32_t colour_index;
    std::int32_t number;
  };
  std::vector<Member> members;
  members.reserve(tables.nodes.size());
  std::int32_t colour_index = 0;
  for (std::int32_t id = 0; id <= tables.top_id; ++id) {
    if (id % 100 == 1) {
      const double share = (id + 1.0) / tables.top_id * 100.0;
      progress_line(build.progress + std::to_string(round_half_even(share)) + "%");
    }
    const RuntimeRecord* record = tables.nodes.find(id);
    if (!record) continue;
    if (record->NEXTHB == kBlack) colour_index = 0;
    if (record->NEXTHB == kWhite) colour_index = 1;
    const auto c = static_cast<std::size_t>(colour_index);
    const std::int32_t code = key_code(record->QPXY, build.format);
    std::int32_t& number = number_of[c][static_cast<std::size_t>(code)];
    if (number < 0) {
      if (code_of[c].size() == static_cast<std::size_t>(build.keys_per_colour))
        throw BuildError("more than " + std::to_string(build.keys_per_colour) + " keys with " +
                         kColourName[c] + " to move");
      number = static_cast<std::int32_t>(code_of[c].size());
      code_of[c].push_back(code);
      size_of[c].push_back(0);
    }
    std::int32_t& size = size_of[c][static_cast<std::size_t>(number)];
    if (size == build.members_per_key)
      throw BuildError("more than " + std::to_string(build.members_per_key) +
                       " records with the key " + key_text(code, build.format) + " and " +
                       kColourName[c] + " to move");
    ++size;
    members.push_back(Member{id, colour_index, number});
  }

  // The runs laid out: each key's next free position, then every member put in its run.
  std::array<std::vector<std::int32_t>, 2> next_position;
  std::int32_t position = 1;
  for (std::size_t c = 0; c < 2; ++c) {
    next_position[c].resize(code_of[c].size());
    for (std::size_t v = 0; v < code_of[c].size(); ++v) {
      const std::int32_t size = size_of[c][v];
      if (position - 1 + size > build.member_positions)
        throw BuildError("more than " + std::to_string(build.member_positions) +
                         " key-member positions");
      tables.key_index(static_cast<long>(c), static_cast<long>(v) + 1) = KeyIndexEntry{
          key_text(code_of[c][v], build.format), static_cast<std::int16_t>(size), position};
      next_position[c][v] = position;
      position += size;
    }
    tables.key_counts[static_cast<long>(c)] = static_cast<std::int32_t>(code_of[c].size());
  }
  for (const Member& m : members)
    tables.key_members[next_position[static_cast<std::size_t>(m.colour_index)]
                                    [static_cast<std::size_t>(m.number)]++] = m.id;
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
