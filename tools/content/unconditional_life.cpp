#include "tools/content/unconditional_life.h"

#include <algorithm>

namespace orv::content {
namespace {

constexpr int kCells = ProblemBoard::kCells;
constexpr auto& kSteps = ProblemBoard::kSteps;
constexpr std::int8_t kBorder = 3;  // a point of the ring around the board

// The blocks, the regions and what each region is to the blocks around it, for one colour
// on one position. Everything lives in fixed tables: the solver asks this at every
// position it reads.
class Benson {
 public:
  Benson(const ProblemBoard& board, std::int8_t colour) : board_(board), colour_(colour) {
    block_of_.fill(-1);
    region_of_.fill(-1);
    block_begin_[0] = 0;
  }

  // Every region of the board, and through them every block that one could be vital to.
  void mark_all() {
    for (int at = 0; at < kCells; ++at) {
      const std::int8_t c = board_.at(at);
      if (c != colour_ && c != kBorder && region_of_[at] < 0) mark_region(at);
    }
  }

  // Only what the block on `at` needs: its regions, the blocks around those of them that
  // are vital to some block, their regions in turn, and so on. Whatever else the board
  // holds cannot keep these blocks alive: a block lives with two vital regions all of
  // whose bordering blocks live, and every such block is reached this way.
  void mark_around(int at) {
    mark_block(at);
    need(block_of_[at]);
    for (int next = 0; next < wanted_; ++next) {
      const int b = worklist_[next];
      for (int i = block_begin_[b]; i < block_begin_[b + 1]; ++i)
        for (const int step : kSteps) {
          const int n = stones_[i] + step;
          if (board_.at(n) == 0 && region_of_[n] < 0) mark_region(n);
        }
    }
  }

  // Drops blocks and regions until what is left lives; stops early, returning false, once
  // the block on `watch` is dropped (-1: watch none). A block no region named is dropped
  // from the start.
  bool settle(int watch = -1) {
    const int watched = watch < 0 ? -1 : block_of_[watch];
    if (watch >= 0 && watched < 0) return false;
    std::fill_n(alive_.begin(), blocks_, true);
    for (;;) {
      std::array<std::uint8_t, kCells> vital;
      std::fill_n(vital.begin(), blocks_, 0);
      for (int r = 0; r < regions_; ++r)
        if (region_[r].live)
          for (int v = 0; v < region_[r].vital_count; ++v) ++vital[region_[r].vital[v]];
      bool dropped = false;
      for (int b = 0; b < blocks_; ++b)
        if (alive_[b] && vital[b] < 2) {
          alive_[b] = false;
          dropped = true;
        }
      if (watched >= 0 && !alive_[watched]) return false;
      if (!dropped) return true;
      for (int r = 0; r < regions_; ++r) {
        Region& region = region_[r];
        for (int i = region.border_begin; region.live && i < region.border_end; ++i)
          region.live = alive_[borders_[i]];
      }
    }
  }

  PointFlags stones_alive() const {
    PointFlags out{};
    for (int at = 0; at < kCells; ++at) out[at] = block_of_[at] >= 0 && alive_[block_of_[at]];
    return out;
  }

 private:
  struct Region {
    // The blocks the region is vital to: a subset of those next to its first empty point.
    std::array<std::int16_t, 4> vital;
    int vital_count;
    int border_begin;  // the blocks around it, borders_[border_begin..border_end)
    int border_end;
    bool live;
  };

  void mark_block(int at) {
    const auto id = static_cast<std::int16_t>(blocks_++);
    needed_[id] = false;
    last_region_of_block_[id] = 0;
    int top = block_begin_[id];
    int next = top;
    stones_[top++] = at;
    block_of_[at] = id;
    while (next < top) {
      const int p = stones_[next++];
      for (const int step : kSteps)
        if (board_.at(p + step) == colour_ && block_of_[p + step] < 0) {
          block_of_[p + step] = id;
          stones_[top++] = p + step;
        }
    }
    block_begin_[id + 1] = top;
  }

  // Marks the region on `at`, the blocks around it and those it is vital to. A region vital
  // to no block plays no part: its walk stops there, and a later walk that runs into its
  // points (the rest of the same region) stops as well. The blocks around a region that is
  // vital to some block are needed: their own regions decide whether it stays.
  void mark_region(int at) {
    const auto id = static_cast<std::int16_t>(regions_++);
    Region& region = region_[id];
    region.vital_count = 0;
    region.border_begin = border_count_;
    region.border_end = border_count_;
    region.live = true;
    bool seen_empty = false;
    int stack[kCells];
    int top = 0;
    stack[top++] = at;
    region_of_[at] = id;
    while (top > 0) {
      const int p = stack[--top];
      std::array<std::int16_t, 4> next_to{};  // the blocks next to p
      int next_count = 0;
      for (const int step : kSteps) {
        const int n = p + step;
        const std::int8_t c = board_.at(n);
        if (c == colour_) {
          if (block_of_[n] < 0) mark_block(n);
          const std::int16_t b = block_of_[n];
          next_to[next_count++] = b;
          if (last_region_of_block_[b] != id + 1) {
            last_region_of_block_[b] = id + 1;
            borders_[border_count_++] = b;
          }
        } else if (c != kBorder) {
          if (region_of_[n] >= 0 && region_of_[n] != id) return abandon(region);
          if (region_of_[n] < 0) {
            region_of_[n] = id;
            stack[top++] = n;
          }
        }
      }
      if (board_.at(p) != 0) continue;
      if (!seen_empty) {
        seen_empty = true;
        for (int i = 0; i < next_count; ++i) keep_vital(region, next_to[i]);
      } else {
        // Keep only the blocks that have this point as a liberty too.
        int kept = 0;
        for (int v = 0; v < region.vital_count; ++v) {
          bool next = false;
          for (int i = 0; i < next_count; ++i) next = next || next_to[i] == region.vital[v];
          if (next) region.vital[kept++] = region.vital[v];
        }
        region.vital_count = kept;
      }
      if (region.vital_count == 0) return abandon(region);
    }
    region.border_end = border_count_;
    // A region with no empty point is vital to none: it cannot stand on a legal board
    // (the other side's stones in it would have no liberty), and counting it would only
    // claim more life.
    if (!seen_empty) region.vital_count = 0;
    if (region.vital_count > 0)
      for (int i = region.border_begin; i < region.border_end; ++i) need(borders_[i]);
  }

  void need(int block) {
    if (needed_[block]) return;
    needed_[block] = true;
    worklist_[wanted_++] = block;
  }

  void abandon(Region& region) {
    region.vital_count = 0;
    border_count_ = region.border_begin;
  }

  static void keep_vital(Region& region, std::int16_t block) {
    for (int v = 0; v < region.vital_count; ++v)
      if (region.vital[v] == block) return;
    region.vital[region.vital_count++] = block;
  }

  const ProblemBoard& board_;
  const std::int8_t colour_;
  std::array<std::int16_t, kCells> block_of_;
  std::array<std::int16_t, kCells> region_of_;
  std::array<int, kCells> stones_;               // the stones of each block, block after block
  std::array<int, kCells + 1> block_begin_;      // where each block's stones begin in stones_
  std::array<bool, kCells> needed_;              // the block borders a region vital to some block
  std::array<int, kCells> worklist_;             // the needed blocks, in the order found
  int wanted_ = 0;
  std::array<int, kCells> last_region_of_block_;  // the last region (plus one) that listed it
  std::array<std::int16_t, 4 * kCells> borders_;
  std::array<Region, kCells> region_;
  std::array<bool, kCells> alive_;
  int blocks_ = 0;
  int regions_ = 0;
  int border_count_ = 0;
};

}  // namespace

bool may_live_unconditionally(const ProblemBoard& board, int at) {
  std::array<int, kCells> liberties;
  const int count = board.liberties(at, liberties);
  if (count < 2) return false;
  std::array<bool, kCells> liberty{};
  for (int i = 0; i < count; ++i) liberty[liberties[i]] = true;
  int enclosed = 0;
  for (int i = 0; i < count; ++i) {
    const int l = liberties[i];
    bool inside = true;
    for (const int step : kSteps) inside = inside && (board.at(l + step) != 0 || liberty[l + step]);
    if (inside && ++enclosed == 2) return true;
  }
  return false;
}

PointFlags unconditionally_alive(const ProblemBoard& board, std::int8_t colour) {
  Benson benson(board, colour);
  benson.mark_all();
  benson.settle();
  return benson.stones_alive();
}

bool lives_unconditionally(const ProblemBoard& board, int at) {
  const std::int8_t colour = board.at(at);
  if (colour != 1 && colour != -1) return false;
  if (!may_live_unconditionally(board, at)) return false;
  Benson benson(board, colour);
  benson.mark_around(at);
  return benson.settle(at);
}

}  // namespace orv::content
