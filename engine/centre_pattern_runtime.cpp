#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "board/symmetry.h"
#include "common/handler_guard.h"
#include "engine/candidate_tables.h"
#include "engine/centre_patterns.h"
#include "engine/pattern_build_support.h"

namespace orv {
namespace {

constexpr int kBucketCapacity = 200;
constexpr int kBucketCount = 3 * 3 * 3 * 3 * 9;

constexpr int kPatternSquare = 7;

// The number of box cells whose code fixes the cell exactly.
std::int16_t box_specificity(const PatternRecord& p) {
  std::int16_t n = 0;
  for (int x = p.sx; x <= p.ex; ++x)
    for (int y = p.sy; y <= p.ey; ++y)
      if (is_exact_cell_code(p.grid[x][y])) ++n;
  return n;
}

// Buckets numbered in the order the bucket list lays them out: E outermost, then W, N, S,
// the core count innermost.
int bucket_number(const PatternKey& k) {
  return ((((k.e + 1) * 3 + (k.w + 1)) * 3 + (k.n + 1)) * 3 + (k.s + 1)) * 9 + k.core;
}

// Fills the bucket index and list of runtime records 1..count that are in use. False when
// a record cannot be indexed or a bucket overflows.
bool index_runtime(CentrePatternRuntime& rt) {
  const int n = rt.pattern_runtime_count;
  std::vector<int> bucket_of(static_cast<std::size_t>(n) + 1, -1);
  std::array<int, kBucketCount> counts{};
  for (int r = 1; r <= n; ++r) {
    const PatternRecord& p = rt.runtime_patterns[r];
    if (p.used <= 0) continue;  // a deleted design record, in any orientation
    PatternKey key;
    if (!pattern_key(p, key)) return false;
    const int b = bucket_number(key);
    if (counts[b] == kBucketCapacity) return false;
    ++counts[b];
    bucket_of[r] = b;
  }
  std::array<int, kBucketCount> starts{};
  int position = 1;
  for (int b = 0; b < kBucketCount; ++b) {
    starts[b] = position;
    position += counts[b];
  }
  std::array<int, kBucketCount> next = starts;
  for (int r = 1; r <= n; ++r)
    if (bucket_of[r] >= 0) rt.pattern_bucket_list[next[bucket_of[r]]++] = static_cast<std::int16_t>(r);

  const auto specificity = [&rt](std::int16_t r) { return rt.runtime_patterns[r].specificity; };
  int b = 0;
  for (int e = -1; e <= 1; ++e)
    for (int w = -1; w <= 1; ++w)
      for (int no = -1; no <= 1; ++no)
        for (int s = -1; s <= 1; ++s)
          for (int core = 0; core <= 8; ++core, ++b) {
            if (counts[b] > 0) order_bucket_by_specificity(&rt.pattern_bucket_list[starts[b]], counts[b], specificity);
            rt.pattern_bucket_index[e][w][no][s][core] =
                BucketRef{static_cast<std::int16_t>(counts[b]), static_cast<std::int16_t>(starts[b])};
          }
  for (int i = 1; i < position; ++i) rt.pattern_bucket_refusals[i] = pattern_refusals(rt.runtime_patterns[rt.pattern_bucket_list[i]]);
  return true;
}

}  // namespace

bool pattern_key(const PatternRecord& pattern, PatternKey& key) {
  const auto& g = pattern.grid;
  key.e = g[5][4];
  key.w = g[3][4];
  key.n = g[4][3];
  key.s = g[4][5];
  if (!is_exact_cell_code(key.e) || !is_exact_cell_code(key.w) || !is_exact_cell_code(key.n) ||
      !is_exact_cell_code(key.s))
    return false;
  key.core = 0;
  for (int x = 3; x <= 5; ++x)
    for (int y = 3; y <= 5; ++y)
      if (g[x][y] == 1 || g[x][y] == -1) ++key.core;
  return key.core <= 8;
}

PatternRefusals pattern_refusals(const PatternRecord& pattern) {
  PatternRefusals r;
  for (int x = pattern.sx; x <= pattern.ex; ++x)
    for (int y = pattern.sy; y <= pattern.ey; ++y) {
      const std::int16_t code = pattern.grid[x][y];
      const std::uint64_t bit = std::uint64_t{1} << (7 * (x - 1) + (y - 1));
      if (!cell_code_passes(code, 1)) r.own |= bit;
      if (!cell_code_passes(code, -1)) r.enemy |= bit;
      if (!cell_code_passes(code, 0)) r.empty |= bit;
      if (!cell_code_passes(code, kBorder)) r.other |= bit;
    }
  r.edges = static_cast<std::uint8_t>((pattern.sx == 1 ? 1 : 0) | (pattern.sy == 1 ? 2 : 0) |
                                      (pattern.ex == 7 ? 4 : 0) | (pattern.ey == 7 ? 8 : 0));
  return r;
}

// Orientation k is the symmetry k of the 7 x 7 square; one outside 1..8 leaves the pattern
// as drawn.
PatternRecord pattern_variant(const PatternRecord& pattern, int k) {
  const int t = k >= 1 && k <= kSymmetryCount ? k : 1;
  PatternRecord v = pattern;
  for (std::int16_t x = 1; x <= kPatternSquare; ++x)
    for (std::int16_t y = 1; y <= kPatternSquare; ++y) {
      const PointXY to = symmetric_point(t, PointXY{x, y}, kPatternSquare);
      v.grid[to.x][to.y] = pattern.grid[x][y];
    }
  for (int m = 1; m <= pattern.qs; ++m) v.marks[m] = symmetric_point(t, pattern.marks[m], kPatternSquare);
  const PointArea box = symmetric_area(t, PointArea{pattern.sx, pattern.ex, pattern.sy, pattern.ey}, kPatternSquare);
  v.sx = static_cast<std::int16_t>(box.x0);
  v.ex = static_cast<std::int16_t>(box.x1);
  v.sy = static_cast<std::int16_t>(box.y0);
  v.ey = static_cast<std::int16_t>(box.y1);
  return v;
}

void build_pattern_runtime() {
  LongAction busy("模式运行库 / pattern runtime");
  CentrePatternState& st = centre_pattern_state();
  const int count = st.pattern_design_count;
  if (count <= 0) {
    st.runtime.pattern_runtime_count = 0;
    engine_state().pattern_runtime_ready = 0;
    return;
  }
  try {
    // Built aside from a copy of the design table: window events run at every progress
    // point, and neither the matcher nor a designer edit may meet a half-built runtime.
    auto built = std::make_unique<CentrePatternRuntime>();
    auto& rt = built->runtime_patterns;
    for (int i = 1; i <= count; ++i) rt[i] = st.design_patterns[i];

    for (int i = 1; i <= count; ++i) {
      if (i % 100 == 1) show_pattern_build_progress("正在加载模式运行库", i);
      PatternRecord& p = rt[i];
      if (p.used > 0) {
        p.used = 1;
        p.specificity = box_specificity(p);
      } else {
        p.specificity = 0;
      }
    }
    int n = count;
    for (int i = 1; i <= count; ++i) {
      if (i % 100 == 1) show_pattern_build_progress("正在加载模式运行库", i);
      for (int k = 2; k <= 8; ++k) rt[++n] = pattern_variant(rt[i], k);
    }
    built->pattern_runtime_count = static_cast<std::int16_t>(n);

    if (!index_runtime(*built)) {
      engine_state().pattern_runtime_ready = 0;
      return;
    }
    std::swap(st.runtime, *built);
    engine_state().pattern_runtime_ready = -1;
  } catch (...) {
    engine_state().pattern_runtime_ready = 0;
    throw;
  }
}

}  // namespace orv
