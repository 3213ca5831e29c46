#pragma once
// The process's memory as Linux reports it, for the benchmarks' peak-memory figures.

#include <string>

namespace orv::test {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
long status_kb(const std::string& field);

// Lets VmHWM start again from the current resident size; false where that is not possible.
bool reset_peak_memory();

}  // namespace orv::test
