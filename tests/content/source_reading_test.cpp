// The content sources are the program's own and must be whole. A shipped source spoiled by
// one edit, as an author's slip or a file cut short leaves it, is refused by the source
// reader, by the content build and by the author modes of the tool, each naming the source
// and the fault, where the forgiving reader of files from the world would ship what stands
// before the cut, a pass for a point off the board, or a problem only replayed. So is a
// source whose bytes are not UTF-8 text (saved as GBK or UTF-16, holding a NUL or a stray
// byte), where the build would ship bytes no reader of UTF-8 can show; the refusal quotes
// such a byte as an escape, and stays one readable line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/templates.h"
#include "common/program_folder.h"
#include "common/text_encoding.h"
#include "tests/content/content_tool.h"
#include "tests/support/service_doubles.h"
#include "tools/content/content_steps.h"
#include "tools/content/sgf_source.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

const fs::path kShipped = fs::path(ORV_SOURCE_DIR) / "content" / "problems";

std::string shipped_text(const fs::path& source) {
  std::ifstream in(kShipped / source, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One edit of a shipped source: the text cut just before `at`, or `at` (its first
// occurrence) replaced by `becomes`. The refusal names the source and holds `named`.
struct Spoiling {
  const char* what;
  const char* source;
  const char* at;
  const char* becomes;  // nullptr: the text is cut before `at`
  const char* named;
};

constexpr const char* kLd01 = "life_and_death/ld01_straight_three.sgf";
constexpr const char* kTs01 = "tesuji/ts01_shut_in.sgf";
constexpr const char* kYo05 = "yose/yo05_monkey_jump.sgf";

const Spoiling kSpoilings[] = {
    // Cut short: every cut leaves a variation open, or a value, or a property without one.
    {"cut before the wrong lines", kLd01, "(;B[aa]C[Wrong", nullptr, "the tree is not closed"},
    {"cut before a variation's \")\"", kLd01, ")\n(;B[aa]", nullptr, "the tree is not closed"},
    {"cut between two nodes", kLd01, ";W[aa]", nullptr, "the tree is not closed"},
    {"cut before the last \")\"", kLd01, ")\n", nullptr, "the tree is not closed"},
    {"cut in the middle of a comment", kLd01, "直三的中间", nullptr, "inside the value"},
    {"cut in the middle of a property name", kLd01, "Z[正解", nullptr, "a property without a value"},
    {"cut in the middle of a move", kYo05, "t]C[White plays elsewhere", nullptr, "inside the value"},
    {"cut in the middle of the setup", kTs01, "a][cb]", nullptr, "inside the value"},
    // Text outside the tree's grammar, which the forgiving reader drops.
    {"a \")\" too many", kLd01, "活棋。]))", "活棋。])))", "text after the game tree"},
    {"a second game tree", kLd01, "活棋。]))", "活棋。]))(;B[aa])", "text after the game tree"},
    {"a node after the variations", kLd01, ")\n(;B[ca]", ")\n;W[ff]\n(;B[ca]", "a node outside the moves"},
    {"text between the properties", kLd01, "RS[dies]", "RS[dies]rs[dies]", "unexpected text"},
    {"Chinese text between the properties", kLd01, "RS[dies]", "RS[dies]x直三的中间", "unexpected text \"x直三的中间"},
    // Empty where a point, a move, a word or a number is needed.
    {"AB empty", kLd01, "AB[ea]", "AB[]", "AB[]"},
    {"AW empty", kLd01, "AW[da]", "AW[]", "AW[]"},
    {"TQ empty", kTs01, "TQ[capture]", "TQ[]", "TQ[]"},
    {"VR empty", kLd01, "VR[1]", "VR[]", "VR[]"},
    {"LN empty", kTs01, "TQ[capture]", "TQ[capture]LN[]", "LN[]"},
    {"RG empty", kLd01, "RG[aa:db]", "RG[]", "RG[]"},
    {"TG empty", kLd01, "TG[ab]", "TG[]", "TG[]"},
    {"RS empty", kLd01, "RS[dies]", "RS[]", "RS[]"},
    {"YV empty", kYo05, "YV[0]", "YV[]", "YV[]"},
    {"a move empty", kLd01, ";B[ca]C[Black captures", ";B[]C[Black captures", "B[]"},
    // Off the board.
    {"a setup stone on the pass", kLd01, "AB[ea]", "AB[tt]", "AB[tt]"},
    {"a setup stone off the board", kLd01, "AB[ea]", "AB[zz]", "AB[zz]"},
    {"a move off the board", kLd01, ";W[aa]C[White takes", ";W[at]C[White takes", "W[at]"},
    {"the target off the board", kLd01, "TG[ab]", "TG[tt]", "TG[tt]"},
    {"a region's corner off the board", kLd01, "RG[aa:db]", "RG[aa:dz]", "RG[aa:dz]"},
    {"a counted region off the board", kYo05, "YR[ea:ia]", "YR[ea:iz]", "YR[ea:iz]"},
    // Numbers that are not numbers, or out of their range; words not among their own.
    {"LN a word", kTs01, "TQ[capture]", "TQ[capture]LN[five]", "LN[five]"},
    {"LN too long a number", kTs01, "TQ[capture]", "TQ[capture]LN[99999999999]", "LN[99999999999]"},
    {"LN below its range", kTs01, "TQ[capture]", "TQ[capture]LN[1]", "LN[1]"},
    {"YV a word", kYo05, "YV[0]", "YV[none]", "YV[none]"},
    {"YV beyond its range", kYo05, "YV[0]", "YV[400]", "YV[400]"},
    {"TQ a word not its own", kTs01, "TQ[capture]", "TQ[catch]", "TQ[catch]"},
    {"VR a symmetry twice", kLd01, "VR[1]", "VR[11]", "VR[11]"},
    {"another board size", kLd01, "SZ[19]", "SZ[13]", "SZ[13]"},
    {"LN twice", kTs01, "TQ[capture]", "TQ[capture]LN[3][4]", "LN holds more than one value"},
    {"a property the sources do not use", kLd01, ";B[ca]C[Black captures", ";B[ca]LB[ca:A]C[Black captures",
     "a property the content sources do not use: LB"},
    // A node that is not one move in turn.
    {"a node without a move", kLd01, ";W[aa]C[White takes", ";C[White takes", "holds no move"},
    {"a node with two moves", kLd01, ";W[aa]C[White takes", ";W[aa]B[ca]C[White takes", "holds two moves"},
    {"a move out of turn", kLd01, ";W[aa]C[White takes", ";B[aa]C[White takes", "out of turn"},
    {"a comment twice", kYo05, ";W[tt]C[White plays elsewhere.]", ";W[tt]C[White plays elsewhere.]C[Twice.]",
     "C holds more than one value"},
};

// A spoiling of a shipped source's bytes, as an editor saving in another charset, a stray
// byte or a copy cut short leaves them. `spoil` gives the copy and where its fault stands.
struct Spoiled {
  std::string text;
  std::size_t fault;
};

struct ByteSpoiling {
  const char* what;
  const char* source;
  Spoiled (*spoil)(std::string text);
  const char* named;
};

// The text with the first `at` replaced by `becomes`; the fault where the two first differ.
Spoiled put(std::string text, std::string_view at, std::string_view becomes) {
  const std::size_t where = text.find(at);
  if (where == std::string::npos) return {text, 0};
  const auto changed = std::mismatch(at.begin(), at.end(), becomes.begin(), becomes.end());
  text.replace(where, at.size(), becomes);
  return {text, where + static_cast<std::size_t>(changed.first - at.begin())};
}

// The text in UTF-16, big- or little-endian, with or without its byte-order mark.
Spoiled in_utf16(const std::string& text, bool big, bool mark) {
  std::string out;
  const auto unit = [&](unsigned u) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    out += big ? high : low;
    out += big ? low : high;
  };
  if (mark) unit(0xFEFF);
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    unsigned point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    if (point < 0x10000) {
      unit(point);
    } else {
      unit(0xD800 + ((point - 0x10000) >> 10));
      unit(0xDC00 + ((point - 0x10000) & 0x3FF));
    }
  }
  return {out, 0};
}

// "正解" as GBK writes it: D5 is no lead byte of UTF-8 before FD.
constexpr std::string_view kCorrectInGbk = "\xD5\xFD\xBD\xE2";

const ByteSpoiling kByteSpoilings[] = {
    {"CA[UTF-8] over GBK bytes", kLd01, [](std::string t) { return put(t, "正解", kCorrectInGbk); },
     "the byte \\xD5"},
    {"GBK bytes and no CA", kLd01,
     [](std::string t) { return put(put(t, "CA[UTF-8]", "").text, "正解", kCorrectInGbk); },
     "the byte \\xD5"},
    {"CA[GBK] over GBK bytes", kLd01,
     [](std::string t) { return put(put(t, "CA[UTF-8]", "CA[GBK]").text, "正解", kCorrectInGbk); }, "CA[GBK]"},
    {"a lone 0xFF", kLd01, [](std::string t) { return put(t, "captures the", "captures\xFF the"); },
     "the byte \\xFF"},
    {"a NUL in a comment", kLd01, [](std::string t) { return put(t, "takes a liberty", "takes\0 a liberty"sv); },
     "\\x00"},
    {"a NUL between two nodes", kLd01, [](std::string t) { return put(t, "\n;W[aa]", "\n\0;W[aa]"sv); }, "\\x00"},
    {"a control byte in a comment", kLd01, [](std::string t) { return put(t, "takes a liberty", "takes\a a liberty"); },
     "\\x07"},
    {"cut inside the last character", kLd01,
     [](std::string t) {
       const std::size_t last = t.rfind("活棋");
       return Spoiled{t.substr(0, last + 2), last};
     },
     "ends inside a UTF-8 character, \\xE6\\xB4"},
    {"a UTF-8 byte-order mark", kLd01, [](std::string t) { return Spoiled{"\xEF\xBB\xBF" + t, 0}; },
     "byte-order mark \\xEF\\xBB\\xBF"},
    {"UTF-16 little-endian with its mark", kLd01, [](std::string t) { return in_utf16(t, false, true); }, "UTF-16"},
    {"UTF-16 big-endian with its mark", kLd01, [](std::string t) { return in_utf16(t, true, true); }, "UTF-16"},
    {"UTF-16 little-endian without a mark", kLd01, [](std::string t) { return in_utf16(t, false, false); }, "UTF-16"},
    {"UTF-16 big-endian without a mark", kLd01, [](std::string t) { return in_utf16(t, true, false); }, "UTF-16"},
};

std::string spoiled_text(const Spoiling& s) {
  std::string text = shipped_text(s.source);
  const std::size_t at = s.becomes == nullptr ? text.rfind(s.at) : text.find(s.at);
  EXPECT_NE(at, std::string::npos) << s.what << ": the shipped source has changed";
  if (at == std::string::npos) return text;
  if (s.becomes == nullptr) return text.substr(0, at);
  return text.replace(at, std::string(s.at).size(), s.becomes);
}

// Where an edit puts its fault, as the refusal names it: "line n" of the first character the
// edit changes. Empty for a cut, whose refusal names where the part left open begins.
std::string edited_line(const Spoiling& s) {
  if (s.becomes == nullptr) return {};
  const std::string text = shipped_text(s.source);
  const std::string at = s.at;
  const std::string becomes = s.becomes;
  std::size_t first = text.find(at);
  if (first == std::string::npos) return {};
  const auto changed = std::mismatch(at.begin(), at.end(), becomes.begin(), becomes.end());
  first += static_cast<std::size_t>(changed.first - at.begin());
  return "line " + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(first), '\n'));
}

// A spoiled copy of a shipped source, of either table, with what its refusal names: `named`
// and the line of the fault ("line n"; empty for a cut, whose refusal names where the part
// left open begins).
struct SpoiledCopy {
  std::string what;
  std::string source;
  std::string text;
  std::string named;
  std::string line;
};

std::string line_of(const Spoiled& s) {
  const auto before = static_cast<std::ptrdiff_t>(s.fault);
  return "line " + std::to_string(1 + std::count(s.text.begin(), s.text.begin() + before, '\n'));
}

std::vector<SpoiledCopy> spoiled_copies() {
  std::vector<SpoiledCopy> copies;
  for (const Spoiling& s : kSpoilings) copies.push_back({s.what, s.source, spoiled_text(s), s.named, edited_line(s)});
  for (const ByteSpoiling& s : kByteSpoilings) {
    const std::string shipped = shipped_text(s.source);
    const Spoiled spoiled = s.spoil(shipped);
    EXPECT_NE(spoiled.text, shipped) << s.what << ": the shipped source has changed";
    copies.push_back({s.what, s.source, spoiled.text, s.named, line_of(spoiled)});
  }
  return copies;
}

// The refusal names the fault and, for an edit, its line: a value the source cannot hold as
// a fault of the tree's shape does. It is one line of UTF-8 text, whatever bytes the source
// holds: a NUL, a control byte or a byte of another charset is quoted as an escape.
void expect_named(const std::string& said, const SpoiledCopy& s, const std::string& context) {
  EXPECT_NE(said.find(s.named), std::string::npos) << context << s.what << ": " << said;
  const bool readable = is_valid_utf8(said) && std::none_of(said.begin(), said.end(), [](char c) {
                          return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                        });
  EXPECT_TRUE(readable) << context << s.what << ": not one line of UTF-8 text: " << said;
  const std::string& line = s.line;
  if (line.empty()) return;
  const std::size_t at = said.find(line);
  const bool whole = at != std::string::npos &&
                     (at + line.size() == said.size() || !std::isdigit(static_cast<unsigned char>(said[at + line.size()])));
  EXPECT_TRUE(whole) << context << s.what << ": " << said << "\n  does not name " << line;
}

TEST(SourceReadingTest, EverySpoiledCopyOfAShippedSourceIsRefusedNamingItAndTheFault) {
  for (const SpoiledCopy& s : spoiled_copies()) {
    const std::string name = (kShipped / s.source).string();
    try {
      content::parse_source_tree(s.text, name);
      ADD_FAILURE() << s.what << ": read";
    } catch (const std::runtime_error& e) {
      const std::string said = e.what();
      EXPECT_EQ(said.rfind(name + ": ", 0), 0u) << s.what << ": " << said;
      expect_named(said, s, "");
    }
  }
}

// The table sources and the pattern diagrams are read through the same check of their bytes.
TEST(SourceReadingTest, ATableSourceNotInUtf8IsRefusedNamingTheLineAndTheByte) {
  const std::string shipped = shipped_text("../sentences.txt");
  const fs::path file = fs::temp_directory_path() / ("orv_spoiled_table_" + std::to_string(::getpid()) + ".txt");
  const auto copy = [](const char* what, const Spoiled& s, const char* named) {
    return SpoiledCopy{what, "", s.text, named, line_of(s)};
  };
  // "我认输" as GBK writes it: CE is a lead byte of UTF-8, D2 no byte after one.
  const SpoiledCopy copies[] = {
      copy("GBK bytes", put(shipped, "我认输", "\xCE\xD2认输"), "the byte \\xCE"),
      copy("a NUL", put(shipped, "Thank you", "Thank\0 you"sv), "\\x00"),
      copy("UTF-16", in_utf16(shipped, false, true), "UTF-16"),
  };
  for (const SpoiledCopy& s : copies) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << s.text;
    try {
      content::read_table_source(file, 2);
      ADD_FAILURE() << s.what << ": read";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": ", 0), 0u) << s.what << ": " << e.what();
      expect_named(e.what(), s, "a table, ");
    }
  }
  fs::remove(file);
}

// A fault on line 3 is named at line 3 whatever ends the lines: a LF, a CR LF or a CR alone.
TEST(SourceReadingTest, AFaultIsNamedAtItsLineWhateverEndsTheLines) {
  struct Faulty {
    const char* what;
    std::string_view text;  // "\n" where a line ends
    const char* named;
  };
  const Faulty sources[] = {
      {"text between the properties", "(;GM[1]FF[4]\nSZ[19]\nCA[UTF-8]x\n;B[pd])\n", "unexpected text \"x"},
      {"a point off the board", "(;GM[1]\nSZ[19]\n;B[zz])\n", "B[zz]"},
      {"a move out of turn", "(;GM[1]\n;B[pd]\n;B[dd])\n", "out of turn"},
      {"a property without a value", "(;GM[1]\n;B[pd]\n;W[dd]C;B[pp])\n", "a property without a value"},
      {"a value never closed", "(;GM[1]\n;B[pd]\n;W[dd]C[cut", "inside the value opened"},
      {"a variation never closed", "(;GM[1]\n;B[pd]\n(;W[dd]", "the tree is not closed"},
      {"a stray byte", "(;GM[1]\n;B[pd]\n;W[dd]C[caf\xE9])", "the byte \\xE9"},
      {"a NUL", "(;GM[1]\n;B[pd]\n;W[dd]C[a\0b])"sv, "\\x00"},
  };
  const fs::path table = fs::temp_directory_path() / ("orv_line_ends_" + std::to_string(::getpid()) + ".txt");
  for (const std::string_view end : {"\n"sv, "\r\n"sv, "\r"sv}) {
    const auto ended = [&](std::string_view text) {
      std::string out;
      for (const char c : text) out += c == '\n' ? std::string(end) : std::string(1, c);
      return out;
    };
    for (const Faulty& f : sources) {
      const SpoiledCopy copy{std::string(f.what) + (end == "\r" ? ", CR" : end == "\n" ? ", LF" : ", CR LF"), "",
                             ended(f.text), f.named, "line 3"};
      try {
        content::parse_source_tree(copy.text, "p.sgf");
        ADD_FAILURE() << copy.what << ": read";
      } catch (const std::runtime_error& e) {
        expect_named(e.what(), copy, "");
      }
    }
    // A table's row of three fields where two are read, on line 3.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << ended("a | b\n# a note\nc | d | e\nf | g\n");
    try {
      content::read_table_source(table, 2);
      ADD_FAILURE() << "a table: read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(table.string() + ":3: "), std::string::npos) << e.what();
    }
  }
  fs::remove(table);
}

// A problem folder with every collection, holding each spoiled copy under a name of its own.
fs::path folder_of_spoiled_copies() {
  const fs::path folder = fs::temp_directory_path() / ("orv_spoiled_sources_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  for (const char* collection : {"tesuji", "yose", "life_and_death", "middle_game"}) fs::create_directories(folder / collection);
  int number = 0;
  for (const SpoiledCopy& s : spoiled_copies()) {
    const fs::path source = fs::path(s.source);
    const std::string file = source.stem().string() + "_spoiled_" + std::to_string(++number) + ".sgf";
    std::ofstream(folder / source.parent_path() / file, std::ios::binary) << s.text;
  }
  return folder;
}

TEST(SourceReadingTest, TheAuthorModesRefuseEverySpoiledCopyNamingItAndTheFault) {
  const fs::path folder = folder_of_spoiled_copies();
  for (const char* mode : {"--check-problems", "--audit-problems"}) {
    const ToolRun run = run_content_tool(mode, folder, "2");
    EXPECT_EQ(run.status, 1) << mode << "\n" << run.output;
    int number = 0;
    for (const SpoiledCopy& s : spoiled_copies()) {
      const fs::path source = fs::path(s.source);
      const std::string path = (folder / source.parent_path() / (source.stem().string() + "_spoiled_" +
                                                                 std::to_string(++number) + ".sgf")).string();
      const std::size_t at = run.output.find(path + ": ");
      const std::size_t end = run.output.find('\n', at);
      EXPECT_NE(at, std::string::npos) << mode << ", " << s.what << ": not named\n" << run.output;
      if (at == std::string::npos) continue;
      expect_named(run.output.substr(at, end - at), s, std::string(mode) + ", ");
    }
  }
  fs::remove_all(folder);
}

// The content build into a program folder of its own: the problem step refuses a spoiled
// source, naming it, and reads every collection before it writes any, so a refused build
// leaves the collections of the last good one as they were.
class ProblemBuildTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    for (const char* sub : {"data", "go", "help"}) fs::create_directories(program_folder() / sub);
    ensure_all_templates();
    sources = program_folder() / "problems";
    // A tesuji source the chase reads in a few hundred positions: the test is of what the
    // build writes, not of the reading.
    for (const char* source : {"tesuji/ts22_connect_and_die_in_the_corner.sgf", kYo05, kLd01, "middle_game/mg01_cut.sgf"}) {
      fs::create_directories((sources / source).parent_path());
      fs::copy_file(kShipped / source, sources / source);
    }
  }

  // Every collection the build writes, byte for byte, by its path.
  static std::map<std::string, std::string> written() {
    std::map<std::string, std::string> files;
    for (const content::ProblemCollection& c : content::problem_collections())
      files[c.target] = read_file_bytes(program_path(text_path(c.target)));
    files[content::kAllProblemsCollection] = read_file_bytes(program_path(text_path(content::kAllProblemsCollection)));
    return files;
  }

  static void expect_unchanged(const std::map<std::string, std::string>& built) {
    for (const auto& [target, bytes] : written()) EXPECT_TRUE(bytes == built.at(target)) << target << " was rewritten";
  }

  fs::path sources;
};

TEST_F(ProblemBuildTest, AFaultInALaterCollectionLeavesEveryCollectionOfTheLastBuild) {
  content::compile_problems(sources);
  const std::map<std::string, std::string> built = written();
  for (const auto& [target, bytes] : built) ASSERT_FALSE(bytes.empty()) << target;

  // A second endgame problem, and a life-and-death source cut before its wrong lines: the
  // endgame collection, read before, would hold two problems.
  fs::copy_file(kShipped / "yose/yo01_first_line_hane.sgf", sources / "yose/yo01_first_line_hane.sgf");
  const Spoiling cut = kSpoilings[0];
  std::ofstream(sources / kLd01, std::ios::binary | std::ios::trunc) << spoiled_text(cut);
  try {
    content::compile_problems(sources);
    ADD_FAILURE() << "built";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path_text(sources / kLd01) + ": "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(cut.named), std::string::npos) << e.what();
  }
  expect_unchanged(built);

  // A collection folder gone is refused, naming it, before anything is written.
  fs::copy_file(kShipped / kLd01, sources / kLd01, fs::copy_options::overwrite_existing);
  fs::remove_all(sources / "middle_game");
  try {
    content::compile_problems(sources);
    ADD_FAILURE() << "built";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no collection folder " + path_text(sources / "middle_game")),
              std::string::npos)
        << e.what();
  }
  expect_unchanged(built);
}

}  // namespace
}  // namespace orv::test
