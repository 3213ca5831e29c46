#pragma once
// The whole import of an SGF file timed (import_sgf_file: the file read, each game's charset
// settled and its bytes decoded, the text parsed, the first game merged into the record
// tree), with the file's size and whether it imported as counters.

#include <benchmark/benchmark.h>

#include <string>

#include "common/program_folder.h"
#include "records/record_tree.h"
#include "records/sgf_import.h"
#include "tests/support/service_doubles.h"

namespace orv::bench {

inline void time_file_import(benchmark::State& state, const std::string& bytes) {
  test::TempProgramFolder folder;
  const std::string path = path_text(folder.path() / "record.sgf");
  test::write_file_bytes(path, bytes);
  empty_record_tree();  // the tree's table is allocated once for the program's run
  bool imported = false;
  for (auto _ : state) {
    const SgfImportResult r = import_sgf_file(path, {});
    imported = r.ok();
    benchmark::DoNotOptimize(imported);
  }
  state.counters["KB"] = static_cast<double>(bytes.size()) / 1000;
  state.counters["imported"] = imported ? 1 : 0;
}

}  // namespace orv::bench
