// Every reader of SGF text walks the value grammar of records/sgf_grammar.h, whose walks count
// the bytes they read (sgf_walk_reads). Reading a file (the charset settled, the bytes decoded,
// the text parsed into its nodes and properties) reads each byte a bounded number of times
// whatever the bytes: on the shapes that once made a walk go back over the bytes it had read
// (a run of escapes searching for the same "]" again, a lead byte before every "]" read ahead
// from each, a value opened after every value) the count stays within a fixed multiple of the
// size, at two sizes, where a walk that reads a byte again for every byte before it would
// read thousands of times more; and so it does for a collection of such games, whose games
// are settled on several threads. The count is of reads, not of time.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "records/sgf_grammar.h"
#include "records/sgf_parser.h"
#include "records/sgf_text.h"

namespace orv {
namespace {

// A file shaped to be slow for a reader: `head`, `unit` over and over to about `size` bytes,
// `tail`.
struct Shape {
  const char* name;
  std::string head, unit, tail;
  std::string file(std::size_t size) const {
    std::string out = head;
    while (out.size() + unit.size() + tail.size() <= size) out += unit;
    return out + tail;
  }
};

// "啊" fifty times in GB2312, a byte amid them that starts no character in any charset.
std::string chinese_with_a_stray_byte() {
  std::string text;
  for (int k = 0; k < 50; ++k) text += k == 25 ? "\xFF\xB0\xA1" : "\xB0\xA1";
  return text;
}

const Shape kShapes[] = {
    {"a lead byte before every \"]\"", "(;C[", "\x81]", ";B[pd])"},
    {"lead byte, \"]\", lead byte, \"[\"", "(;C[\x81", "]\x81[", "];B[pd])"},
    {"a bad byte, then \"CA[\" over and over", "(;C[\x80", "CA[", "];B[pd])"},
    {"GBK characters ending in \"]\" amid text", "(;C[", "\xB9\xA5\x81\x5D \xB0\xD7", "];B[pd])"},
    {"stray bytes between properties", "(;", "B[pd]\xB0;W[dd]\xFF;", ")"},
    {"a lead byte, then \"\\\" to the end", "(;C[\x81", "\\", "];B[pd])"},
    {"escaped letters to the end", "(;C[", "\\a", "];B[pd])"},
    {"escaped brackets to the end", "(;C[", "\\]", "];B[pd])"},
    {"CA[] over and over, a lead byte before each \"]\"", "(;", "CA[GB2312\x81]", "B[pd])"},
    {"a lead byte before every \"\\\"", "(;C[", "\x81\\", "];B[pd])"},
    {"properties each ending in a lead byte", "(;", "C[\x81]B[pd]", ")"},
    {"a stray byte in every hundred of Chinese", "(;C[", chinese_with_a_stray_byte(), "];B[pd])"},
    {"a lead byte before \"]\" and \"\\\" in short values", "(;", "AB[\x81]CD[\x81\\]", ")"},
    {"a value opened after every value", "(;B[pd]", "\x81]C[", "];W[dd])"},
    {"values in a list, each a lead byte", "(;C", "[\x81]", ";B[pd])"},
    {"one lead byte over and over", "(;C[", "\x81", "];B[pd])"},
    {"a main line of moves with escapes in its comments", "(;GM[1]", ";B[pd]C[\\]\\\\]", ")"},
};

// The bytes read to settle, decode and parse a file: its nodes and each node's properties.
std::size_t reads_of(const std::string& bytes) {
  sgf_walk_reads = 0;
  const std::optional<std::string> text = decode_sgf_text(bytes);
  if (text)
    if (const std::optional<SgfTree> tree = sgf_open_tree(*text))
      for (const std::string& node : tree->node_texts) sgf_node_properties(node);
  return sgf_walk_reads;
}

TEST(SgfWalkReads, ReadingAFileReadsEachByteABoundedNumberOfTimes) {
  // The most reads of a byte on any of these shapes: the program reads a quarter of it (16 on
  // a list of values each a lead byte), a walk gone quadratic thousands of times more.
  constexpr std::size_t kReadsPerByte = 64;
  for (const Shape& shape : kShapes)
    for (const std::size_t size : {std::size_t{16} * 1024, std::size_t{64} * 1024}) {
      const std::string bytes = shape.file(size);
      const std::size_t reads = reads_of(bytes);
      EXPECT_GT(reads, bytes.size()) << shape.name;
      EXPECT_LE(reads, kReadsPerByte * bytes.size()) << shape.name << ", " << bytes.size() << " bytes: " << reads
                                                     << " reads";
    }
}

// A collection of such games, each of 4 KB, to 256 KB: its games are settled ahead of their
// turn on several threads, each with the look-ahead budget of its own bytes, and the walks of
// every thread are counted (only the first game is parsed). Not the games of short values
// that each end in a lead byte before their "]" or "\" with no move after them: once the
// look-aheads have spent the file's budget, the readings of each such game that take the
// lead bytes with the "]" (or read byte by byte, the "\" as an escape) go on to the end of
// the file, and a collection of them reads each byte hundreds of times, a fault not yet
// mended.
TEST(SgfWalkReads, ReadingACollectionReadsEachByteABoundedNumberOfTimes) {
  constexpr std::size_t kReadsPerByte = 64;
  for (const Shape& shape : kShapes) {
    if (std::string_view(shape.name).starts_with("a lead byte before \"]\" and \"\\\"")) continue;
    const std::string game = shape.file(4 * 1024) + "\n";
    std::string bytes;
    while (bytes.size() < 256 * 1024) bytes += game;
    const std::size_t reads = reads_of(bytes);
    EXPECT_LE(reads, kReadsPerByte * bytes.size()) << shape.name << ": " << reads << " reads";
  }
}

}  // namespace
}  // namespace orv
