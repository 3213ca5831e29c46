// The corner-joseki design library at full size: loading and saving 320,000 nodes (goals:
// load at most 0.5 s, save at most 1 s), and 1,000 node adds through the SGF import's merge
// when the first free id is near 319,000 (goal: at most 10 ms for the thousand). The load
// also reports the memory of the tree and what the load adds to the process at its peak.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/design_tree.h"
#include "libraries/joseki/joseki_design_library.h"
#include "libraries/joseki/joseki_import.h"
#include "tests/joseki/joseki_fixture.h"
#include "tests/support/process_memory.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

constexpr std::int32_t kNodes = 320000;  // ids 0..319999

// Node k under node (k - 1) / 40, so every inner node has 40 children with distinct moves;
// every node has its code, a tenth carry comments and a twentieth marks.
void large_joseki_tree() {
  test::reset_joseki_library();
  for (std::int32_t id = 1; id < kNodes; ++id) {
    const std::int32_t place = (id - 1) % 40;
    DesignNode& n = test::add_joseki_node(id, (id - 1) / 40, static_cast<std::int16_t>(1 + place % 10),
                                          static_cast<std::int16_t>(1 + place / 10));
    n.QQ = static_cast<std::int16_t>(id % 3);
    n.TS = static_cast<std::int16_t>(id % 5);
    n.PS = static_cast<std::int16_t>(n.TS == 3);
    n.JJD = static_cast<std::int16_t>(1 + id % 5);
    if (id % 10 == 0) {
      n.SM = "定式变化" + std::to_string(id);
      n.SMEN = "joseki line " + std::to_string(id);
    }
    if (id % 20 == 0) n.ZF = "0404A:1616B:";
  }
  joseki_design_tree().joseki_design_loaded = -1;
}

// Every question answered Yes.
class YesMessages final : public MessageService {
 public:
  void show(const std::string&, const std::string&) override {}
  bool ask_yes_no(const std::string&, const std::string&) override { return true; }
  std::optional<std::string> input(const std::string&, const std::string&,
                                   const std::string&) override {
    return std::nullopt;
  }
};

struct LargeJosekiFile {
  test::TempProgramFolder folder;
  YesMessages yes;
  LargeJosekiFile() {
    services().messages = &yes;
    large_joseki_tree();
    if (!save_joseki_design_library()) throw std::runtime_error("not saved");
  }
};
LargeJosekiFile& joseki_file() {
  static LargeJosekiFile file;
  return file;
}

void BM_SaveJosekiDesign320k(benchmark::State& state) {
  joseki_file();
  large_joseki_tree();
  for (auto _ : state)
    if (save_joseki_design_library() != kNodes - 1) state.SkipWithError("save failed");
}
BENCHMARK(BM_SaveJosekiDesign320k)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadJosekiDesign320k(benchmark::State& state) {
  joseki_file();
  long peak_kb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    const bool peak_reset = test::reset_peak_memory();
    const long base_kb = test::status_kb("VmRSS");
    state.ResumeTiming();
    load_joseki_design_library(1);
    state.PauseTiming();
    if (joseki_design_tree().joseki_design_loaded != -1) state.SkipWithError("load failed");
    peak_kb = peak_reset ? test::status_kb("VmHWM") - base_kb : -1;
    state.ResumeTiming();
  }
  state.counters["tree_MB"] = static_cast<double>(sizeof(JosekiDesignTree) +
                                                  sizeof(DesignNode) * (kJosekiDesignMaxId + 1) +
                                                  sizeof(std::int16_t) * (kJosekiDesignMaxId + 1)) /
                              (1024 * 1024);
  state.counters["peak_added_MB"] = static_cast<double>(peak_kb) / 1024;
}
BENCHMARK(BM_LoadJosekiDesign320k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Ids 1..318999 used (node k under (k - 1) / 40); each round imports 50 lines that follow
// the tree down to one of the leaves 318000..318049 and go on for 20 new moves there:
// 1,000 nodes added by the SGF import's merge (allocate, fill, mark the code, link). The
// nodes are freed again untimed.
void BM_JosekiAdds1000Near319k(benchmark::State& state) {
  test::reset_joseki_library();
  for (std::int32_t id = 1; id < 319000; ++id)
    test::add_joseki_node(id, (id - 1) / 40, static_cast<std::int16_t>(1 + (id - 1) % 40 % 10),
                          static_cast<std::int16_t>(1 + (id - 1) % 40 / 10));
  std::vector<MergeLine> lines;
  for (std::int32_t leaf = 318000; leaf < 318050; ++leaf) {
    MergeLine line;
    for (std::int32_t n = leaf; n != 0; n = test::joseki_node(n).FF)
      line.insert(line.begin(), LineMove{test::joseki_node(n).ZX, test::joseki_node(n).ZY});
    for (std::int16_t k = 0; k < 20; ++k)
      line.push_back(LineMove{static_cast<std::int16_t>(1 + k), static_cast<std::int16_t>(1 + k % 7)});
    lines.push_back(line);
  }
  JosekiDesignTree& tree = joseki_design_tree();
  JosekiImportCounter counter;
  for (auto _ : state) {
    counter.joseki_nodes_added = 0;
    for (const MergeLine& line : lines)
      if (auto_add_to_joseki(line, counter) != 0) state.SkipWithError("merge failed");
    state.PauseTiming();
    if (counter.joseki_nodes_added != 1000) state.SkipWithError("not 1,000 nodes added");
    for (std::int32_t id = kJosekiDesignMaxId; id >= 319000; --id) {
      if (tree.joseki_design_nodes[id].FF == kFreeNode) continue;
      --tree.joseki_design_nodes[tree.joseki_design_nodes[id].FF].child_count;
      release_joseki_node(id);
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_JosekiAdds1000Near319k)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
}  // namespace orv
