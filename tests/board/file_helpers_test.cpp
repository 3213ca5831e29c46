/*
 * Checks the path and file helpers. Paths are split into extension, base name, folder and parent;
 * SGF names with Chinese characters are renamed to ASCII; random_int is traced through scripted
 * random values; file existence and checked copy are tested; shell_open's filter and the file
 * addresses it builds are checked. The ServicesTest fixture supplies the scripted random source,
 * an opener that records addresses instead of opening them, and the message recorder.
 * program_folder() is the folder the file tests write into.
 */
#include "board/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/program_folder.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Expected results of each helper for one path. A null base or folder means that helper must throw
// std::invalid_argument.
struct PathCase {
  const char* path;
  const char* extension;
  const char* base;  // nullptr: an error
  const char* dir;
  const char* folder;  // nullptr: an error
  const char* parent;
};

TEST(PathHelpers, SplitPathsAsTheFileViewsShowThem) {
  // Both separators are accepted and results come back lowercased. The extension is the text after
  // the last dot even across a separator ("folder\\file"), or the whole path when there is no dot.
  const PathCase cases[] = {
      {"D:\\Go\\Lessons\\Game 1.SGF", "sgf", "game 1", "d:\\go\\lessons\\", "lessons", "d:\\go\\"},
      {"/home/u/Go/Game.SGF", "sgf", "game", "/home/u/go/", "go", "/home/u/"},
      {"D:/Go\\mixed/a.b.Sgf", "sgf", "a.b", "d:/go\\mixed/", "mixed", "d:/go\\"},
      {"c:\\a.sgf", "sgf", "a", "c:\\", "", "c:"},
      {"Game.SGF", "sgf", "game", "", nullptr, nullptr},
      {"abc", "abc", nullptr, "", nullptr, nullptr},
      {"C:\\My.Folder\\file", "folder\\file", nullptr, "c:\\my.folder\\", "my.folder", "c:\\"},
      {"C:\\Go\\game", "c:\\go\\game", nullptr, "c:\\go\\", "go", "c:\\"},
      {"", "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(file_extension(c.path), c.extension);
    if (c.base)
      EXPECT_EQ(file_base_name(c.path), c.base);
    else
      EXPECT_THROW(file_base_name(c.path), std::invalid_argument);
    EXPECT_EQ(dir_path(c.path), c.dir);
    // dir_name and parent_dir_path throw on the same paths: those with no named folder.
    if (c.folder) {
      EXPECT_EQ(dir_name(c.path), c.folder);
      EXPECT_EQ(parent_dir_path(c.path), c.parent);
    } else {
      EXPECT_THROW(dir_name(c.path), std::invalid_argument);
      EXPECT_THROW(parent_dir_path(c.path), std::invalid_argument);
    }
  }
}

TEST(PathHelpers, AsciiNamesForChineseSgfNames) {
  // The counter is set to 6 so the numbered names below are known in advance.
  sgf_name_counter() = 6;
  // ASCII letters after the Chinese part are kept, lowercased, and the counter does not move.
  EXPECT_EQ(sgf_ascii_name("围棋Game.sgf"), "GO_game_kifu.sgf");
  EXPECT_EQ(sgf_name_counter(), 6);
  // A name with no ASCII part takes the next number, 7, then 8, and its extension is lowercased.
  EXPECT_EQ(sgf_ascii_name("围棋.sgf"), "GO_7_kifu.sgf");
  EXPECT_EQ(sgf_ascii_name("定式.SGF"), "GO_8_kifu.sgf");
  EXPECT_EQ(sgf_name_counter(), 8);
  // ASCII-only names, names where ".sgf" is not the ending, and names without ".sgf" all pass
  // unchanged and take no number.
  EXPECT_EQ(sgf_ascii_name("Game.SGF"), "Game.SGF");
  EXPECT_EQ(sgf_ascii_name("abc.sgf"), "abc.sgf");
  EXPECT_EQ(sgf_ascii_name(".sgf围棋"), ".sgf围棋");
  EXPECT_EQ(sgf_ascii_name("围棋"), "围棋");
  EXPECT_EQ(sgf_name_counter(), 8);
}

class FileHelpersTest : public test::ServicesTest {};

TEST_F(FileHelpersTest, RandomIntFollowsItsRoundingAndClamping) {
  // r x 10 rounded half to even, plus one; 10 itself is moved to 9, 11 stays.
  const struct {
    double r;
    int expected;
  } cases[] = {{0.0, 1},   {0.04, 1},  {0.05, 1},  {0.051, 2}, {0.15, 3},   {0.25, 3},
               {0.849, 9}, {0.85, 9},  {0.851, 9}, {0.949, 9}, {0.951, 11}, {0.9999, 11}};
  for (const auto& c : cases) {
    // The scripted source returns this single value for the next draw.
    random.values = {c.r};
    random.position = 0;
    EXPECT_EQ(random_int(10), c.expected) << "r = " << c.r;
  }
  EXPECT_EQ(random.reseeds, static_cast<int>(std::size(cases))) << "re-seeded on every call";
  // Probabilities for n = 10 over a fine grid of r: 10 never, 11 with 1/20.
  int counts[13] = {};
  const int steps = 100000;
  for (int i = 0; i < steps; ++i) {
    // Midpoints of 100000 equal steps over [0, 1), so each result's share equals the width of its
    // interval of r.
    random.values = {(i + 0.5) / steps};
    random.position = 0;
    ++counts[random_int(10)];
  }
  EXPECT_EQ(counts[10], 0);
  // 11 comes from r above 0.95 and 1 from r up to 0.05, each 5% of the grid.
  EXPECT_NEAR(counts[11] / double(steps), 0.05, 0.001);
  EXPECT_NEAR(counts[1] / double(steps), 0.05, 0.001);
  EXPECT_NEAR(counts[9] / double(steps), 0.20, 0.001) << "9 takes the draws of 9 and 10";
  EXPECT_NEAR(counts[5] / double(steps), 0.10, 0.001);
}

TEST_F(FileHelpersTest, FileExistsAndCheckedCopy) {
  const fs::path dir = program_folder();
  test::write_file_bytes(dir / "a.txt", "hello");
  EXPECT_EQ(file_exists((dir / "a.txt").string()), 1);
  // A path to a folder counts as not existing.
  EXPECT_EQ(file_exists(dir.string()), 0) << "a folder is not a file";
  EXPECT_EQ(file_exists((dir / "none").string()), 0);

  test::write_file_bytes(dir / "b.txt", "old");
  EXPECT_EQ(copy_file_checked((dir / "a.txt").string(), (dir / "b.txt").string()), 1);
  EXPECT_EQ(test::read_file_bytes(dir / "b.txt"), "hello");
  // A copy from a missing source returns 0 and leaves the target's old contents.
  EXPECT_EQ(copy_file_checked((dir / "missing").string(), (dir / "b.txt").string()), 0);
  EXPECT_EQ(test::read_file_bytes(dir / "b.txt"), "hello");
  // A copy into a folder that does not exist fails with 0.
  EXPECT_EQ(copy_file_checked((dir / "a.txt").string(), (dir / "no/such/dir/c.txt").string()), 0);
}

TEST_F(FileHelpersTest, ShellOpenPassesOnlyWebPagesAndLocalDocuments) {
  const fs::path dir = program_folder();
  fs::create_directories(dir / "help");
  test::write_file_bytes(dir / "help" / "index.htm", "<html></html>");
  test::write_file_bytes(dir / "x.desktop", "[Desktop Entry]");
  test::write_file_bytes(dir / "run.sh", "#!/bin/sh");

  shell_open("https://example.org/a");
  shell_open("HTTP://example.org/b");
  shell_open((dir / "help" / "index.htm").string());
  ASSERT_EQ(opener.opened.size(), 3u);
  EXPECT_EQ(opener.opened[0], "https://example.org/a");
  EXPECT_EQ(opener.opened[2].rfind("file://", 0), 0u);
  EXPECT_TRUE(messages.shown.empty());

  // Refused targets: a desktop entry, a relative path, a shell script, a file: address, a missing
  // document, a path outside the program folder, a javascript: address and an empty string.
  const std::string refused[] = {(dir / "x.desktop").string(),
                                 "../../bin/sh",
                                 (dir / "run.sh").string(),
                                 "file:///etc/passwd",
                                 (dir / "help" / "missing.htm").string(),
                                 "/etc/hostname.txt",
                                 "javascript:alert(1)",
                                 ""};
  for (const auto& target : refused) shell_open(target);
  EXPECT_EQ(opener.opened.size(), 3u);
  // Each refused target shows one message and opens nothing.
  EXPECT_EQ(messages.shown.size(), std::size(refused));
}

// A document's name may hold characters that mean something in an address: "#" starts a
// fragment, so "x.desktop#.htm" written as it stands would open x.desktop. The address
// must name exactly the document that was checked.
TEST_F(FileHelpersTest, ShellOpenAddressesNameExactlyTheCheckedDocument) {
  const fs::path dir = program_folder();
  test::write_file_bytes(dir / "x.desktop", "[Desktop Entry]");
  // Names holding '#', '?', a '%' followed by hex digits, and spaces with non-ASCII characters.
  const char* names[] = {"x.desktop#.htm", "a?b.txt", "50%25.pdf", "第 1 课.html"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    test::write_file_bytes(dir / text_path(name), "<html></html>");
    opener.opened.clear();
    shell_open(path_text(dir / text_path(name)));
    ASSERT_EQ(opener.opened.size(), 1u);
    const std::string url = opener.opened[0];
    ASSERT_EQ(url.rfind("file://", 0), 0u);
    std::string decoded;
    for (std::size_t i = 7; i < url.size(); ++i) {
      const char c = url[i];
      EXPECT_TRUE(c != '#' && c != '?' && c != ' ' && static_cast<unsigned char>(c) < 0x80)
          << "a raw '" << c << "' in " << url;
      if (c == '%' && i + 2 < url.size()) {
        decoded += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        decoded += c;
      }
    }
    // The decoded address must equal the canonical path. For example, "50%25.pdf" has to be sent
    // as "50%2525.pdf" so that it decodes back to "50%25.pdf".
    EXPECT_EQ(decoded, path_text(fs::canonical(dir / text_path(name))));
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace orv
