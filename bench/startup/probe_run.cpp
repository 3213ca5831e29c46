/*
 * Forks a child whose standard output is a pipe, runs the probe there on the offscreen platform,
 * reads the pipe to its end, waits for the child and parses its three figures; a failed pipe or
 * fork, a nonzero exit or fewer than three figures throws.
 */
#include "bench/startup/probe_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace orv::bench {

ProbeOutput run_probe(const std::string& mode, const std::string& folder) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  ProbeOutput result;
  // Taken before fork, so the timed span includes making the process.
  result.started = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execl(ORV_STARTUP_PROBE, ORV_STARTUP_PROBE, mode.c_str(), folder.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(text.c_str(), "%lld %lld %ld", &result.first, &result.cpu_us,
                  &result.peak_rss_kb) != 3)
    throw std::runtime_error("the probe failed: " + mode);
  return result;
}

}  // namespace orv::bench
