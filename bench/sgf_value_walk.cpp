// The walk of SGF values on files shaped to be slow for it, at 0.5, 1, 2 and 4 MB (goal:
// 2 MB of any shape under 0.2 s, growing no faster than the size): a run of "\" after a
// lead byte, lead bytes each before a "]", many CA[GB2312\x81] values, many short values,
// and a note before the game tree of "(" and a property name opening a value over and over
// (each "(" a place the tree might start). Each shape is timed twice:
// - Import: the whole path a user's file takes, import_sgf_text on the bytes (the charset
//   settled, the bytes decoded, the text parsed and merged into the record tree; a text
//   longer than the import's 500,000 characters is refused once decoded);
// - Parse: the parse alone on the decoded text, without the import's length limit, and
//   the properties of every node read.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "records/record_tree.h"
#include "records/sgf_import.h"
#include "records/sgf_parser.h"
#include "records/sgf_text.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

// A file of `size` bytes: head, the unit as often as it fits, tail.
struct Shape {
  const char* name;
  std::string_view head;
  std::string_view unit;
  std::string_view tail;

  std::string bytes(std::size_t size) const {
    std::string text(head);
    const std::size_t units = (size - head.size() - tail.size()) / unit.size();
    text.reserve(head.size() + units * unit.size() + tail.size());
    for (std::size_t n = 0; n < units; ++n) text += unit;
    return text += tail;
  }
};

// The shapes, by the benchmark's first argument.
constexpr Shape kShapes[] = {
    {"run of \\ after a lead byte", "(;B[pd];C[\x81", "\\", "];W[dd])"},
    {"lead byte before each ]", "(;B[pd];C[", "\x81]", ";W[dd])"},
    {"CA[GB2312\\x81] values", "(;B[pd]", "CA[GB2312\x81]", ";W[dd])"},
    {"short values", "(;B[pd]", "C[a]", ";W[dd])"},
    {"( opening a value, over and over", "", "(X[", "];(;B[pd];W[dd])"},
};

std::string shape_bytes(const benchmark::State& state, std::size_t size) {
  return kShapes[static_cast<std::size_t>(state.range(0))].bytes(size);
}

// Sizes in half megabytes of 500,000 bytes, so that 0.5 MB of ASCII text is as long as the
// import reads.
std::size_t size_of(const benchmark::State& state) { return static_cast<std::size_t>(state.range(1)) * 500000; }

void BM_SgfValueWalkImport(benchmark::State& state) {
  const std::string bytes = shape_bytes(state, size_of(state));
  state.SetLabel(kShapes[static_cast<std::size_t>(state.range(0))].name);
  test::TempProgramFolder folder;
  empty_record_tree();
  bool imported = false;
  for (auto _ : state) {
    const SgfImportResult r = import_sgf_text(bytes, {});
    imported = r.ok();
    benchmark::DoNotOptimize(imported);
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["imported"] = imported ? 1 : 0;
}

void BM_SgfValueWalkParse(benchmark::State& state) {
  const std::string bytes = shape_bytes(state, size_of(state));
  state.SetLabel(kShapes[static_cast<std::size_t>(state.range(0))].name);
  SgfTextReading reading;
  const std::optional<std::string> text = decode_sgf_text(bytes, &reading);
  if (!text) {
    state.SkipWithError("the bytes read as no text");
    return;
  }
  std::size_t properties = 0;
  for (auto _ : state) {
    const std::optional<SgfTree> tree = sgf_open_tree(*text, std::numeric_limits<std::size_t>::max());
    properties = 0;
    if (tree)
      for (std::size_t n = 1; n < tree->node_texts.size(); ++n) properties += sgf_node_properties(tree->node_texts[n]).size();
    benchmark::DoNotOptimize(properties);
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["properties"] = static_cast<double>(properties);
}

// Sizes in half megabytes: 0.5, 1, 2 and 4 MB.
BENCHMARK(BM_SgfValueWalkImport)->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2, 4, 8}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SgfValueWalkParse)->ArgsProduct({{0, 1, 2, 3, 4}, {1, 2, 4, 8}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
