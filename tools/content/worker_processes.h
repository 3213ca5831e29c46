#pragma once
// Independent pieces of the content build run side by side, each in a child process of its
// own. The problem checks read through the program's tactical reader, which works on global
// board slots and a global search-node pool: threads would share them, while a forked child
// has its own copy of everything, as it stood when the piece began.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace orv::content {

// How many child processes the content build runs at once: the number in the environment
// variable ORV_CONTENT_WORKERS when set (1 runs every piece in the build's own process, one
// after the other), else one for each core the process may run on (its CPU affinity).
// Throws when the variable is not a number from 1 to 1024.
int content_workers();

// Runs work(0) .. work(count - 1) and returns what each returned, in index order, whatever
// order they end in. With more than one worker each piece runs in a child process forked for
// it, at most `workers` at a time, and its text comes back through a pipe; with one, each runs
// in this process. A piece reports its own faults in the text it returns: one that throws ends
// the run with a std::runtime_error of the same text (the first piece's in index order that
// did, as a serial run would), one whose process dies with one that says so; the children
// still running are then stopped. `start_order`, when given, lists every index once, in the
// order the children start: the longest pieces first keep one from running on alone at the end.
std::vector<std::string> run_in_processes(std::size_t count, int workers,
                                          const std::function<std::string(std::size_t)>& work,
                                          std::vector<std::size_t> start_order = {});

}  // namespace orv::content
