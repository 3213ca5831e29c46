// The content tool reads the problem sources in worker processes: what it says of them, in
// what order, with what figures and exit status, is what one process reading them in turn says.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  std::string output;  // the timings blanked: they differ from run to run
  int status = -1;
};

ToolRun run_content_tool(const std::string& mode, const fs::path& folder, int workers) {
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 ORV_CONTENT_WORKERS=" + std::to_string(workers) + " '" +
                              ORV_CONTENT_TOOL + "' " + mode + " '" + folder.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  return {std::regex_replace(output, std::regex("[0-9]+\\.[0-9]+ s\\b"), "# s"),
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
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
    const ToolRun serial = run_content_tool(mode, folder, 1);
    const ToolRun parallel = run_content_tool(mode, folder, 3);
    EXPECT_EQ(serial.status, 1) << mode << "\n" << serial.output;
    EXPECT_NE(serial.output.find("ld02_copy.sgf: the same position as"), std::string::npos) << serial.output;
    EXPECT_NE(serial.output.find("ld04_wrong_result.sgf"), std::string::npos) << serial.output;
    EXPECT_EQ(parallel.status, serial.status) << mode;
    EXPECT_EQ(parallel.output, serial.output) << mode;
  }
  fs::remove_all(folder);
}

// The first-line atari as it was once shipped: a lone white stone on the second line beside
// a white stone in the corner. The reading cannot settle within its budget what Black's
// first moves on the edge beside the corner stone do, so the build refuses the problem,
// naming the first of them, where it once counted such questions as open and shipped it.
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
  const ToolRun run = run_content_tool("--check-problems", folder, 1);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("ts06_first_line_atari.sgf"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("the first move ca cannot be read within the chase budget"), std::string::npos) << run.output;
  fs::remove_all(folder);
}

}  // namespace
