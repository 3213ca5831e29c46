#include "tools/content/worker_processes.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orv::content {
namespace {

// What a piece changes in the program's state: in a child it stays in the child.
int pieces_run_here = 0;

// The pieces end in the reverse of their order, and some return more than a pipe holds.
std::string slow_first_piece(std::size_t i) {
  std::this_thread::sleep_for(std::chrono::milliseconds(5 * (8 - static_cast<int>(i))));
  ++pieces_run_here;
  return std::to_string(i) + ":" + std::to_string(pieces_run_here) + ":" + std::string(i % 3 == 0 ? 300'000 : 10, 'x');
}

TEST(WorkerProcessesTest, TextsComeBackInIndexOrderEachPieceFromTheSameStartingState) {
  pieces_run_here = 0;
  const std::vector<std::string> apart = run_in_processes(8, 3, slow_first_piece);
  EXPECT_EQ(pieces_run_here, 0);
  ASSERT_EQ(apart.size(), 8u);
  for (std::size_t i = 0; i < apart.size(); ++i)
    EXPECT_EQ(apart[i].substr(0, 4), std::to_string(i) + ":1:") << i;
  EXPECT_EQ(apart[3].size(), 4u + 300'000u);
  EXPECT_EQ(run_in_processes(8, 3, slow_first_piece, {7, 6, 5, 4, 3, 2, 1, 0}), apart);

  const std::vector<std::string> here = run_in_processes(8, 1, slow_first_piece);
  EXPECT_EQ(pieces_run_here, 8);
  for (std::size_t i = 0; i < here.size(); ++i) EXPECT_EQ(here[i].substr(0, 4), std::to_string(i) + ":" + std::to_string(i + 1) + ":");
}

// Pieces 2 and 5 throw, 5 at once and 2 only later: a serial run would have stopped at 2.
std::string failing_piece(std::size_t i) {
  if (i == 2) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (i == 2 || i == 5) throw std::runtime_error("piece " + std::to_string(i) + " refused");
  return "read";
}

TEST(WorkerProcessesTest, TheFirstPieceInOrderThatThrowsOrDiesEndsTheRunWithItsText) {
  const std::vector<std::size_t> backwards = {7, 6, 5, 4, 3, 2, 1, 0};
  for (const int workers : {1, 4})
    for (const std::vector<std::size_t>& start_order : {std::vector<std::size_t>{}, backwards}) {
      try {
        run_in_processes(8, workers, failing_piece, start_order);
        ADD_FAILURE() << workers << " workers: no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "piece 2 refused") << workers;
      }
    }
  try {
    run_in_processes(4, 2, [](std::size_t i) -> std::string {
      if (i == 1) ::raise(SIGKILL);
      return "read";
    });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "the worker process of piece 1 was ended by signal 9");
  }
}

TEST(WorkerProcessesTest, TheWorkerCountComesFromTheEnvironment) {
  const char* const set = std::getenv("ORV_CONTENT_WORKERS");
  const std::string before = set != nullptr ? set : "";
  ::setenv("ORV_CONTENT_WORKERS", "3", 1);
  EXPECT_EQ(content_workers(), 3);
  ::setenv("ORV_CONTENT_WORKERS", "0", 1);
  EXPECT_THROW(content_workers(), std::runtime_error);
  ::setenv("ORV_CONTENT_WORKERS", "2x", 1);
  EXPECT_THROW(content_workers(), std::runtime_error);
  ::unsetenv("ORV_CONTENT_WORKERS");
  EXPECT_GE(content_workers(), 1);
  if (set != nullptr) ::setenv("ORV_CONTENT_WORKERS", before.c_str(), 1);
}

// Without the variable, one worker for each core the process may run on, which may be fewer
// than the machine has.
TEST(WorkerProcessesTest, TheDefaultWorkerCountIsTheCoresTheProcessMayUse) {
  const char* const set = std::getenv("ORV_CONTENT_WORKERS");
  const std::string before = set != nullptr ? set : "";
  ::unsetenv("ORV_CONTENT_WORKERS");
  cpu_set_t allowed;
  ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
  EXPECT_EQ(content_workers(), CPU_COUNT(&allowed));
  // One core taken away, when the process may use more than one.
  if (CPU_COUNT(&allowed) > 1) {
    cpu_set_t fewer = allowed;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
      if (CPU_ISSET(cpu, &fewer)) {
        CPU_CLR(cpu, &fewer);
        break;
      }
    ASSERT_EQ(::sched_setaffinity(0, sizeof fewer, &fewer), 0);
    EXPECT_EQ(content_workers(), CPU_COUNT(&allowed) - 1);
    ::sched_setaffinity(0, sizeof allowed, &allowed);
  }
  if (set != nullptr) ::setenv("ORV_CONTENT_WORKERS", before.c_str(), 1);
}

}  // namespace
}  // namespace orv::content
