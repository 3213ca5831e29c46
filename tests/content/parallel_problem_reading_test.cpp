// The content tool reads the problem sources in worker processes: what it says of them, in
// what order, with what figures and exit status, is what one process reading them in turn says;
// what keeps it from reading (a bad worker count, a collection folder missing, a worker lost)
// ends it with a message and exit status 1.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/content/content_tool.h"

namespace fs = std::filesystem;

namespace {

using orv::test::ToolRun;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The text with every timing ("12.5 s") written "# s": timings differ from run to run.
std::string without_timings(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t k = i;
    while (k < text.size() && is_digit(text[k])) ++k;
    const std::size_t point = k;
    if (k > i && k < text.size() && text[k] == '.') ++k;
    const std::size_t fraction = k;
    while (k < text.size() && is_digit(text[k])) ++k;
    const bool timing = point > i && fraction > point && k > fraction && text.compare(k, 2, " s") == 0 &&
                        (k + 2 == text.size() || !std::isalnum(static_cast<unsigned char>(text[k + 2])));
    if (timing && (i == 0 || !is_digit(text[i - 1]))) {
      out += "# s";
      i = k + 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// The tool's run with its timings blanked.
ToolRun run_content_tool(const std::string& mode, const fs::path& folder, const std::string& workers) {
  ToolRun run = orv::test::run_content_tool(mode, folder, workers);
  run.output = without_timings(run.output);
  return run;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A few shipped sources of each collection, and two refused ones among them: a copy of an
// earlier setup (refused before its answers are read) and a life-and-death problem whose
// stated result its answers do not reach (refused by the reading).
fs::path problem_folder_with_faults() {
  const fs::path shipped = fs::path(ORV_SOURCE_DIR) / "content" / "problems";
  const fs::path folder = fs::temp_directory_path() / ("orv_parallel_problems_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const std::pair<const char*, const char*> copied[] = {
      {"tesuji", "ts06_first_line_atari.sgf"},
      {"tesuji", "ts22_connect_and_die_in_the_corner.sgf"},
      {"life_and_death", "ld01_straight_three.sgf"},
      {"life_and_death", "ld03_bent_three.sgf"},
      {"life_and_death", "ld05_pyramid_four.sgf"},
      {"yose", "yo01_first_line_hane.sgf"},
      {"middle_game", "mg01_cut.sgf"},
  };
  for (const auto& [collection, name] : copied) {
    fs::create_directories(folder / collection);
    fs::copy_file(shipped / collection / name, folder / collection / name);
  }
  fs::copy_file(shipped / "life_and_death" / "ld01_straight_three.sgf", folder / "life_and_death" / "ld02_copy.sgf");
  std::string wrong = read_file(shipped / "life_and_death" / "ld03_bent_three.sgf");
  wrong.replace(wrong.find("RS[dies]"), 8, "RS[lives]");
  std::ofstream(folder / "life_and_death" / "ld04_wrong_result.sgf", std::ios::binary) << wrong;
  return folder;
}

TEST(ParallelProblemReadingTest, WorkerProcessesSayWhatOneProcessSays) {
  const fs::path folder = problem_folder_with_faults();
  for (const char* mode : {"--check-problems", "--audit-problems"}) {
    const ToolRun serial = run_content_tool(mode, folder, "1");
    const ToolRun parallel = run_content_tool(mode, folder, "3");
    EXPECT_EQ(serial.status, 1) << mode << "\n" << serial.output;
    EXPECT_NE(serial.output.find("ld02_copy.sgf: the same position as"), std::string::npos) << serial.output;
    EXPECT_NE(serial.output.find("ld04_wrong_result.sgf"), std::string::npos) << serial.output;
    EXPECT_EQ(parallel.status, serial.status) << mode;
    EXPECT_EQ(parallel.output, serial.output) << mode;
  }
  fs::remove_all(folder);
}

// The first-line atari as it was once shipped: a lone white stone on the second line beside
// a white stone in the corner. The reading cannot settle within its budget what White does
// in the open with no group that lives to join (with White to play first, or after Black's
// first moves on the edge beside the corner stone), so the build refuses the problem, naming
// the question, where it once counted such questions as open and shipped it.
TEST(ParallelProblemReadingTest, TheBuildRefusesAChaseItCannotSettle) {
  const fs::path folder = fs::temp_directory_path() / ("orv_open_chase_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  for (const char* collection : {"tesuji", "yose", "life_and_death", "middle_game"}) fs::create_directories(folder / collection);
  std::ofstream(folder / "tesuji" / "ts06_first_line_atari.sgf", std::ios::binary)
      << "(;GM[1]FF[4]CA[UTF-8]SZ[19]AB[db][cc]AW[ab][cb]GN[Keep them apart]GNZ[分断打吃]"
         "C[Black to capture. The white stone on the second line wants to join the stone in the corner.]"
         "CZ[黑先吃。二路白子想和角上的白子连起来。]TQ[capture]TG[cb]VR[1]"
         "(;B[bb]C[Correct. Black ataris between the white stones and keeps them apart.]"
         "CZ[正解。黑在两个白子之间打吃，把它们分开。]"
         ";W[ca]C[White extends along the first line.]CZ[白在一路长。]"
         ";B[da]C[Black ataris again: White runs out of liberties on the edge.]CZ[黑再打吃，白子在边上没气了。])"
         "(;B[ca]C[Wrong. The atari from the edge pushes White into its friend.]CZ[失败。从边上打吃，把白子赶向它的同伴。]"
         ";W[bb]C[White connects and has plenty of liberties.]CZ[白连上，气很长。]))";
  const ToolRun run = run_content_tool("--check-problems", folder, "1");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("ts06_first_line_atari.sgf"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("cannot be read within the chase budget"), std::string::npos) << run.output;
  fs::remove_all(folder);
}

const char* const kAuthorModes[] = {"--check-problems", "--audit-problems"};

// What cannot run ends the author modes as it ends the build: exit status 1 and a message on
// the error stream, never an abort.
TEST(ParallelProblemReadingTest, ABadWorkerCountOrAMissingCollectionEndsTheRunWithAMessage) {
  const fs::path folder = problem_folder_with_faults();
  for (const char* mode : kAuthorModes) {
    for (const char* workers : {"0", "-3", "abc", "1025"}) {
      const ToolRun run = run_content_tool(mode, folder, workers);
      EXPECT_EQ(run.status, 1) << mode << " " << workers << "\n" << run.output;
      EXPECT_NE(run.output.find(std::string("orv_content: ORV_CONTENT_WORKERS is not a number of processes: ") + workers),
                std::string::npos)
          << mode << " " << workers << "\n" << run.output;
    }
  }
  fs::remove_all(folder / "middle_game");
  for (const char* mode : kAuthorModes) {
    const ToolRun run = run_content_tool(mode, folder, "2");
    EXPECT_EQ(run.status, 1) << mode << "\n" << run.output;
    EXPECT_NE(run.output.find("orv_content: no collection folder " + (folder / "middle_game").string()),
              std::string::npos)
        << mode << "\n" << run.output;
  }
  fs::remove_all(folder);
}

// The live processes whose parent is `pid`: a worker that has ended and waits to be reaped
// (a zombie) takes a signal without effect, so killing it would prove nothing.
std::vector<pid_t> children_of(pid_t pid) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0;
    if (rest >> state >> parent && parent == pid && state != 'Z' && state != 'X') children.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
  }
  return children;
}

// A worker process killed while it reads ends the run with a message naming the signal.
TEST(ParallelProblemReadingTest, AWorkerKilledEndsTheRunWithAMessage) {
  const fs::path output = fs::temp_directory_path() / ("orv_killed_worker_" + std::to_string(::getpid()) + ".txt");
  for (const char* mode : kAuthorModes) {
    // The shipped problems read on two workers take long enough to find one at work.
    const pid_t tool = ::fork();
    ASSERT_GE(tool, 0);
    if (tool == 0) {
      ::setenv("ORV_CONTENT_WORKERS", "2", 1);
      ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      std::FILE* out = std::freopen(output.c_str(), "w", stdout);
      if (out == nullptr || ::dup2(::fileno(stdout), 2) < 0) ::_exit(127);
      const std::string problems = (fs::path(ORV_SOURCE_DIR) / "content" / "problems").string();
      ::execl(ORV_CONTENT_TOOL, ORV_CONTENT_TOOL, mode, problems.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // A worker caught while it exits after sending its text takes the signal without effect,
    // and the run goes on: so every live worker is killed until the run ends, and the first
    // one killed at work ends it.
    bool killed = false;
    int status = 0;
    for (;;) {
      const pid_t ended = ::waitpid(tool, &status, WNOHANG);
      if (ended == tool) break;
      ASSERT_EQ(ended, 0) << mode;
      for (const pid_t worker : children_of(tool))
        if (::kill(worker, SIGKILL) == 0) killed = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string said = read_file(output);
    ASSERT_TRUE(killed) << mode << ": no worker process found\n" << said;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << mode << " status " << status << "\n" << said;
    EXPECT_NE(said.find("was ended by signal 9"), std::string::npos) << mode << "\n" << said;
  }
  fs::remove(output);
}

}  // namespace
