/*
 * Checks that resolve_in_folder turns a relative name from data into a path inside a base folder,
 * matching each part case-insensitively and accepting either slash, and gives nullopt for any name
 * that would leave the folder. resolve_program_path does the same against the test's folder and
 * throws instead.
 */
#include "common/program_folder.h"

#include <gtest/gtest.h>

#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class ResolveInFolderTest : public test::ServicesTest {};

TEST_F(ResolveInFolderTest, NamesFromDataFindTheirFileWhateverTheCaseAndStayInTheFolder) {
  const fs::path base = fs::weakly_canonical(folder->path());
  const fs::path course = base / "go" / "go05_Learn_Tesuji_学手筋";
  fs::create_directories(course);
  test::write_file_bytes(course / "Tesuji.orf3", "x");
  test::write_file_bytes(base / "go" / "Both.sgf", "x");
  test::write_file_bytes(base / "go" / "both.SGF", "x");
  // A link inside the folder that points outside it: go/link/passwd matches Link
  // case-insensitively and must be refused rather than followed.
  fs::create_symlink("/etc", base / "go" / "Link");
  struct Case {
    std::string name;
    std::optional<fs::path> path;  // nullopt: refused
  };
  const Case cases[] = {
      {"go/go05_Learn_Tesuji_学手筋/Tesuji.orf3", course / "Tesuji.orf3"},
      {"GO\\GO05_learn_tesuji_学手筋\\TESUJI.ORF3", course / "Tesuji.orf3"},
      // The exact spelling first; among several others, the first by name.
      {"go/both.SGF", base / "go" / "both.SGF"},
      {"go/BOTH.sgf", base / "go" / "Both.sgf"},
      // A missing name keeps its spelling from where it stops matching.
      {"Go/nothing/Tesuji.orf3", base / "go" / "nothing" / "Tesuji.orf3"},
      {"go/../go/both.SGF", base / "go" / "both.SGF"},
      {"../outside.orv2", std::nullopt},
      {"go\\..\\..\\outside", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"go/link/passwd", std::nullopt},
      {"go/..", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(resolve_in_folder(base, c.name), c.path);
  }
  // Neither file is spelled exactly both.sgf, so of Both.sgf and both.SGF the first by name is
  // taken, as in the go/BOTH.sgf case.
  EXPECT_EQ(resolve_program_path("GO/both.sgf"), base / "go" / "Both.sgf");
  // Where resolve_in_folder gives nullopt, this throws std::invalid_argument instead.
  EXPECT_THROW(resolve_program_path("../x"), std::invalid_argument);
}

}  // namespace
}  // namespace orv
