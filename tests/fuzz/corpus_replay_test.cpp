// Every input kept in fuzz/corpus/<target>/ (the inputs that once broke a reader, and
// tricky valid files) runs through its fuzz target again, so the readers stay mended
// without a fuzzing compiler. A target whose contract breaks aborts the test program.

#include <gtest/gtest-spi.h>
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

fs::path corpus_folder(const std::string& target) {
  return fs::path(ORV_SOURCE_DIR) / "fuzz" / "corpus" / target;
}

// Runs every file of the folder through the target, in name order. A folder that is missing
// or holds no input fails, naming the folder: a replay of nothing would pass having checked
// nothing.
void replay_folder(const fuzz::NamedTarget& target, const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  if (files.empty()) {
    ADD_FAILURE() << "no kept input for the fuzz target " << target.name << " in " << folder.string();
    return;
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
}

TEST(FuzzCorpusReplay, EveryKeptInputPassesItsTarget) {
  for (const fuzz::NamedTarget& target : fuzz::all_targets()) replay_folder(target, corpus_folder(target.name));
  // The targets' scratch program folder is left behind by the fuzzer, not by the tests.
  std::error_code ignored;
  fs::remove_all(fuzz::scratch_folder(), ignored);
}

// A target whose folder is missing, empty, or holds only a folder has nothing replayed: that
// fails and names the folder, whatever the target.
TEST(FuzzCorpusReplay, AFolderWithoutInputsFailsNamingIt) {
  const fs::path base = fs::temp_directory_path() / "orv-corpus-replay-test";
  std::error_code ignored;
  fs::remove_all(base, ignored);
  fs::create_directories(base / "empty");
  fs::create_directories(base / "only_a_folder" / "inner");
  for (const char* name : {"missing", "empty", "only_a_folder"}) {
    const fs::path folder = base / name;
    SCOPED_TRACE(name);
    EXPECT_NONFATAL_FAILURE(replay_folder(fuzz::all_targets()[0], folder), folder.string());
  }
  fs::remove_all(base, ignored);
}

}  // namespace
}  // namespace orv
