/*
 * Compiles the side-pattern design table into a runtime. The build copies the design records, sets
 * each used pattern's specificity and appends left-right mirrors as records count+1..2count.
 * index_runtime then chooses which records enter buckets, lays out the bucket list, orders each
 * bucket by specificity and precomputes the refusal masks of every list position. All of this is
 * built in a separate object and swapped into the state at the end. A throw therefore leaves the
 * previous runtime in place with the ready flag at 0.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/handler_guard.h"
#include "common/interface_language.h"
#include "common/services.h"
#include "engine/candidate_tables.h"
#include "engine/pattern_build_support.h"
#include "engine/side_patterns.h"

namespace orv {
namespace {

constexpr int kBucketCapacity = 100;
constexpr int kStoneCounts = 19;  // own and enemy counts 0..18
// 5 lines x 3 x 3 x 3 cell values x 19 x 19 counts gives 48735 buckets.
constexpr int kBucketCount = 5 * 3 * 3 * 3 * kStoneCounts * kStoneCounts;

// Buckets numbered in the order the bucket list lays them out: line outermost, then left,
// right, inward, own, and the enemy count innermost.
int bucket_number(const SidePatternKey& k) {
  return (((((k.line - 1) * 3 + (k.left + 1)) * 3 + (k.right + 1)) * 3 + (k.inward + 1)) * kStoneCounts + k.own) *
             kStoneCounts +
         k.enemy;
}

// Why a pattern cannot enter the runtime, in both interface languages; empty when it can.
struct Reason {
  std::string english, chinese;
  // Only the English text is tested; every reason sets both.
  bool empty() const { return english.empty(); }
};

Reason unbuildable_reason(const SidePatternRecord& p, SidePatternKey& key) {
  if (p.sx < -9 || p.ex > 9 || p.ey > 6 || p.qs < 0 || p.qs > 5)
    return {"box or marks outside their bounds", "框或标记超出范围"};
  if (p.dy < 1 || p.dy > 5) {
    const std::string dy = std::to_string(p.dy);
    return {"move line DY = " + dy + " outside 1..5", "着点线DY=" + dy + "不在1..5之内"};
  }
  if (!side_pattern_key(p, key))
    return {"a cell beside or inward of the move is not black, white or empty", "着点左右或内侧的格子不是黑、白或空"};
  return {};
}

void trace_left_out(int i, const Reason& reason) {
  const std::string n = std::to_string(i);
  // Language 1 traces English; any other value traces Chinese.
  if (interface_language() == 1)
    trace_append("Side pattern " + n + " left out of the runtime: " + reason.english);
  else
    trace_append("边模式" + n + "未编入运行库：" + reason.chinese);
}

// Which design patterns (1..count) the index holds: in use, within the runtime's limits,
// and with room in their buckets for the pattern and its mirror. Traces every pattern it
// leaves out.
std::vector<int> bucket_of_runtime(const SidePatternRuntime& rt, int count) {
  // Entries 1..count are the drawn patterns and count+1..2count their mirrors; -1 means the record
  // is in no bucket.
  const int n = 2 * count;
  std::vector<int> bucket_of(static_cast<std::size_t>(n) + 1, -1);
  std::vector<bool> held(static_cast<std::size_t>(count) + 1, false);
  for (int i = 1; i <= count; ++i) {
    const SidePatternRecord& p = rt.runtime_side_patterns[i];
    if (p.used <= 0) continue;  // deleted in the designer: neither it nor its mirror
    SidePatternKey key;
    const Reason reason = unbuildable_reason(p, key);
    if (!reason.empty()) {
      trace_left_out(i, reason);
      continue;
    }
    held[i] = true;
  }
  // Pattern and mirror take their places together, in design order: a pattern that would
  // bring a bucket past its capacity is left out whole and takes no place at all (its
  // mirror may share its bucket, then it needs two).
  std::vector<int> counts(kBucketCount, 0);
  for (int i = 1; i <= count; ++i) {
    if (!held[i]) continue;
    SidePatternKey key;
    side_pattern_key(rt.runtime_side_patterns[i], key);
    const int drawn = bucket_number(key);
    // The mirror's key swaps left and right and keeps the rest, so it shares the bucket when left
    // equals right.
    side_pattern_key(rt.runtime_side_patterns[count + i], key);
    const int mirror = bucket_number(key);
    // Example: with left equal to right and 99 entries already there, the pair is refused;
    // otherwise each bucket needs one free place.
    const bool fits = drawn == mirror ? counts[drawn] + 2 <= kBucketCapacity
                                      : counts[drawn] < kBucketCapacity && counts[mirror] < kBucketCapacity;
    if (!fits) {
      const std::string capacity = std::to_string(kBucketCapacity);
      trace_left_out(i, {"its index bucket already holds " + capacity + " patterns", "索引桶已满" + capacity + "个"});
      continue;
    }
    ++counts[drawn];
    ++counts[mirror];
    bucket_of[i] = drawn;
    bucket_of[count + i] = mirror;
  }
  return bucket_of;
}

void index_runtime(SidePatternRuntime& rt, int count) {
  const std::vector<int> bucket_of = bucket_of_runtime(rt, count);
  const int n = 2 * count;
  std::vector<int> counts(kBucketCount, 0);
  // Recounted from the final choices, so each bucket holds at most 100 entries.
  for (int r = 1; r <= n; ++r)
    if (bucket_of[r] >= 0) ++counts[bucket_of[r]];
  std::vector<int> starts(kBucketCount, 0);
  // The list is 1-based; bucket b spans starts[b] to starts[b] + counts[b] - 1, so an empty bucket
  // shares its start with the next one.
  int position = 1;
  for (int b = 0; b < kBucketCount; ++b) {
    starts[b] = position;
    position += counts[b];
  }
  std::vector<int> next = starts;
  for (int r = 1; r <= n; ++r)
    if (bucket_of[r] >= 0) rt.side_pattern_bucket_list[next[bucket_of[r]]++] = static_cast<std::int16_t>(r);

  const auto specificity = [&rt](std::int16_t r) { return rt.runtime_side_patterns[r].specificity; };
  // b advances in the same nesting as bucket_number, so each index cell receives the bucket of its
  // own key.
  int b = 0;
  for (int line = 1; line <= 5; ++line)
    for (int left = -1; left <= 1; ++left)
      for (int right = -1; right <= 1; ++right)
        for (int inward = -1; inward <= 1; ++inward)
          for (int own = 0; own < kStoneCounts; ++own)
            for (int enemy = 0; enemy < kStoneCounts; ++enemy, ++b) {
              if (counts[b] > 0)
                order_bucket_by_specificity(&rt.side_pattern_bucket_list[starts[b]], counts[b], specificity);
              rt.side_pattern_bucket_index[line][left][right][inward][own][enemy] =
                  BucketRef{static_cast<std::int16_t>(counts[b]), static_cast<std::int16_t>(starts[b])};
            }
  // position ends one past the last filled entry, so only filled entries get refusal masks.
  for (int i = 1; i < position; ++i)
    rt.side_pattern_bucket_refusals[i] = side_pattern_refusals(rt.runtime_side_patterns[rt.side_pattern_bucket_list[i]]);
}

}  // namespace

SidePatternRefusals side_pattern_refusals(const SidePatternRecord& pattern) {
  SidePatternRefusals r;
  for (int c = pattern.sx; c <= pattern.ex; ++c)
    for (int line = 1; line <= pattern.ey; ++line) {
      const std::int16_t code = pattern.grid[c][line];
      const auto word = static_cast<std::size_t>((line - 1) / 2);
      const std::uint64_t bit = std::uint64_t{1} << (32 * ((line - 1) % 2) + (c + 9));
      // Each kind is tested on its own, so one cell may refuse several kinds, or none.
      if (!cell_code_passes(code, 1)) r.own[word] |= bit;
      if (!cell_code_passes(code, -1)) r.enemy[word] |= bit;
      if (!cell_code_passes(code, 0)) r.empty[word] |= bit;
      if (!cell_code_passes(code, kBorder)) r.other[word] |= bit;
    }
  r.sx = pattern.sx;
  r.ex = pattern.ex;
  r.dy = pattern.dy;
  r.ey = pattern.ey;
  return r;
}

bool side_pattern_key(const SidePatternRecord& p, SidePatternKey& key) {
  if (p.dy < 1 || p.dy > 5) return false;
  key.line = p.dy;
  key.left = p.grid[-1][p.dy];
  key.right = p.grid[1][p.dy];
  // The key cells are the move's neighbours in columns -1 and 1 and the cell one line inward; each
  // must hold an exact 1, -1 or 0 code to name a single bucket.
  key.inward = p.grid[0][p.dy + 1];
  if (!is_exact_cell_code(key.left) || !is_exact_cell_code(key.right) || !is_exact_cell_code(key.inward))
    return false;
  key.own = 0;
  key.enemy = 0;
  // Counts stones over the move's three columns from the edge up to the move's line, the same
  // cells the matcher counts.
  for (int c = -1; c <= 1; ++c)
    for (int l = 1; l <= p.dy; ++l) {
      if (p.grid[c][l] == 1) ++key.own;
      if (p.grid[c][l] == -1) ++key.enemy;
    }
  return true;
}

SidePatternRecord side_pattern_mirror(const SidePatternRecord& p) {
  // Everything except box columns, grid and mark columns is copied unchanged, including used and
  // specificity.
  SidePatternRecord m = p;
  m.sx = static_cast<std::int16_t>(-p.ex);
  m.ex = static_cast<std::int16_t>(-p.sx);
  for (int c = -9; c <= 9; ++c)
    for (int l = 1; l <= 6; ++l) m.grid[c][l] = p.grid[-c][l];
  // Marks beyond the fifth are not mirrored.
  for (int k = 1; k <= p.qs && k <= 5; ++k) m.marks[k].x = static_cast<std::int16_t>(-p.marks[k].x);
  return m;
}

void build_side_pattern_runtime() {
  LongAction busy("边模式运行库 / side-pattern runtime");
  SidePatternState& st = side_pattern_state();
  const int count = st.side_pattern_design_count;
  // With no design patterns, the old runtime stays in the state but is no longer matched.
  if (count <= 0) {
    engine_state().side_pattern_runtime_ready = 0;
    return;
  }
  try {
    // Built aside from a copy of the design table (see the centre build).
    auto built = std::make_unique<SidePatternRuntime>();
    auto& rt = built->runtime_side_patterns;
    for (int i = 1; i <= count; ++i) rt[i] = st.design_side_patterns[i];
    for (int i = 1; i <= count; ++i) {
      // Progress shows at patterns 1, 101, 201 and so on.
      if (i % 100 == 1) show_pattern_build_progress("正在加载边模式运行库", i);
      SidePatternRecord& p = rt[i];
      if (p.used <= 0) continue;
      // ey times (ex - sx): with sx -2, ex 3 and ey 4 this gives 4 * 5 = 20.
      p.specificity = static_cast<std::int16_t>(p.ey * (p.ex - p.sx));
      st.design_side_patterns[i].specificity = p.specificity;
    }
    // Mirrors are made after the specificities are set, so each mirror carries its pattern's
    // value.
    for (int i = 1; i <= count; ++i) rt[count + i] = side_pattern_mirror(rt[i]);
    built->side_pattern_runtime_count = static_cast<std::int16_t>(2 * count);
    index_runtime(*built, count);
    // The old runtime ends up in the local object and is freed with it.
    std::swap(st.runtime, *built);
    engine_state().side_pattern_runtime_ready = -1;
  } catch (...) {
    // The exception goes on to the caller after the flag drops.
    engine_state().side_pattern_runtime_ready = 0;
    throw;
  }
}

}  // namespace orv
