// The SGF charset corpus at scale (tests/support/sgf_charset_corpus.h): 6,000 Chinese records
// (GB2312, GBK and GB18030, 2,000 each, every kind in turn) and 500 records of each of the
// other nine charsets; then each damage (stray bytes, a lead byte before a value's end, a cut,
// a bracket, a second game in another charset, a root without ";") done to 300 records of each
// Chinese charset and 100 of each other charset it applies to; then 300 short records of names
// and Go terms in each of Big5, Shift_JIS and EUC-JP, and 200 records of the characters that
// look most like another charset in each charset that has them. Each file is read three ways
// (no CA[], its own, a wrong one) and judged against the moves and texts it was written with.
// Then 300 records of each double-byte charset and UTF-8 get one stray byte each, at a
// position and of a value chosen at random, under their right CA[] (and without CA[] for the
// Chinese set); and 400
// collections of two to four games in different charsets, the first ASCII, are read game by
// game.
//
// Counters: files, moves_lost (must be 0), chinese_misread (must be 0), promised_misread
// (Chinese, any charset under its right CA[], Latin with accented initials: must be 0),
// ca_not_kept and said_does_not_fit (a right CA[] read otherwise, or told it does not fit:
// must be 0), short_terms_right (short Big5 and kanji-only Japanese texts: at least 0.9),
// latin_initials_wrong and collection_first_wrong (must be 0), other_text_right (the share of
// the files with no promise on the text whose text came back), right_ca_files (all of them
// kept: ca_not_kept 0), label_files and label_misread (a wrong CA[] whose decoders read every
// byte alike is kept and read so: 0), stray_right_least (the least share, over the stray-byte
// charsets and CA cases, of records whose text is right but for at most two characters beside
// the damage: goal 0.95), stray_moves_lost and stray_c1_controls (0), collection_games and
// collection_games_wrong (0). The promises with their
// figures, the table per shape and CA case, the short texts' table per charset and length, the
// table per charset, CA case and length and the first failures of each sort are printed; a
// failure names its seed: SeededChoices(seed) given to make_corpus_case with the charset, kind
// and damage it names writes the same case again.
//
// Run alone: orv_bench --benchmark_filter=SgfCharsetCorpus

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

using test::CorpusCharset;
using test::CorpusDamage;
using test::CorpusKind;

constexpr std::size_t kChineseCases = 6000;
constexpr std::size_t kOtherCasesEach = 500;
constexpr std::size_t kDamagedChineseEach = 300;
constexpr std::size_t kDamagedOtherEach = 100;
constexpr std::size_t kShortTermsEach = 300;
constexpr std::size_t kLookalikesEach = 200;
constexpr std::size_t kStrayRecordsEach = 300;
constexpr std::size_t kCollections = 400;
// New seeds for every round of work on the rule, so that it is never tuned to the sets it is
// judged on (1,000,000 before).
constexpr std::uint32_t kFirstSeed = 9300000;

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

// One stray byte in each record of each double-byte charset and UTF-8, under the right CA[]
// and without: the share whose moves all come back and whose text is right but for at most
// two characters beside the damage.
struct StrayFigures {
  std::size_t records = 0;
  std::size_t right = 0;
  std::size_t moves_lost = 0;
  std::size_t c1_controls = 0;
  std::vector<std::string> examples;
};

std::map<std::pair<std::string, std::string>, StrayFigures> judge_stray_bytes(std::uint32_t& seed) {
  std::map<std::pair<std::string, std::string>, StrayFigures> figures;
  for (const CorpusCharset charset : test::kStrayByteCharsets)
    for (std::size_t n = 0; n < kStrayRecordsEach; ++n, ++seed) {
      test::SeededChoices choices(seed);
      const CorpusKind kind = choices.chance(70) ? CorpusKind::short_comments : CorpusKind::long_commentary;
      const std::optional<test::CorpusCase> c = test::make_corpus_case(charset, kind, choices);
      for (const test::CaCase ca : {test::CaCase::right, test::CaCase::none}) {
        // Without CA[] the text is promised for the Chinese set alone.
        if (ca == test::CaCase::none && !test::chinese_charset(charset)) continue;
        const test::CorpusFile& file = c->files[static_cast<std::size_t>(ca)];
        const std::vector<std::size_t> positions = test::stray_byte_positions(file);
        const std::size_t at = positions[choices.below(positions.size())];
        const char byte = static_cast<char>(0x80 + choices.below(128));
        const test::StrayByteVerdict verdict = test::judge_stray_byte(*c, file, at, byte);
        StrayFigures& f = figures[{std::string(test::corpus_charset_name(charset)), std::string(test::ca_case_name(ca))}];
        ++f.records;
        f.right += verdict.moves_right && verdict.text_right;
        f.moves_lost += !verdict.moves_right;
        f.c1_controls += verdict.c1_control;
        if (!(verdict.moves_right && verdict.text_right) && f.examples.size() < 3)
          f.examples.push_back("seed " + std::to_string(seed) + ": " + verdict.difference);
      }
    }
  return figures;
}

void BM_SgfCharsetCorpus(benchmark::State& state) {
  test::CorpusTally tally(3);
  std::map<std::pair<std::string, std::string>, StrayFigures> stray;
  std::size_t collection_games = 0;
  std::size_t collection_games_wrong = 0;
  std::size_t collection_moves_lost = 0;
  std::vector<std::string> collection_examples;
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
    for (std::size_t c = 0; c < test::kCorpusCharsets; ++c)
      if (test::kind_applies(static_cast<CorpusCharset>(c), CorpusKind::lookalikes))
        judge_cases(static_cast<CorpusCharset>(c), {CorpusKind::lookalikes}, CorpusDamage::none, kLookalikesEach, seed,
                    tally);
    stray = judge_stray_bytes(seed);
    collection_games = collection_games_wrong = collection_moves_lost = 0;
    collection_examples.clear();
    for (std::size_t n = 0; n < kCollections; ++n, ++seed) {
      test::SeededChoices choices(seed);
      const test::CollectionVerdict verdict = test::judge_corpus_collection(test::make_corpus_collection(choices));
      collection_games += verdict.games;
      collection_games_wrong += verdict.games - verdict.games_right;
      collection_moves_lost += verdict.games_moves_lost;
      if (!verdict.all_right() && collection_examples.size() < 5)
        collection_examples.push_back("seed " + std::to_string(seed) + ": " + verdict.difference);
    }
  }
  double stray_least = 1.0;
  std::size_t stray_moves_lost = 0;
  std::size_t stray_c1 = 0;
  std::string stray_table = "one stray byte per record       CA case    records  right   moves lost  C1 shown\n";
  std::string stray_examples;
  for (const auto& [key, f] : stray) {
    const double share = static_cast<double>(f.right) / static_cast<double>(f.records);
    stray_least = std::min(stray_least, share);
    stray_moves_lost += f.moves_lost;
    stray_c1 += f.c1_controls;
    char line[160];
    std::snprintf(line, sizeof line, "%-32s%-11s%7zu  %5.1f%%  %10zu  %8zu\n", key.first.c_str(), key.second.c_str(),
                  f.records, 100.0 * share, f.moves_lost, f.c1_controls);
    stray_table += line;
    for (const std::string& e : f.examples) stray_examples += "  " + key.first + ", " + key.second + ", " + e + "\n";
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
  state.counters["right_ca_files"] = static_cast<double>(tally.right_ca_files());
  state.counters["clean_with_line"] = static_cast<double>(tally.clean_with_line());
  state.counters["label_files"] = static_cast<double>(tally.label_files());
  state.counters["label_misread"] = static_cast<double>(tally.label_misread());
  state.counters["stray_right_least"] = stray_least;
  state.counters["stray_moves_lost"] = static_cast<double>(stray_moves_lost);
  state.counters["stray_c1_controls"] = static_cast<double>(stray_c1);
  state.counters["collection_games"] = static_cast<double>(collection_games);
  state.counters["collection_games_wrong"] = static_cast<double>(collection_games_wrong);
  std::printf("%s\n\n%s\n%s\n%s\n%s\n%s\n", tally.summary().c_str(), tally.promises().c_str(),
              tally.shape_table().c_str(), tally.short_terms_table().c_str(), tally.table().c_str(),
              tally.examples().c_str());
  std::printf("%s(goal: at least 95%% right in each, no move lost, no C1 control shown)\n%s\n", stray_table.c_str(),
              stray_examples.c_str());
  std::printf("collections: %zu games, %zu read otherwise than written, %zu with moves lost (promise 0)\n",
              collection_games, collection_games_wrong, collection_moves_lost);
  for (const std::string& e : collection_examples) std::printf("  %s\n", e.c_str());
  std::fflush(stdout);
}
BENCHMARK(BM_SgfCharsetCorpus)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace orv
