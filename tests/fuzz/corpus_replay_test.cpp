// Every input kept in fuzz/corpus/<target>/ (the inputs that once broke a reader, and
// tricky valid files) runs through its fuzz target again, so the readers stay mended
// without a fuzzing compiler. A target whose contract breaks aborts the test program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus_files(const std::string& target) {
  std::vector<fs::path> files;
  const fs::path folder = fs::path(ORV_SOURCE_DIR) / "fuzz" / "corpus" / target;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(FuzzCorpusReplay, EveryKeptInputPassesItsTarget) {
  for (const fuzz::NamedTarget& target : fuzz::all_targets()) {
    for (const fs::path& file : corpus_files(target.name)) {
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
  }
  // The targets' scratch program folder is left behind by the fuzzer, not by the tests.
  std::error_code ignored;
  fs::remove_all(fuzz::scratch_folder(), ignored);
}

}  // namespace
}  // namespace orv
