#pragma once
// The content tool run as an author runs it, for the tests of what it says and how it ends.

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace orv::test {

struct ToolRun {
  std::string output;  // the standard output and the error stream together
  int status = -1;     // the exit status; -1 when the tool did not exit (a signal ended it)
};

// `orv_content <mode> <folder>` with ORV_CONTENT_WORKERS set to `workers`.
inline ToolRun run_content_tool(const std::string& mode, const std::filesystem::path& folder,
                                const std::string& workers) {
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 ORV_CONTENT_WORKERS='" + workers + "' '" +
                              ORV_CONTENT_TOOL + "' " + mode + " '" + folder.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {"cannot run " + command, -1};
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = ::pclose(pipe);
  return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace orv::test
