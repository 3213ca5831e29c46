// The SGF charset corpus at scale (tests/support/sgf_charset_corpus.h): 6,000 Chinese records
// (GB2312, GBK and GB18030, 2,000 each, every kind in turn) and 500 records of each of the
// other nine charsets; then each damage (stray bytes, a lead byte before a value's end, a cut,
// a bracket, a second game in another charset, a root without ";") done to 300 records of each
// Chinese charset and 100 of each other charset it applies to; then 300 short records of names
// and Go terms in each of Big5, Shift_JIS and EUC-JP. Each file is read three ways (no CA[],
// its own, a wrong one) and judged against the moves and texts it was written with.
//
// Counters: files, moves_lost (must be 0), chinese_misread (must be 0), promised_misread
// (Chinese, any charset under its right CA[], Latin with accented initials: must be 0),
// ca_not_kept and said_does_not_fit (a right CA[] read otherwise, or told it does not fit:
// must be 0), short_terms_right (short Big5 and kanji-only Japanese texts: at least 0.9),
// latin_initials_wrong and collection_first_wrong (must be 0), other_text_right (the share of
// the files with no promise on the text whose text came back). The promises with their
// figures, the table per shape and CA case, the short texts' table per charset and length, the
// table per charset, CA case and length and the first failures of each sort are printed; a
// failure names its seed: SeededChoices(seed) given to make_corpus_case with the charset, kind
// and damage it names writes the same case again.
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
using test::CorpusDamage;
using test::CorpusKind;

constexpr std::size_t kChineseCases = 6000;
constexpr std::size_t kOtherCasesEach = 500;
constexpr std::size_t kDamagedChineseEach = 300;
constexpr std::size_t kDamagedOtherEach = 100;
constexpr std::size_t kShortTermsEach = 300;
constexpr std::uint32_t kFirstSeed = 1000000;

std::vector<CorpusKind> kinds_of(CorpusCharset charset, CorpusDamage damage) {
  std::vector<CorpusKind> kinds;
  for (std::size_t k = 0; k < test::kCorpusKinds; ++k)
    if (test::damage_applies(charset, static_cast<CorpusKind>(k), damage)) kinds.push_back(static_cast<CorpusKind>(k));
  return kinds;
}

// Case n of the charset: its kind in turn among `kinds`, its seed the next one.
void judge_cases(CorpusCharset charset, const std::vector<CorpusKind>& kinds, CorpusDamage damage, std::size_t count,
                 std::uint32_t& seed, test::CorpusTally& tally) {
  if (kinds.empty()) return;
  for (std::size_t n = 0; n < count; ++n, ++seed) {
    test::SeededChoices choices(seed);
    const std::optional<test::CorpusCase> c = test::make_corpus_case(charset, kinds[n % kinds.size()], choices, damage);
    const std::string label = "seed " + std::to_string(seed);
    for (const test::CorpusFile& file : c->files) tally.add(*c, file, test::judge_corpus_file(*c, file), label);
  }
}

void BM_SgfCharsetCorpus(benchmark::State& state) {
  test::CorpusTally tally(3);
  for (auto _ : state) {
    tally = test::CorpusTally(3);
    std::uint32_t seed = kFirstSeed;
    for (std::size_t d = 0; d < test::kCorpusDamages; ++d) {
      const auto damage = static_cast<CorpusDamage>(d);
      for (std::size_t c = 0; c < test::kCorpusCharsets; ++c) {
        const auto charset = static_cast<CorpusCharset>(c);
        const bool chinese = test::chinese_charset(charset);
        const std::size_t count = damage == CorpusDamage::none ? (chinese ? kChineseCases / 3 : kOtherCasesEach)
                                                               : (chinese ? kDamagedChineseEach : kDamagedOtherEach);
        judge_cases(charset, kinds_of(charset, damage), damage, count, seed, tally);
      }
    }
    for (const CorpusCharset c : {CorpusCharset::big5, CorpusCharset::shift_jis, CorpusCharset::euc_jp})
      judge_cases(c, {CorpusKind::short_terms}, CorpusDamage::none, kShortTermsEach, seed, tally);
  }
  state.counters["files"] = static_cast<double>(tally.files());
  state.counters["chinese_files"] = static_cast<double>(tally.chinese_files());
  state.counters["moves_lost"] = static_cast<double>(tally.moves_lost());
  state.counters["chinese_misread"] = static_cast<double>(tally.chinese_misread());
  state.counters["promised_misread"] = static_cast<double>(tally.promised_misread());
  state.counters["ca_not_kept"] = static_cast<double>(tally.ca_not_kept());
  state.counters["said_does_not_fit"] = static_cast<double>(tally.said_does_not_fit());
  state.counters["short_terms_right"] = tally.short_terms_right_share();
  state.counters["latin_initials_wrong"] = static_cast<double>(tally.latin_initials_wrong());
  state.counters["collection_first_wrong"] = static_cast<double>(tally.collection_first_wrong());
  state.counters["other_text_right"] = tally.other_text_right_share();
  std::printf("%s\n\n%s\n%s\n%s\n%s\n%s\n", tally.summary().c_str(), tally.promises().c_str(),
              tally.shape_table().c_str(), tally.short_terms_table().c_str(), tally.table().c_str(),
              tally.examples().c_str());
  std::fflush(stdout);
}
BENCHMARK(BM_SgfCharsetCorpus)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace orv
