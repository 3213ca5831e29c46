#pragma once
// Runs the start-up probe (bench/startup/startup_probe.cpp) in a fresh process and reads
// the three figures it writes.

#include <chrono>
#include <string>

namespace orv::bench {

struct ProbeOutput {
  std::chrono::steady_clock::time_point started;  // just before the process was made
  long long first = 0;  // the mode's time in ns (see the probe)
  long long cpu_us = 0;
  long peak_rss_kb = 0;
};

// Throws std::runtime_error when the probe fails.
ProbeOutput run_probe(const std::string& mode, const std::string& folder);

}  // namespace orv::bench
