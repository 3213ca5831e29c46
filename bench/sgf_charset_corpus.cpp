// The SGF charset corpus at scale (tests/support/sgf_charset_corpus.h): 6,000 Chinese records
// (GB2312, GBK and GB18030, 2,000 each, every kind in turn) and 500 records of each of the
// other nine charsets, each file read three ways (no CA[], its own, a wrong one) and judged
// against the moves and texts it was written with. Counters: files, moves_lost (must be 0),
// chinese_misread (must be 0), other_text_right (the share of the other charsets' files, and
// of the Chinese ones under a wrong CA[] that still fits, whose text came back). The table per
// charset, CA case and length bucket and the first failures of each sort are printed; a
// failure names its seed: SeededChoices(seed) given to make_corpus_case with the charset and
// kind it names writes the same case again.
//
// Run alone: orv_bench --benchmark_filter=SgfCharsetCorpus

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/sgf_charset_corpus.h"

namespace orv {
namespace {

using test::CorpusCharset;
using test::CorpusKind;

constexpr std::size_t kChineseCases = 6000;
constexpr std::size_t kOtherCasesEach = 500;
constexpr std::uint32_t kFirstSeed = 1000000;

std::vector<CorpusKind> kinds_of(CorpusCharset charset) {
  std::vector<CorpusKind> kinds;
  for (std::size_t k = 0; k < test::kCorpusKinds; ++k)
    if (test::kind_applies(charset, static_cast<CorpusKind>(k))) kinds.push_back(static_cast<CorpusKind>(k));
  return kinds;
}

// Case n of the charset: its kind in turn, its seed kFirstSeed + n.
void judge_cases(CorpusCharset charset, std::size_t count, std::uint32_t& seed, test::CorpusTally& tally) {
  const std::vector<CorpusKind> kinds = kinds_of(charset);
  for (std::size_t n = 0; n < count; ++n, ++seed) {
    test::SeededChoices choices(seed);
    const std::optional<test::CorpusCase> c = test::make_corpus_case(charset, kinds[n % kinds.size()], choices);
    const std::string label = "seed " + std::to_string(seed);
    for (const test::CorpusFile& file : c->files) tally.add(*c, file, test::judge_corpus_file(*c, file), label);
  }
}

void BM_SgfCharsetCorpus(benchmark::State& state) {
  test::CorpusTally tally(3);
  for (auto _ : state) {
    tally = test::CorpusTally(3);
    std::uint32_t seed = kFirstSeed;
    for (const CorpusCharset c : {CorpusCharset::gb2312, CorpusCharset::gbk, CorpusCharset::gb18030})
      judge_cases(c, kChineseCases / 3, seed, tally);
    for (std::size_t c = static_cast<std::size_t>(CorpusCharset::big5); c < test::kCorpusCharsets; ++c)
      judge_cases(static_cast<CorpusCharset>(c), kOtherCasesEach, seed, tally);
  }
  state.counters["files"] = static_cast<double>(tally.files());
  state.counters["chinese_files"] = static_cast<double>(tally.chinese_files());
  state.counters["moves_lost"] = static_cast<double>(tally.moves_lost());
  state.counters["chinese_misread"] = static_cast<double>(tally.chinese_misread());
  state.counters["other_text_right"] = tally.other_text_right_share();
  std::printf("%s\n\n%s\n%s\n", tally.summary().c_str(), tally.table().c_str(), tally.examples().c_str());
  std::fflush(stdout);
}
BENCHMARK(BM_SgfCharsetCorpus)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace orv
