// A collection whose games alternate charsets, each game under its own CA[] (GB2312, Big5,
// Shift_JIS, EUC-KR, EUC-JP, UTF-8, ISO-8859-1 and KOI8-R in turn, the players' names in
// the charset's own script), imported whole from a file (import_sgf_file: every game's
// charset settled and its bytes decoded, the text parsed, the first game merged into the
// record tree): 1,000 games (about 40 KB; goal: under 0.2 s) and games to 0.5 MB.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "bench/sgf_file_import.h"
#include "common/iconv_converter.h"

namespace orv {
namespace {

struct Charset {
  const char* ca;
  const char* black;  // UTF-8
  const char* white;
};

constexpr Charset kCharsets[] = {
    {"GB2312", "常昊", "古力"},     {"Big5", "陳耀燁", "周俊勳"},  {"Shift_JIS", "井山裕太", "張栩"},
    {"EUC-KR", "이창호", "조훈현"}, {"EUC-JP", "本因坊", "秀策"},  {"UTF-8", "柯洁", "申真谞"},
    {"ISO-8859-1", "José", "Müller"}, {"KOI8-R", "Иванов", "Петров"},
};

// Game n: its charset's CA[], two names and a move, in the charset's bytes.
std::string game(std::size_t n) {
  const Charset& c = kCharsets[n % std::size(kCharsets)];
  const std::string point{static_cast<char>('a' + n % 19), static_cast<char>('a' + n / 19 % 19)};
  const std::string utf8 = "(;CA[" + std::string(c.ca) + "]PB[" + c.black + "]PW[" + c.white + "];B[" + point + "])";
  return IconvConverter(c.ca, "UTF-8").convert(utf8, false, {}).value_or(std::string());
}

// Games until the next would pass `size` bytes, or `games` of them.
std::string collection(std::size_t games, std::size_t size) {
  std::string bytes;
  for (std::size_t n = 0; n < games; ++n) {
    const std::string next = game(n);
    if (bytes.size() + next.size() > size) break;
    bytes += next;
  }
  return bytes;
}

void BM_SgfCollectionCharsets1000Games(benchmark::State& state) {
  static const std::string bytes = collection(1000, std::string::npos);
  bench::time_file_import(state, bytes);
}
BENCHMARK(BM_SgfCollectionCharsets1000Games)->Unit(benchmark::kMillisecond);

void BM_SgfCollectionCharsetsHalfMegabyte(benchmark::State& state) {
  static const std::string bytes = collection(std::string::npos, 500000);
  bench::time_file_import(state, bytes);
}
BENCHMARK(BM_SgfCollectionCharsetsHalfMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
