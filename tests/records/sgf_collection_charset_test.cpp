// Collections of two to four games in different charsets, the first with no byte above
// ASCII, each game under its own CA[] or none (tests/support/sgf_charset_corpus.h): every
// game comes back, its moves and its texts, when the file is read and when a folder of such
// files is converted into a collection, whose stored record of each file holds every game
// with the properties and moves of its own bytes. The judge splits the decoded text into its
// game trees by a walk of its own and compares each with what its game was written as.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/iconv_converter.h"
#include "records/collection_database.h"
#include "records/sgf_charset_choice.h"
#include "records/sgf_folder.h"
#include "tests/support/service_doubles.h"
#include "tests/support/sgf_charset_corpus.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::CorpusCollection;
using test::CorpusGame;

// Some 40 collections, every size from two games to four.
const std::vector<CorpusCollection>& generated() {
  static const std::vector<CorpusCollection> collections = [] {
    std::vector<CorpusCollection> out;
    test::SeededChoices choices(9393);
    for (int n = 0; n < 40; ++n) out.push_back(test::make_corpus_collection(choices));
    return out;
  }();
  return collections;
}

// A collection written by hand: each game's UTF-8 text and the charset iconv writes it in.
struct HandGame {
  const char* charset;
  std::string utf8;
};
CorpusCollection written_collection(const std::vector<HandGame>& games) {
  CorpusCollection collection;
  for (const HandGame& g : games) {
    const test::CorpusReading truth = test::read_sgf_utf8(g.utf8);
    CorpusGame game;
    game.charset = std::string(g.charset) == "GBK" ? test::CorpusCharset::gbk : test::CorpusCharset::utf8;
    if (const std::size_t ca = g.utf8.find("CA["); ca != std::string::npos)
      game.declared = g.utf8.substr(ca + 3, g.utf8.find(']', ca) - ca - 3);
    game.moves = truth.moves;
    game.texts = truth.texts;
    game.bytes = IconvConverter(g.charset, "UTF-8").convert(g.utf8, false, {}).value_or("(not encodable)");
    collection.bytes += game.bytes + "\n";
    collection.games.push_back(std::move(game));
  }
  return collection;
}

// The collections of the issue: a GBK game whose characters end in "]" (誠 is 0xD5 0x5C, 衛
// 0xD0 0x6C, 許 0xD4 0x53) before a UTF-8 game, with and without their CA[]; an ASCII game
// before a UTF-8 Chinese one without CA[].
std::vector<CorpusCollection> users_collections() {
  const std::string gbk = "(;GM[1]FF[4]{CA}SZ[19]PB[王立誠]PW[聶衛平]EV[名人戰]C[黑棋實地領先。];B[pd]C[許多棋迷認為功夫在棋外];W[dd];B[pq])";
  const std::string utf8 = "(;GM[1]FF[4]{CA}SZ[19]PB[井山裕太]PW[張栩]C[黒の布石は速い。];B[qq]C[好手];W[dp];B[qd])";
  const auto with = [](std::string text, const std::string& ca) { return text.replace(text.find("{CA}"), 4, ca); };
  return {
      written_collection({{"GBK", with(gbk, "CA[GBK]")}, {"UTF-8", with(utf8, "CA[UTF-8]")}}),
      written_collection({{"GBK", with(gbk, "")}, {"UTF-8", with(utf8, "")}}),
      written_collection({{"UTF-8", "(;GM[1]FF[4]SZ[19]PB[Black]PW[White];B[pd];W[dd])"},
                          {"UTF-8", "(;GM[1]FF[4]SZ[19]PB[柯洁]PW[古力]C[黑棋布局很快，白棋实地领先。];B[pp]C[小目];W[dp])"}}),
      written_collection({{"UTF-8", "(;GM[1]FF[4]CA[GB2312]SZ[19]PB[Black]PW[White];B[pd];W[dd])"},
                          {"UTF-8", "(;GM[1]FF[4]SZ[19]PB[柯洁]PW[古力]C[黑棋布局很快。];B[pp];W[dp])"},
                          {"GBK", "(;GM[1]FF[4]CA[GBK]SZ[19]PB[王立誠]C[白棋也可以];B[pd];W[dd])"}}),
  };
}

std::string report(const CorpusCollection& collection, const test::CollectionVerdict& verdict) {
  return verdict.difference + "\n    bytes: " + collection.bytes.substr(0, 400);
}

// The collections are as the users' are: two, three and four games, the first ASCII, the
// later ones in charsets of their own, some without CA[], many CA[]s.
TEST(SgfCollectionCharset, TheGeneratedCollectionsHoldEveryShape) {
  std::set<std::size_t> sizes;
  std::set<std::string> declared_after_first;
  bool bare_later_game = false;
  for (const CorpusCollection& c : generated()) {
    sizes.insert(c.games.size());
    ASSERT_TRUE(c.games.front().ascii);
    for (const char b : c.games.front().bytes) ASSERT_LT(static_cast<unsigned char>(b), 0x80);
    std::set<test::CorpusCharset> charsets;
    for (std::size_t g = 1; g < c.games.size(); ++g) {
      charsets.insert(c.games[g].charset);
      bare_later_game = bare_later_game || c.games[g].declared.empty();
      if (!c.games[g].declared.empty()) declared_after_first.insert(c.games[g].declared);
    }
    EXPECT_EQ(charsets.size(), c.games.size() - 1);
  }
  EXPECT_EQ(sizes, (std::set<std::size_t>{2, 3, 4}));
  EXPECT_TRUE(bare_later_game);
  EXPECT_GE(declared_after_first.size(), 8u);
}

// Read as a file: every game of every collection with its own moves and texts.
TEST(SgfCollectionCharset, EveryGameOfEveryCollectionComesBack) {
  std::size_t games = 0;
  std::size_t right = 0;
  std::string failures;
  for (const CorpusCollection& c : generated()) {
    const test::CollectionVerdict verdict = test::judge_corpus_collection(c);
    games += verdict.games;
    right += verdict.games_right;
    if (!verdict.all_right() && failures.size() < 3000) failures += report(c, verdict) + "\n";
  }
  EXPECT_EQ(right, games) << failures;
}

// The collections of the issue, each game alone right where it stands.
TEST(SgfCollectionCharset, TheCollectionsUsersSentComeBackGameByGame) {
  for (const CorpusCollection& c : users_collections()) {
    const test::CollectionVerdict verdict = test::judge_corpus_collection(c);
    EXPECT_TRUE(verdict.all_right()) << report(c, verdict);
  }
}

// A collection whose CA[] stands in its first game only, in each double-byte charset, three
// collections of two to four games each: every game reads as that CA[] says, with its moves
// and texts, and the line names one charset for all of them (no other game read otherwise).
TEST(SgfCollectionCharset, AGameWithoutCaTakesTheLabelOfTheGameBeforeIt) {
  test::SeededChoices choices(1131);
  std::size_t collections = 0;
  for (const test::CorpusCharset charset :
       {test::CorpusCharset::gb2312, test::CorpusCharset::gbk, test::CorpusCharset::gb18030, test::CorpusCharset::big5,
        test::CorpusCharset::shift_jis, test::CorpusCharset::euc_jp, test::CorpusCharset::euc_kr,
        test::CorpusCharset::cp949})
    for (int n = 0; n < 3; ++n) {
      const CorpusCollection c = test::make_first_label_collection(charset, choices);
      ASSERT_FALSE(c.games.front().declared.empty());
      for (std::size_t g = 1; g < c.games.size(); ++g) ASSERT_TRUE(c.games[g].declared.empty());
      SgfTextReading how;
      const test::CollectionVerdict verdict = test::judge_corpus_collection(c, &how);
      SCOPED_TRACE(std::string(test::corpus_charset_name(charset)) + ", CA[" + c.games.front().declared + "], " +
                   std::to_string(c.games.size()) + " games");
      EXPECT_TRUE(verdict.all_right()) << report(c, verdict);
      EXPECT_EQ(how.reason, SgfCharsetReason::declared) << how.charset;
      EXPECT_TRUE(how.other_games.empty()) << how.other_games.front();
      ++collections;
    }
  EXPECT_EQ(collections, 24u);
}

// Every field of a decision, in order, for comparing two.
std::string shown(const SgfCharsetDecision& decision) {
  std::string out = std::to_string(decision.skip) + " " + std::to_string(decision.leading) + "\n";
  for (const SgfGameCharset& g : decision.games) {
    out += std::to_string(static_cast<int>(g.form)) + " " + g.name() + " " + g.decoder + " " +
           std::to_string(static_cast<int>(g.reason)) + " [" + g.declared + "] " + std::to_string(g.begin) + "-" +
           std::to_string(g.end) + " doubtful " + std::to_string(g.doubtful) + " stray " + std::to_string(g.stray_text) +
           " lone";
    for (const std::uint32_t at : g.lone_leads) out += " " + std::to_string(at);
    out += "\n";
  }
  return out;
}

// A collection of 2 to 13 games of every kind, damaged or not, under any CA[] (now and then
// only the first game's kept), with games of lead bytes each before a "]" that spend the
// budget of the look-aheads, ASCII games, a stray byte and a cut.
std::string mixed_collection(test::CorpusChoices& choices) {
  std::string bytes;
  const std::size_t games = 2 + choices.below(12);
  const bool ca_first_only = choices.below(3) == 0;
  for (std::size_t g = 0; g < games; ++g) {
    std::string game;
    if (const std::size_t kind = choices.below(10); kind == 0) {
      const std::string unit = choices.below(2) ? "\x81]" : "]\x81[";
      game = "(;C[\x81";
      for (std::size_t k = 1 + choices.below(1500); k-- > 0;) game += unit;
      game += "];B[pd])";
    } else if (kind == 1) {
      game = "(;GM[1]PB[Black]PW[White];B[pd];W[dd])";
    } else {
      const test::CorpusCase c = test::any_corpus_case(choices, choices.below(3) == 0);
      game = c.files[choices.below(c.files.size())].bytes;
      if (const std::size_t ca = game.find("CA["); ca_first_only && g > 0 && ca != std::string::npos)
        game.erase(ca, game.find(']', ca) + 1 - ca);
    }
    bytes += game + (choices.below(2) ? "\n" : "");
  }
  if (choices.below(4) == 0) bytes.insert(choices.below(bytes.size()), 1, static_cast<char>(0x80 + choices.below(128)));
  if (choices.below(6) == 0) bytes.resize(bytes.size() - choices.below(bytes.size() / 2));
  return bytes;
}

// The games of a collection settled several at a time, each on a guess of where it begins and
// the label it takes, settle as one worker settles them in order: where a game's guess fails
// (a game the first game's characters end elsewhere, a label read otherwise, a budget spent
// before the game's turn), the game is settled again in its turn.
TEST(SgfCollectionCharset, ACollectionSettlesAlikeOnAnyNumberOfWorkers) {
  test::SeededChoices choices(5190);
  for (int n = 0; n < 30; ++n) {
    const std::string bytes = mixed_collection(choices);
    const std::string alone = shown(settle_sgf_charset(bytes, 1));
    for (const unsigned workers : {2u, 5u})
      ASSERT_EQ(shown(settle_sgf_charset(bytes, workers)), alone) << "collection " << n << ", " << workers << " workers";
  }
  // The CA[] of the second game stands after 誠 (0xD5 0x5C) and its "]": the bytes read one by
  // one take "\\]" for an escape and the CA[] for text, GBK reads it, and the third game takes it.
  std::vector<CorpusCollection> all = users_collections();
  all.push_back(written_collection(
      {{"UTF-8", "(;GM[1]FF[4]SZ[19]PB[Black]PW[White];B[pd];W[dd])"},
       {"GBK", "(;GM[1]FF[4]SZ[19]PB[王立誠]CA[GBK]PW[聶衛平]C[黑棋實地領先。];B[pd];W[dd])"},
       {"GBK", "(;GM[1]FF[4]SZ[19]PB[許]PW[功];B[pd]C[白棋也可以];W[dd])"}}));
  for (const CorpusCollection& c : all)
    EXPECT_EQ(shown(settle_sgf_charset(c.bytes, 3)), shown(settle_sgf_charset(c.bytes, 1))) << c.bytes;
}

class SgfCollectionConversionTest : public test::ServicesTest {};

// A folder of such files converted into a collection: the record stored for each file holds
// every game, each with the properties and moves of its own bytes (no "]" swallowed, no
// property read into another's value), and the texts as written.
TEST_F(SgfCollectionConversionTest, TheStoredRecordOfEveryGameHoldsItsOwnBytes) {
  std::vector<CorpusCollection> all = users_collections();
  for (const CorpusCollection& c : generated()) all.push_back(c);
  const fs::path games = folder->path() / "games";
  fs::create_directories(games);
  std::vector<CollectionFile> files;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string name = "collection" + std::to_string(100 + i) + ".sgf";
    test::write_file_bytes(games / name, all[i].bytes);
    files.push_back({name, games / name});
  }
  const fs::path target = folder->path() / "collections.orf3";
  const std::optional<long> rows = write_collection_files(target, files, CollectionNumbering::by_row, 10000, {});
  ASSERT_TRUE(rows);
  ASSERT_EQ(*rows, static_cast<long>(all.size()));
  std::string failures;
  std::size_t games_in_all = 0;
  std::size_t right = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const test::CollectionVerdict verdict =
        test::judge_collection_text(all[i], read_collection_record(target, static_cast<long>(i) + 1));
    games_in_all += verdict.games;
    right += verdict.games_right;
    if (!verdict.all_right() && failures.size() < 3000) failures += files[i].name + ": " + report(all[i], verdict) + "\n";
  }
  EXPECT_EQ(right, games_in_all) << failures;
}

}  // namespace
}  // namespace orv
