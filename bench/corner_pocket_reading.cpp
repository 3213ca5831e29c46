// A corner escape in a pocket of fifteen empty points, walled by strong stones, checked as
// the content build checks a problem: White to play first, every first move (the pocket's
// and the problem's corner around it) and the correct line, each read to its end. Black's
// three stones on the first line reach the strong black stones below only by bb; with White
// first, and after each other first move, they are taken. The plain search of the tests reads
// the same answers, White first in 7.2 million positions. Every point of a pocket is read for
// both sides, so such a question needs millions of positions: the check gives a question in a
// pocket its own budget (CheckOptions::chase_pocket_budget), and takes a first move beyond
// the pocket beside a strong wall with liberties enough for a pass. Goal: the check passes
// the problem, in Release within about half a minute.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/content/problem_check.h"
#include "tools/content/sgf_source.h"

namespace orv {
namespace {

constexpr const char* kPocketEscape =
    "(;GM[1]FF[4]CA[UTF-8]SZ[19]AB[ea][fa][eb][ad][ae][af]AW[ga][gb][gc][gd][fd][ed][dd][cd][bd]SS[ga][ad]"
    "GN[Pocket]GNZ[角]C[Black to save the three stones.]CZ[黑先救三子。]TQ[escape]TG[ea]VR[1]"
    "(;B[bb]C[Correct.]CZ[正解。]))";

void BM_CornerPocketCheck(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> findings;
    content::CheckOptions options{content::kBuildReading, &findings};
    content::ProblemFigures figures;
    try {
      content::check_problem(content::parse_source_tree(kPocketEscape, "tesuji/pocket.sgf"), "tesuji/pocket.sgf", figures,
                             options);
    } catch (const std::runtime_error& e) {
      findings.push_back(e.what());
    }
    if (!findings.empty()) {
      state.SkipWithError(("the check refused the pocket: " + findings.front()).c_str());
      break;
    }
    state.counters["positions"] = static_cast<double>(figures.solver_positions);
  }
}

BENCHMARK(BM_CornerPocketCheck)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace orv
