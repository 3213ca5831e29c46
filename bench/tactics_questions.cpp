// The tactical reader's questions on a table of positions: ladders across the board, a
// ladder with a breaker, a ladder into the edge, a net, a three-liberty string that
// escapes. Time per question, and the search cycles (one node handled each) per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "analysis/tactics/reader_questions.h"
#include "board/search_positions.h"
#include "common/services.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

// Times each reader question on a small diagram set up once in this slot, with search position 0
// reloaded from the slot before every call. For the run, a CycleCounter stands in for the
// services' trace pane and adds up the max_LOOP figures the searches append. Those give cycles per
// question and a rate, and the last verdict code becomes the label.
constexpr std::int16_t kSlot = 52;

// Adds up the cycles of every search from the blocks the searches append.
class CycleCounter final : public TracePane {
 public:
  // Only appended text is scanned; whole lines and replaced text are ignored.
  void append_line(const std::string&) override {}
  void set_text(const std::string&) override {}
  void append_text(const std::string& text) override {
    const std::string key = "max_LOOP=";
    const std::size_t at = text.find(key);
    // atol stops at the first non-digit, so a block holding "max_LOOP=42 ..." adds 42. Only the
    // first key in a block counts, and a block without the key adds nothing.
    if (at != std::string::npos) cycles += std::atol(text.c_str() + at + key.size());
  }
  // A running total over every iteration, divided by the iteration count after the loop.
  long cycles = 0;
};

using Question = ReaderVerdict (*)(std::int16_t, std::int16_t, std::int16_t);

void ask(benchmark::State& state, const test::Diagram& rows, PointXY target, Question question) {
  CycleCounter counter;
  // The previous pane is put back after the loop, so later benchmarks trace where they did before.
  TracePane* previous = services().trace;
  services().trace = &counter;
  // Set up once, outside the loop; the per-iteration reload is what gives every question the same
  // starting position.
  test::set_up_slot(kSlot, rows);
  int code = 0;
  for (auto _ : state) {
    load_search_node(kSlot, 0);  // as the window's button does before every question
    code = question(0, target.x, target.y).code;
    benchmark::ClobberMemory();
  }
  services().trace = previous;
  // The code comes from the last iteration only.
  state.SetLabel("verdict " + std::to_string(code));
  state.counters["cycles_per_question"] =
      static_cast<double>(counter.cycles) / static_cast<double>(state.iterations());
  // kIsRate makes the library divide the total by the elapsed time, giving cycles per second.
  state.counters["nodes_per_second"] =
      benchmark::Counter(static_cast<double>(counter.cycles), benchmark::Counter::kIsRate);
}

const test::Diagram kLadder = {"", "", "", "", "", "", "", "", "", "........XO", ".........XX"};
// Differs from kLadder only by the O in its sixth row, so these pairs time the same question with
// and without that stone.
const test::Diagram kBrokenLadder = {"", "", "", "", "", "..............O", "", "", "",
                                     "........XO", ".........XX"};
const test::Diagram kEdgeLadder = {"", "", "", ".XO", "..XX"};
// Keeps only the tenth row of kLadder, without the row of X below it.
const test::Diagram kThreeLiberties = {"", "", "", "", "", "", "", "", "", "........XO"};

void BM_Question_LadderKill2(benchmark::State& s) { ask(s, kLadder, {10, 10}, can_kill_2lib); }
void BM_Question_LadderKill3(benchmark::State& s) { ask(s, kLadder, {10, 10}, can_kill_3lib); }
void BM_Question_BrokenLadderKill2(benchmark::State& s) { ask(s, kBrokenLadder, {10, 10}, can_kill_2lib); }
void BM_Question_BrokenLadderKill3(benchmark::State& s) { ask(s, kBrokenLadder, {10, 10}, can_kill_3lib); }
void BM_Question_EdgeLadderKill2(benchmark::State& s) { ask(s, kEdgeLadder, {3, 4}, can_kill_2lib); }
void BM_Question_LadderEscape2(benchmark::State& s) { ask(s, kLadder, {10, 10}, can_escape_2lib); }
// The net questions reuse the edge-ladder diagram and its target.
void BM_Question_Net2(benchmark::State& s) { ask(s, kEdgeLadder, {3, 4}, net_capture_2lib); }
void BM_Question_Net3(benchmark::State& s) { ask(s, kEdgeLadder, {3, 4}, net_capture_3lib); }
void BM_Question_ThreeLibertiesEscape3(benchmark::State& s) {
  ask(s, kThreeLiberties, {10, 10}, can_escape_3lib);
}
void BM_Question_ThreeLibertiesKill3(benchmark::State& s) {
  ask(s, kThreeLiberties, {10, 10}, can_kill_3lib);
}

BENCHMARK(BM_Question_LadderKill2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_LadderKill3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_BrokenLadderKill2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_BrokenLadderKill3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_EdgeLadderKill2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_LadderEscape2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_Net2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_Net3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_ThreeLibertiesEscape3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Question_ThreeLibertiesKill3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
