/*
 * Checks the text forms that runtime records store: child moves as [XXYY] groups, child ids as
 * bracketed decimals, and board positions as [XXYYc] groups, each read back into fixed tables. The
 * tests pin exact texts and round-trip full 40-entry records. They list malformed inputs that must
 * raise RuntimeTextError, and show that encoders raise std::invalid_argument for values the
 * decoders would refuse. PositionMasks is checked against the RuntimePosition grid in both
 * directions, so either form can stand for the other. The last test fixes the key strings each
 * library builds from a position.
 */
#include "engine/runtime_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace orv {
namespace {

// Fills slots 1, 2, 3 and so on in list order and leaves slot 0 untouched, because the child
// tables are indexed from 1. The codec calls below pass the count of filled slots.
ChildMoves moves_of(std::initializer_list<PointXY> list) {
  ChildMoves moves;
  long k = 0;
  for (const PointXY& m : list) moves[++k] = m;
  return moves;
}

TEST(RuntimeCodec, WritesAndReadsTheDocumentedExamples) {
  // Each move is two zero-padded two-digit coordinates, so {3,16} becomes [0316] and the pass
  // {0,0} becomes [0000]. Only the first three slots are written.
  EXPECT_EQ(encode_child_moves(moves_of({{3, 16}, {4, 4}, {0, 0}}), 3), "[0316][0404][0000]");
  ChildIds ids;
  ids[1] = 17;
  ids[2] = 254;
  EXPECT_EQ(encode_child_ids(ids, 2), "[17][254]");
  RuntimePosition position{};
  position[4][4] = kBlack;
  position[5][3] = kWhite;
  // Only occupied points inside the 15 x 15 area are written, in increasing x, with 1 for black
  // and 2 for white: black at (4,4) gives [04041].
  EXPECT_EQ(encode_position(position, 15, 15), "[04041][05032]");

  ChildMoves moves;
  EXPECT_EQ(decode_child_moves("[0316][0404]", moves), 2);
  EXPECT_EQ(moves[1], (PointXY{3, 16}));
  EXPECT_EQ(moves[2], (PointXY{4, 4}));
  ChildIds read_ids;
  // The second argument is the highest id accepted, and RefusesMalformedTexts shows that the bound
  // is inclusive.
  EXPECT_EQ(decode_child_ids("[17][254]", 320000, read_ids), 2);
  EXPECT_EQ(read_ids[1], 17);
  EXPECT_EQ(read_ids[2], 254);

  RuntimePosition read{};
  read[9][9] = kBlack;  // a stone of an earlier record must go
  decode_position("[04041][05032]", read);
  RuntimePosition expected{};
  expected[4][4] = kBlack;
  expected[5][3] = kWhite;
  // Indexes 0..20 include the ring around the 19 x 19 board, so a stone left anywhere in the grid
  // would be caught.
  for (int x = 0; x <= 20; ++x)
    for (int y = 0; y <= 20; ++y) EXPECT_EQ(read[x][y], expected[x][y]) << x << "," << y;

  decode_position("[04043]", read);  // any colour character but "1" is white
  EXPECT_EQ(read[4][4], kWhite);
  // An empty text is a valid position with no stones, and it still clears the earlier (4,4).
  decode_position("", read);
  EXPECT_EQ(read[4][4], kEmpty);
}

TEST(RuntimeCodec, RoundTripsFullRecords) {
  ChildMoves moves;
  ChildIds ids;
  for (long k = 1; k <= 40; ++k) {
    // x = k % 20 runs through 1..19 and 0, with y = 19 - x, so every move stays within 0..19. The
    // ids fall from 312081 at k = 1 to 3240 at k = 40, all under the 320000 bound.
    moves[k] = PointXY{static_cast<std::int16_t>(k % 20), static_cast<std::int16_t>(19 - k % 20)};
    ids[k] = static_cast<std::int32_t>(320000 - k * 7919);
  }
  ChildMoves moves_back;
  ChildIds ids_back;
  EXPECT_EQ(decode_child_moves(encode_child_moves(moves, 40), moves_back), 40);
  EXPECT_EQ(decode_child_ids(encode_child_ids(ids, 40), 320000, ids_back), 40);
  for (long k = 1; k <= 40; ++k) {
    EXPECT_EQ(moves_back[k], moves[k]);
    EXPECT_EQ(ids_back[k], ids[k]);
  }

  // A full half-game band, 19 x 12: the longest QPXY text (1596 characters).
  RuntimePosition band{};
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 12; ++y) band[x][y] = (x + y) % 2 ? kBlack : kWhite;
  const std::string text = encode_position(band, 19, 12);
  // 19 * 12 = 228 occupied points at seven characters per group gives 228 * 7 = 1596.
  EXPECT_EQ(text.size(), 1596u);
  RuntimePosition band_back{};
  decode_position(text, band_back);
  for (int x = 0; x <= 20; ++x)
    for (int y = 0; y <= 20; ++y) EXPECT_EQ(band_back[x][y], band[x][y]);
  // Only the area is written.
  EXPECT_EQ(encode_position(band, 2, 1), "[01012][02011]");
}

TEST(RuntimeCodec, RefusesMalformedTexts) {
  std::string forty_one_moves, forty_one_ids;
  for (int k = 0; k < 41; ++k) {
    forty_one_moves += "[0101]";
    forty_one_ids += "[1]";
  }
  struct Case {
    const char* what;
    std::function<void()> decode;
  };
  ChildMoves moves;
  ChildIds ids;
  RuntimePosition position{};
  // Each case breaks one rule: more than 40 groups, a non-digit, a move coordinate above 19, a
  // missing bracket or colour, a short group, an id below 0, above the bound or past 32 bits, or a
  // point outside 0..20.
  const Case cases[] = {
      {"41 child moves", [&] { decode_child_moves(forty_one_moves, moves); }},
      {"a letter in a move", [&] { decode_child_moves("[03a6]", moves); }},
      {"a move off the board", [&] { decode_child_moves("[2004]", moves); }},
      {"a move without its ]", [&] { decode_child_moves("[0316", moves); }},
      {"a short move", [&] { decode_child_moves("[031]", moves); }},
      {"41 child ids", [&] { decode_child_ids(forty_one_ids, 320000, ids); }},
      {"an empty id", [&] { decode_child_ids("[]", 320000, ids); }},
      {"a letter in an id", [&] { decode_child_ids("[1x]", 320000, ids); }},
      {"a negative id", [&] { decode_child_ids("[-1]", 320000, ids); }},
      {"an id above the library", [&] { decode_child_ids("[32001]", 32000, ids); }},
      {"an id beyond 32 bits", [&] { decode_child_ids("[99999999999999999999]", 320000, ids); }},
      {"a point outside 0..20", [&] { decode_position("[21041]", position); }},
      {"a letter in a point", [&] { decode_position("[0a041]", position); }},
      {"a point without colour", [&] { decode_position("[0404", position); }},
      {"a point without its ]", [&] { decode_position("[04041[05032]", position); }},
  };
  for (const Case& c : cases) EXPECT_THROW(c.decode(), RuntimeTextError) << c.what;

  // The edges of the bounds are accepted.
  EXPECT_EQ(decode_child_ids("[32000]", 32000, ids), 1);
  // Points 0 and 20, the ring, are accepted by the grid decoder.
  EXPECT_NO_THROW(decode_position("[00001][20202]", position));
  EXPECT_EQ(position[20][20], kWhite);
}

// The masks a record keeps read every text as the grid does (points 1..19), texts the
// writer makes and others alike, and refuse what the grid refuses.
TEST(RuntimeCodec, MasksReadTextsAsTheGridDoes) {
  RuntimePosition band{};
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 12; ++y)
      band[x][y] = (x * 7 + y) % 3 == 0 ? kEmpty : (x + y) % 2 ? kBlack : kWhite;
  // The list mixes texts both readers accept with ones the grid refuses. The loop only requires
  // the masks to agree with the grid, so it does not fix which of the odd texts are refused.
  const std::string texts[] = {
      "",
      "[04041][05032]",
      encode_position(band, 19, 12),
      "[04041][04042]",         // the later group holds
      "[00001][20202][19191]",  // ring points are dropped
      "[04043]",                // any colour character but "1" is white
      "x[04041] [05032]",       // text between groups is passed over
      "[09091]abcdefg[04041]",
      "[04041][05032]]",
      "[21041]",
      "[0a041]",
      "[0404",
      "[04041[05032]",
      "[0404]1]",
  };
  // The grid decoder is the reference here: whatever it throws on, the masks must throw on too,
  // and whatever it reads, the masks must match.
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    RuntimePosition grid{};
    PositionMasks masks;
    masks.set(9, 9, kBlack);  // a stone of an earlier record must go
    bool grid_refused = false;
    try {
      decode_position(text, grid);
    } catch (const RuntimeTextError&) {
      grid_refused = true;
    }
    if (grid_refused) {
      EXPECT_THROW(decode_position(text, masks), RuntimeTextError);
      continue;
    }
    decode_position(text, masks);
    // Only points 1..19 are compared, because the masks drop ring points that the grid keeps, as
    // [00001][20202][19191] shows.
    for (int x = 1; x <= 19; ++x)
      for (int y = 1; y <= 19; ++y) ASSERT_EQ(masks.at(x, y), grid[x][y]) << x << "," << y;
  }
}

// The masks write the text the grid writes, for any area of the board.
TEST(RuntimeCodec, MasksWriteTheTextTheGridWrites) {
  std::uint32_t hash = 12345u;
  for (int round = 0; round < 20; ++round) {
    RuntimePosition grid{};
    PositionMasks masks;
    for (int x = 1; x <= 19; ++x)
      for (int y = 1; y <= 19; ++y) {
        // A fixed-seed linear congruential step, so every run builds the same 20 grids.
        hash = hash * 1103515245u + 12345u;
        // The divisor 2 + round % 4 cycles through 2..5, so roughly a half down to a fifth of the
        // points turn black. About a third of the rest are white.
        const int colour = static_cast<int>(hash >> 16) % (2 + round % 4) == 0 ? kBlack
                           : static_cast<int>(hash >> 20) % 3 == 0            ? kWhite
                                                                              : kEmpty;
        grid[x][y] = static_cast<std::int8_t>(colour);
        masks.set(x, y, colour);
      }
    // The areas include the 19 x 12 band, the full board, a one-row strip and an empty 0 x 0 area.
    for (const auto& [width, height] :
         {std::pair{15, 15}, {19, 12}, {19, 19}, {2, 1}, {0, 0}, {10, 19}})
      EXPECT_EQ(encode_position(masks, width, height), encode_position(grid, width, height))
          << round << ": " << width << " x " << height;
  }
}

TEST(RuntimeCodec, EncodersRefuseWhatTheDecodersWouldRefuse) {
  ChildMoves moves;
  ChildIds ids;
  // 41 is one past the 40 groups the decoder accepts, so writing it throws instead of producing a
  // text that cannot be read back.
  EXPECT_THROW(encode_child_moves(moves, 41), std::invalid_argument);
  moves[1] = PointXY{20, 1};
  EXPECT_THROW(encode_child_moves(moves, 1), std::invalid_argument);
  ids[1] = -1;
  EXPECT_THROW(encode_child_ids(ids, 1), std::invalid_argument);
  RuntimePosition position{};
  // kBorder is neither black nor white, so the position writer has no colour character for it.
  position[1][1] = kBorder;
  EXPECT_THROW(encode_position(position, 15, 15), std::invalid_argument);
}

TEST(RuntimeCodec, FormsTheKeysOfBothLibraries) {
  ColourGrid position{};
  position[4][4] = kBlack;
  position[16][3] = kWhite;
  position[5][5] = kWhite;
  // The same stones give keys of different lengths: eight characters for the half-game library and
  // nine for joseki.
  EXPECT_EQ(position_key(position, kHalfGameRuntime), "00010020");
  EXPECT_EQ(position_key(position, kJosekiRuntime), "000010002");
  RuntimePosition record{};
  record[4][4] = kBlack;
  record[16][3] = kWhite;
  // The record lacks the white stone at (5,5) yet yields the same half-game key, so that stone
  // plays no part in that key.
  EXPECT_EQ(position_key(record, kHalfGameRuntime), "00010020");

  // is_key_text checks a string against one library's key form. An eight-character key is the
  // wrong length for joseki, and a 3 is refused as a character.
  EXPECT_TRUE(is_key_text("000010002", kJosekiRuntime));
  EXPECT_FALSE(is_key_text("00010020", kJosekiRuntime));
  EXPECT_FALSE(is_key_text("00013020", kHalfGameRuntime));
}

}  // namespace
}  // namespace orv
