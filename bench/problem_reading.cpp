// The problem reading of the content build: every shipped problem source checked as the
// build checks it (`orv_content --check-problems`), each round a fresh process of the
// content tool, over the machine's cores and on one. It is nearly all of the content step's
// time, which a new user's first ./run.sh waits for. Goal: every shipped problem checked in
// at most 10 s on an 8-core machine in Release.

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace orv {
namespace {

void BM_ProblemReading(benchmark::State& state) {
  const int workers = static_cast<int>(state.range(0));
  const std::string command = "ORV_CONTENT_WORKERS=" + std::to_string(workers) + " '" + ORV_CONTENT_TOOL +
                              "' --check-problems '" + ORV_SOURCE_DIR + "/content/problems' >/dev/null 2>&1";
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the content tool refused the shipped problems");
      break;
    }
  }
  state.counters["workers"] = workers;
}

BENCHMARK(BM_ProblemReading)
    ->Arg(static_cast<int>(std::thread::hardware_concurrency()))
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

}  // namespace
}  // namespace orv
