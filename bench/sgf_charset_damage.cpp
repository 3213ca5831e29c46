// The SGF charset rule on damaged records and labelled collections at scale, with the truth of
// each record known (tests/support/sgf_charset_corpus.h), at seeds the tests do not use:
//
// - BM_SgfCharsetOneStrayByte: 1,000 records of each double-byte charset and UTF-8 (short
//   comments, a third long commentary), each read with one stray byte (0x80..0xFF, or "@")
//   at a position of its own, under its right CA[] and without one. Per charset and CA case:
//   the share whose moves all come back and whose text is right but for at most two
//   characters beside the damage (goal: at least 98% in each); and, in every file (goal 0):
//   moves lost, a right CA[] not kept, a record without CA[] moved to another charset than it
//   reads in undamaged, the line counting fewer characters than were lost (and of those, the
//   files read with no bad byte, where the line has nothing to count: "unseen").
// - BM_SgfCharsetKoreanStrayBytes: 40 realistic records of EUC-KR and 40 of code page 949
//   (250 to 900 bytes), one stray byte (0x80, 0xA1, 0xFF, "@", 0xB0) at every position of
//   each, under CA[EUC-KR], CA[CP949] and none: the same figures.
// - BM_SgfCharsetGbkMisalignedRuns: 150 GBK records, a stray byte (0x80, 0x81, 0xB0, 0xD5,
//   0xFF) right before every character whose second byte is ASCII, under CA[GBK] and none.
// - BM_SgfCharsetFirstLabelCollections: 200 collections of two to four games in each
//   double-byte charset, the CA[] in the first game only: games read otherwise than written,
//   and collections whose line names another charset for a later game (goal 0 and 0).
//
// A failure names its seed: SeededChoices(seed) given to the generator with the charset and
// kind it names writes the same record again. Run alone:
//   orv_bench --benchmark_filter='SgfCharset(OneStrayByte|KoreanStrayBytes|GbkMisalignedRuns|FirstLabelCollections)'

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/sgf_charset_corpus.h"

namespace orv {
namespace {

using test::CaCase;
using test::CorpusCase;
using test::CorpusCharset;
using test::CorpusKind;
using test::StrayByteTally;

constexpr std::size_t kStrayRecordsEach = 1000;
constexpr std::size_t kKoreanRecordsEach = 40;
constexpr std::size_t kGbkRecords = 150;
constexpr std::size_t kCollectionsEach = 200;
constexpr std::uint32_t kFirstSeed = 9500000;

const test::CorpusFile& file_of(const CorpusCase& c, CaCase ca) { return c.files[static_cast<std::size_t>(ca)]; }

// The table of tallies, one line each, and the failures of each sort kept.
std::string report(const std::map<std::string, StrayByteTally>& tallies) {
  std::string out =
      "                               stray bytes  right   moves lost  CA dropped  charset moved  undercounted  (unseen)  C1 shown\n";
  std::string failures;
  for (const auto& [name, t] : tallies) {
    char line[200];
    std::snprintf(line, sizeof line, "%-30s %11zu  %5.1f%%  %10zu  %10zu  %13zu  %12zu  %8zu  %8zu\n", name.c_str(),
                  t.positions, 100.0 * t.share(), t.moves_lost, t.label_dropped, t.charset_moved, t.undercounted, t.unseen,
                  t.c1_controls);
    out += line;
    for (const auto& [sort, kept] : {std::pair{"text wrong", &t.examples.wrong}, {"moves lost", &t.examples.moves_lost},
                                     {"CA dropped", &t.examples.label_dropped},
                                     {"charset moved", &t.examples.charset_moved},
                                     {"line undercounts", &t.examples.undercounted}})
      if (!kept->empty()) failures += name + ", " + sort + ":\n" + *kept;
  }
  return out + failures;
}

void count(benchmark::State& state, const std::map<std::string, StrayByteTally>& tallies) {
  double least = 1.0;
  std::size_t moves_lost = 0, dropped = 0, moved = 0, under = 0, unseen = 0, judged = 0;
  for (const auto& [name, t] : tallies) {
    least = std::min(least, t.share());
    moves_lost += t.moves_lost;
    dropped += t.label_dropped;
    moved += t.charset_moved;
    under += t.undercounted;
    unseen += t.unseen;
    judged += t.positions;
  }
  state.counters["stray_bytes"] = static_cast<double>(judged);
  state.counters["right_least"] = least;
  state.counters["moves_lost"] = static_cast<double>(moves_lost);
  state.counters["ca_dropped"] = static_cast<double>(dropped);
  state.counters["charset_moved"] = static_cast<double>(moved);
  state.counters["undercounted"] = static_cast<double>(under);
  state.counters["undercounted_unseen"] = static_cast<double>(unseen);
  std::printf("%s\n", report(tallies).c_str());
  std::fflush(stdout);
}

std::string row(CorpusCharset charset, const std::string& ca) {
  return std::string(test::corpus_charset_name(charset)) + ", " + ca;
}

void BM_SgfCharsetOneStrayByte(benchmark::State& state) {
  std::map<std::string, StrayByteTally> tallies;
  for (auto _ : state) {
    tallies.clear();
    std::uint32_t seed = kFirstSeed;
    for (const CorpusCharset charset : test::kStrayByteCharsets)
      for (std::size_t n = 0; n < kStrayRecordsEach; ++n, ++seed) {
        test::SeededChoices choices(seed);
        const CorpusKind kind = choices.chance(67) ? CorpusKind::short_comments : CorpusKind::long_commentary;
        const CorpusCase c = *test::make_corpus_case(charset, kind, choices);
        for (const CaCase ca : {CaCase::right, CaCase::none}) {
          const test::CorpusFile& file = file_of(c, ca);
          const std::vector<std::size_t> positions = test::stray_byte_positions(file);
          const std::size_t at = positions[choices.below(positions.size())];
          const std::size_t pick = choices.below(129);
          const char byte = pick == 128 ? '@' : static_cast<char>(0x80 + pick);
          test::StrayByteVerdict verdict = test::judge_stray_byte(c, file, at, byte);
          verdict.difference = "seed " + std::to_string(seed) + ", " + verdict.difference;
          StrayByteTally& t = tallies[row(charset, std::string(test::ca_case_name(ca)))];
          t.add(c, file, verdict, test::read_sgf_file(file.bytes).how.charset);
          ++t.files;
        }
      }
  }
  count(state, tallies);
}
BENCHMARK(BM_SgfCharsetOneStrayByte)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SgfCharsetKoreanStrayBytes(benchmark::State& state) {
  std::map<std::string, StrayByteTally> tallies;
  for (auto _ : state) {
    tallies.clear();
    std::uint32_t seed = kFirstSeed + 100000;
    for (const CorpusCharset charset : {CorpusCharset::euc_kr, CorpusCharset::cp949})
      for (std::size_t n = 0; n < kKoreanRecordsEach; ++seed) {
        test::SeededChoices choices(seed);
        const CorpusKind kind = choices.chance(75) ? CorpusKind::short_comments : CorpusKind::names_only;
        const CorpusCase c = *test::make_corpus_case(charset, kind, choices);
        const std::size_t size = file_of(c, CaCase::right).bytes.size();
        if (size < 250 || size > 900 || c.text_characters < 10) continue;
        ++n;
        for (const char* ca : {"EUC-KR", "CP949"}) {
          const test::CorpusFile file = test::relabelled(file_of(c, CaCase::right), ca);
          tallies[row(charset, std::string("CA[") + ca + "]")].judge(c, file, test::stray_byte_positions(file),
                                                                     {'\x80', '\xA1', '\xFF', '@', '\xB0'});
        }
        const test::CorpusFile& bare = file_of(c, CaCase::none);
        tallies[row(charset, "no CA")].judge(c, bare, test::stray_byte_positions(bare), {'\x80', '\xA1', '\xFF', '@', '\xB0'});
      }
  }
  count(state, tallies);
}
BENCHMARK(BM_SgfCharsetKoreanStrayBytes)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SgfCharsetGbkMisalignedRuns(benchmark::State& state) {
  std::map<std::string, StrayByteTally> tallies;
  for (auto _ : state) {
    tallies.clear();
    std::uint32_t seed = kFirstSeed + 200000;
    for (std::size_t n = 0; n < kGbkRecords; ++seed) {
      test::SeededChoices choices(seed);
      const CorpusKind kinds[] = {CorpusKind::short_comments, CorpusKind::extension_characters,
                                  CorpusKind::long_commentary, CorpusKind::names_only};
      const CorpusCase c = *test::make_corpus_case(CorpusCharset::gbk, kinds[n % std::size(kinds)], choices);
      if (test::before_ascii_second_bytes(c, file_of(c, CaCase::none)).empty()) continue;
      ++n;
      for (const CaCase ca : {CaCase::right, CaCase::none}) {
        const test::CorpusFile file = ca == CaCase::right ? test::relabelled(file_of(c, ca), "GBK") : file_of(c, ca);
        tallies[row(CorpusCharset::gbk, ca == CaCase::right ? "CA[GBK]" : "no CA")].judge(
            c, file, test::before_ascii_second_bytes(c, file), {'\x80', '\x81', '\xB0', '\xD5', '\xFF'});
      }
    }
  }
  count(state, tallies);
}
BENCHMARK(BM_SgfCharsetGbkMisalignedRuns)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SgfCharsetFirstLabelCollections(benchmark::State& state) {
  std::size_t collections = 0, games = 0, games_wrong = 0, moves_lost = 0, other_charset = 0;
  std::vector<std::string> examples;
  for (auto _ : state) {
    collections = games = games_wrong = moves_lost = other_charset = 0;
    examples.clear();
    std::uint32_t seed = kFirstSeed + 300000;
    for (std::size_t k = 0; k + 1 < std::size(test::kStrayByteCharsets); ++k)
      for (std::size_t n = 0; n < kCollectionsEach; ++n, ++seed) {
        test::SeededChoices choices(seed);
        const test::CorpusCollection c = test::make_first_label_collection(test::kStrayByteCharsets[k], choices);
        SgfTextReading how;
        const test::CollectionVerdict verdict = test::judge_corpus_collection(c, &how);
        ++collections;
        games += verdict.games;
        games_wrong += verdict.games - verdict.games_right;
        moves_lost += verdict.games_moves_lost;
        other_charset += !how.other_games.empty();
        if ((!verdict.all_right() || !how.other_games.empty()) && examples.size() < 8)
          examples.push_back("seed " + std::to_string(seed) + ", " +
                             std::string(test::corpus_charset_name(test::kStrayByteCharsets[k])) + ": " +
                             (verdict.difference.empty() ? "a later game read as " + how.other_games.front()
                                                         : verdict.difference));
      }
  }
  state.counters["collections"] = static_cast<double>(collections);
  state.counters["games"] = static_cast<double>(games);
  state.counters["games_wrong"] = static_cast<double>(games_wrong);
  state.counters["games_moves_lost"] = static_cast<double>(moves_lost);
  state.counters["other_charset"] = static_cast<double>(other_charset);
  std::printf("collections with the CA in the first game only: %zu collections, %zu games, %zu read otherwise than "
              "written, %zu with moves lost, %zu collections naming another charset for a later game (goal 0)\n",
              collections, games, games_wrong, moves_lost, other_charset);
  for (const std::string& e : examples) std::printf("  %s\n", e.c_str());
  std::fflush(stdout);
}
BENCHMARK(BM_SgfCharsetFirstLabelCollections)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace orv
