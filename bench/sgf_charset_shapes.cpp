// The reading of SGF bytes (the charset settled, the bytes decoded) on files shaped to be
// slow for it, at 0.5, 1, 2 and 4 MB (goal: 2 MB of any shape under 0.2 s, growing no
// faster than the size): a comment of lead bytes each before a "]", before a "[", a
// comment opened by a bad byte and followed by "CA[" over and over, GBK characters ending
// in "]" throughout a long comment, stray bytes between properties, a lead byte followed by
// a run of "\" to the end of its comment (each escape once searched the rest of the value
// for its "]" again), the root's CA[] over and over with a lead byte before each "]",
// lead bytes before "]" between properties, lead bytes each before a "\", properties
// that each end in a lead byte before their "]", a stray byte amid every hundred bytes of
// Chinese text (each run of text read at least cost), short names whose values end in
// a lead byte before "]" or "\", and a comment of one lead byte over and over; and, as
// users have them, collections of commented games in Shift_JIS, GB2312, Big5 and EUC-KR,
// without CA[] and with their right one, whose text is clean but dense with characters
// whose second byte is ASCII, and such games in Big5 and Shift_JIS without CA[] as the
// variations of one game tree.
//
// The same shapes go through the whole import of a file as well (import_sgf_file: the file
// read, its charset settled, decoded, parsed and merged into the record tree; a text longer
// than the import's 500,000 characters is refused once decoded), at 0.5 and 2 MB of
// 500,000 bytes each, as large as a file the import reads (goal: 2 MB of any shape under
// 0.2 s; the 0.5 MB shape lead byte, "]", lead byte, "[" within 10% of its time before
// collections settled each game on its own).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/sgf_file_import.h"
#include "records/sgf_text.h"
#include "tests/support/sgf_charset_corpus.h"

namespace orv {
namespace {

std::string repeated(std::string head, const std::string& unit, std::size_t size, const std::string& tail) {
  while (head.size() + unit.size() + tail.size() <= size) head += unit;
  return head + tail;
}

// GB2312 text ("啊" over and over) with a stray byte amid it that starts no character in
// any charset, so that every candidate reads the comment at least cost.
std::string damaged_chinese() {
  std::string unit;
  for (int k = 0; k < 25; ++k) unit += "\xB0\xA1";
  return unit + "\xFF" + unit;
}

// Commented games of the charset, without CA[] or with their right one, one after another
// up to `size` bytes.
std::string commented_games(test::CorpusCharset charset, std::size_t size, test::CaCase ca = test::CaCase::none) {
  std::string games;
  for (std::uint32_t seed = 1;; ++seed) {
    test::SeededChoices choices(seed);
    const std::optional<test::CorpusCase> c = test::make_corpus_case(charset, test::CorpusKind::long_commentary, choices);
    if (!c) continue;
    const std::string& game = c->files[static_cast<std::size_t>(ca)].bytes;
    if (games.size() + game.size() + 1 > size) return games;
    games += game + "\n";
  }
}

// The same as the variations of one game tree, whose text is weighed once.
std::string one_tree(test::CorpusCharset charset, std::size_t size) {
  return "(;GM[1]FF[4]SZ[19]" + commented_games(charset, size - 20) + ")";
}

// The shapes, by the benchmark's first argument.
constexpr int kShapes = 23;
std::string shape(long kind, std::size_t size) {
  switch (kind) {
    case 0: return repeated("(;C[", "\x81]", size, ";B[pd])");             // every "]" after a lead byte
    case 1: return repeated("(;C[\x81", "]\x81[", size, "];B[pd])");       // lead, "]", lead, "[" ...
    case 2: return repeated("(;C[\x80", "CA[", size, "];B[pd])");          // a bad byte, then "CA[" over and over
    case 3: return repeated("(;C[", "\xB9\xA5\x81\x5D \xB0\xD7", size, "];B[pd])");  // GBK ending in "]" amid text
    case 4: return repeated("(;", "B[pd]\xB0;W[dd]\xFF;", size, ")");     // stray bytes between properties
    case 5: return repeated("(;C[\x81", "\\", size, "];B[pd])");          // a lead byte, then "\" to the end
    case 6: return repeated("(;", "CA[GB2312\x81]", size, "B[pd])");      // CA[] values, a lead byte before each "]"
    case 8: return repeated("(;C[", "\x81\\", size, "];B[pd])");          // every "\" after a lead byte
    case 9: return repeated("(;", "C[\x81]B[pd]", size, ")");              // properties ending in a lead byte
    case 10: return repeated("(;C[", damaged_chinese(), size, "];B[pd])");  // a stray byte in every 100
    case 11: return repeated("(;", "AB[\x81]CD[\x81\\]", size, ")");      // lead + "]", lead + "\" in names' values
    case 12: return repeated("(;C[", "\x81", size, "];B[pd])");            // one lead byte over and over
    case 13: return commented_games(test::CorpusCharset::shift_jis, size);
    case 14: return commented_games(test::CorpusCharset::gb2312, size);
    case 15: return commented_games(test::CorpusCharset::big5, size);
    case 16: return commented_games(test::CorpusCharset::euc_kr, size);
    case 17: return commented_games(test::CorpusCharset::shift_jis, size, test::CaCase::right);
    case 18: return commented_games(test::CorpusCharset::gb2312, size, test::CaCase::right);
    case 19: return commented_games(test::CorpusCharset::big5, size, test::CaCase::right);
    case 20: return commented_games(test::CorpusCharset::euc_kr, size, test::CaCase::right);
    case 21: return one_tree(test::CorpusCharset::big5, size);
    case 22: return one_tree(test::CorpusCharset::shift_jis, size);
    default: return repeated("(;B[pd]", "\x81]C[", size, "];W[dd])");      // lead + "]" opening value after value
  }
}

void BM_SgfCharsetShapes(benchmark::State& state) {
  const std::string bytes = shape(state.range(0), static_cast<std::size_t>(state.range(1)) * 512 * 1024);
  SgfTextReading reading;
  for (auto _ : state) {
    std::optional<std::string> text = decode_sgf_text(bytes, &reading);
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(reading.charset);
  state.counters["MB"] = static_cast<double>(bytes.size()) / (1024 * 1024);
  state.counters["replaced"] = static_cast<double>(reading.replaced);
}
// Sizes in half megabytes: 0.5, 1, 2 and 4 MB.
BENCHMARK(BM_SgfCharsetShapes)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kShapes - 1, 1), {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond);

void BM_SgfCharsetShapesImport(benchmark::State& state) {
  bench::time_file_import(state, shape(state.range(0), static_cast<std::size_t>(state.range(1)) * 500000));
}
// Sizes in units of 500,000 bytes: 0.5 and 2 MB.
BENCHMARK(BM_SgfCharsetShapesImport)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kShapes - 1, 1), {1, 4}})
    ->Unit(benchmark::kMillisecond);

// A collection of games of 1 KB, each nothing but values of one lead byte before their "]"
// ("(;C[\x81][\x81]...)") or a lead byte before "]" and one before "\" in short values,
// 0.5 and 2 MB through the import: once the look-aheads have spent the file's budget, the
// readings of every game go on to the end of the file (goal: under 0.2 s).
void BM_SgfCharsetLeadByteCollectionsImport(benchmark::State& state) {
  const std::string unit = state.range(0) == 0 ? "[\x81]" : "AB[\x81]CD[\x81\\]";
  std::string game = state.range(0) == 0 ? "(;C" : "(;";
  while (game.size() < 1000) game += unit;
  game += ")\n";
  std::string bytes;
  while (bytes.size() + game.size() <= static_cast<std::size_t>(state.range(1)) * 500000) bytes += game;
  bench::time_file_import(state, bytes);
}
BENCHMARK(BM_SgfCharsetLeadByteCollectionsImport)
    ->ArgsProduct({{0, 1}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace orv
