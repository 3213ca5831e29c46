// The SGF import into the record tree: (a) a 500,000-character text whose comment is all
// parentheses (the pre-pass looks for the nearest bracket on each side of every one),
// goal 20 ms; (b) a game of 20,000 branches with long lines (a 300-move main line and a
// binary tree of one-move variations below it), goal 200 ms. Both report the peak memory
// the import adds to the process (goal 50 MB). The same two written in GB18030 without
// CA[] (the Chinese comments of (b), and a 500,000-character Chinese comment for (a)) time
// the choice of the charset from the bytes and the decoding of a file that is not UTF-8.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "common/text_encoding.h"
#include "records/record_tree.h"
#include "records/sgf_import.h"
#include "tests/support/process_memory.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

std::string point(long n) {
  return {static_cast<char>('a' + n % 19), static_cast<char>('a' + n / 19 % 19)};
}

// "(;B[pd]C[()()...()])" of exactly 500,000 characters.
std::string parenthesis_text() {
  const std::string head = "(;B[pd]C[";
  const std::string tail = "])";
  std::string text = head;
  const std::size_t pairs = (kMaxSgfCharacters - head.size() - tail.size()) / 2;
  for (std::size_t i = 0; i < pairs; ++i) text += "()";
  text += tail;
  text.resize(kMaxSgfCharacters - tail.size(), ' ');
  return text + tail;
}

// A 300-move main line, then below it a binary tree of 19,999 branches (branch i has the
// children 2i and 2i + 1), one move each, a comment on every tenth: 20,000 branches,
// about 10,000 leaves whose lines are some 314 moves long.
std::string variation_text() {
  constexpr long kMain = 300;
  constexpr long kTree = 19999;
  std::string text = "(;GM[1]FF[4]SZ[19]PB[Black]PW[White]";
  for (long i = 0; i < kMain; ++i) text += (i % 2 == 0 ? ";B[" : ";W[") + point(i * 7) + "]";
  // Depth-first over the heap-numbered tree with an explicit stack: (branch, opened).
  std::vector<std::pair<long, bool>> pending{{1, false}};
  while (!pending.empty()) {
    auto [branch, opened] = pending.back();
    pending.pop_back();
    if (opened) {
      text += ")";
      continue;
    }
    long depth = 0;
    for (long b = branch; b > 1; b /= 2) ++depth;
    text += (kMain + depth) % 2 == 0 ? "(;B[" : "(;W[";
    text += point(branch) + "]";
    if (branch % 10 == 0) text += "C[好手 a good move]";
    pending.push_back({branch, true});
    for (long child : {2 * branch + 1, 2 * branch})
      if (child <= kTree) pending.push_back({child, false});
  }
  return text + ")";
}

// A 500,000-character Chinese comment with brackets of both widths.
std::string chinese_text() {
  const std::string head = "(;B[pd]C[";
  const std::string tail = "])";
  const std::string words = "黑棋（白棋）；打吃";
  std::string text = head;
  for (std::size_t n = 0; n + 9 < kMaxSgfCharacters - head.size() - tail.size(); n += 9) text += words;
  return text + tail;
}

std::string gb18030(const std::string& utf8) { return utf8_to_gb18030(utf8).value_or(std::string()); }

void run_import(benchmark::State& state, const std::string& text) {
  test::TempProgramFolder folder;
  empty_record_tree();  // the tree's table is allocated once for the program's run
  long peak_kb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const bool peak_reset = test::reset_peak_memory();
    const long base_kb = test::status_kb("VmRSS");
    state.ResumeTiming();

    const SgfImportResult r = import_sgf_text(text, {});

    state.PauseTiming();
    if (!r.ok()) state.SkipWithError(r.message.c_str());
    peak_kb = peak_reset ? test::status_kb("VmHWM") - base_kb : -1;
    state.ResumeTiming();
  }
  state.counters["characters"] = static_cast<double>(text.size());
  state.counters["nodes"] = record_tree_state().record_top_node;
  state.counters["peak_added_MB"] = static_cast<double>(peak_kb) / 1024;
  state.counters["process_peak_MB"] = static_cast<double>(test::status_kb("VmHWM")) / 1024;
  state.counters["tree_table_MB"] =
      static_cast<double>(RecordNodeTable::size() * sizeof(RecordNode)) / (1024 * 1024);
}

void BM_SgfImportParentheses500k(benchmark::State& state) {
  static const std::string text = parenthesis_text();
  run_import(state, text);
}
BENCHMARK(BM_SgfImportParentheses500k)->Unit(benchmark::kMillisecond);

void BM_SgfImport20000Branches(benchmark::State& state) {
  static const std::string text = variation_text();
  run_import(state, text);
}
BENCHMARK(BM_SgfImport20000Branches)->Unit(benchmark::kMillisecond);

void BM_SgfImportChinese500kGb18030(benchmark::State& state) {
  static const std::string text = gb18030(chinese_text());
  run_import(state, text);
}
BENCHMARK(BM_SgfImportChinese500kGb18030)->Unit(benchmark::kMillisecond);

void BM_SgfImport20000BranchesGb18030(benchmark::State& state) {
  static const std::string text = gb18030(variation_text());
  run_import(state, text);
}
BENCHMARK(BM_SgfImport20000BranchesGb18030)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
