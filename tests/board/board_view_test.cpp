/*
 * Exercises the board drawing code against a recording DrawingSurface, which stores every box,
 * line, circle and text call as a DrawOp for inspection. It also tests twip-to-point conversion,
 * label placement, the mark-symbol test and the click sound. Geometry scales with
 * board_cell_twips: line k sits at k cells, stones, marks and offsets are fixed fractions of a
 * cell, and every rounding is half to even except pixel_to_point, which rounds half up. The
 * fixture saves and restores the global view state and user settings and empties slot 7, so each
 * test starts at a 300-twip cell on a blank board. The services fixture supplies the fake sound,
 * messages and program folder.
 */
#include "board/board_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "board/packed_point.h"
#include "common/program_folder.h"
#include "common/user_settings.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

using Kind = DrawOp::Kind;

constexpr std::int16_t kSlot = 7;

class BoardViewTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    saved_view_ = board_view_state();
    saved_settings_ = user_settings();
    set_cell(300);
    // Slot 7 starts empty, so only the stones a test puts there are drawn.
    board_state().board_cells[kSlot] = BoardGrid{};
  }
  void TearDown() override {
    board_state().board_cells[kSlot] = BoardGrid{};
    board_view_state() = saved_view_;
    user_settings() = saved_settings_;
    ServicesTest::TearDown();
  }

  static void set_cell(std::int32_t cell) {
    board_view_state().board_cell_twips = cell;
    // The board size follows the cell so the two stay in step: 19 cells span the grid.
    board_view_state().board_size_twips = cell * 19;
  }
  static void put(std::int16_t x, std::int16_t y, std::int16_t colour) {
    board_state().board_cells[kSlot][x][y].colour = colour;
  }
  // play_click_sound looks for this file in the program folder, as the path checked in
  // LastMoveMarksTheStoneAndClicks shows.
  void add_click_wav() { test::write_file_bytes(folder->path() / "click.wav", "RIFF"); }

  static std::vector<DrawOp> of_kind(const DrawingSurface& s, Kind kind) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : s.operations())
      if (op.kind == kind) out.push_back(op);
    return out;
  }
  // Filled discs (stones and marks), as opposed to the star points' outlines.
  static std::vector<DrawOp> discs(const DrawingSurface& s) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : of_kind(s, Kind::circle))
      if (op.filled && op.radius > 35) out.push_back(op);
    return out;
  }

 private:
  BoardViewState saved_view_;
  UserSettings saved_settings_;
};

TEST_F(BoardViewTest, EmptyBoardDrawsBackgroundGridStarPointsAndCoordinates) {
  board_view_state().black_stone_colour = rgb(10, 20, 30);  // the coordinates take it
  DrawingSurface surface;
  // This line must not survive, because draw_empty_board starts from a cleared picture and its
  // first op is the background box.
  surface.line(1, 2, 3, 4, 5);  // an earlier picture is cleared
  draw_empty_board(surface);
  const auto& ops = surface.operations();

  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops[0].kind, Kind::box);
  // The background spans 20 cells, 0 to 6000, leaving half a cell of margin beyond the outer lines
  // on each side.
  EXPECT_EQ(std::tie(ops[0].x1, ops[0].y1, ops[0].x2, ops[0].y2), std::make_tuple(0, 0, 6000, 6000));
  EXPECT_EQ(ops[0].colour, 0x80C0FF);
  EXPECT_EQ(of_kind(surface, Kind::box).size(), 1u);

  const auto lines = of_kind(surface, Kind::line);
  ASSERT_EQ(lines.size(), 38u);
  for (int k = 1; k <= 19; ++k) {
    const DrawOp& h = lines[k - 1];
    const DrawOp& v = lines[18 + k];
    EXPECT_EQ(std::tie(h.x1, h.y1, h.x2, h.y2), std::make_tuple(300, k * 300, 5700, k * 300));
    EXPECT_EQ(std::tie(v.x1, v.y1, v.x2, v.y2), std::make_tuple(k * 300, 300, k * 300, 5700));
    EXPECT_EQ(h.colour, 3);
    EXPECT_EQ(v.colour, 3);
  }

  // 19 rows and 19 columns, each labelled on both sides.
  std::set<std::tuple<int, int, std::string>> texts;
  for (const DrawOp& op : of_kind(surface, Kind::text)) {
    EXPECT_EQ(op.colour, rgb(10, 20, 30));
    texts.emplace(op.x1, op.y1, op.text);
  }
  std::set<std::tuple<int, int, std::string>> expected;
  const std::vector<std::string> digits = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10",
                                           "11", "12", "13", "14", "15", "16", "17", "18", "19"};
  for (int k = 1; k <= 19; ++k) {
    expected.emplace(0, k * 300 - 60, digits[k - 1]);
    expected.emplace(5700 + 180, k * 300 - 60, std::string(1, static_cast<char>('a' + k - 1)));
    expected.emplace(k * 300 - 60, 60, digits[k - 1]);
    expected.emplace(k * 300 - 60, 5700 + 150, std::string(1, static_cast<char>('A' + k - 1)));
  }
  EXPECT_EQ(of_kind(surface, Kind::text).size(), 76u);
  EXPECT_EQ(texts, expected);

  // Drawing the coordinates leaves the surface's fore and fill colours set to the black stone
  // colour.
  EXPECT_EQ(surface.fore_colour(), rgb(10, 20, 30));
  EXPECT_EQ(surface.fill_colour(), rgb(10, 20, 30));
}

// The coordinate offsets and both radii round half to even: cell 747 puts the bottom
// letters 373.5 -> 374 below the last line, cell 50 gives stones of 22.5 -> 22 and cell
// 70 stones of 31.5 -> 32. Star points keep 35 twips on every board.
TEST_F(BoardViewTest, RadiiAndOffsetsFollowTheCellSizeButStarPointsDoNot) {
  struct Case {
    std::int32_t cell, stone, mark, t, right, bottom;
  };
  // The stone radius is 0.45 cell, the mark and the coordinate shift 0.2, the right offset 0.6 and
  // the bottom offset 0.5. For cell 745 the bottom is 372.5 -> 372 and the stone 335.25 -> 335.
  for (const Case& c : {Case{300, 135, 60, 60, 180, 150}, Case{747, 336, 149, 149, 448, 374},
                        Case{50, 22, 10, 10, 30, 25}, Case{70, 32, 14, 14, 42, 35},
                        Case{745, 335, 149, 149, 447, 372}}) {
    SCOPED_TRACE(c.cell);
    set_cell(c.cell);
    put(4, 4, kBlack);
    put(5, 4, kWhite);
    DrawingSurface surface;
    draw_board_last_move(surface, kSlot, 5, 4, kWhite);

    std::vector<DrawOp> filled;
    std::multiset<std::tuple<int, int>> star_centres;
    std::set<int> star_radii;
    // Star points are drawn in kGridColour, so every other circle is a stone or the mark.
    for (const DrawOp& op : of_kind(surface, Kind::circle)) {
      if (op.colour == kGridColour) {
        star_centres.emplace(op.x1, op.y1);
        star_radii.insert(op.radius);
      } else {
        filled.push_back(op);
      }
    }
    // Each of the nine star points is 35 concentric circles with radii 1 to 35.
    EXPECT_EQ(star_centres.size(), 9u * 35u);
    for (int a : {4, 10, 16})
      for (int b : {4, 10, 16}) EXPECT_EQ(star_centres.count({a * c.cell, b * c.cell}), 35u);
    EXPECT_EQ(*star_radii.begin(), 1);
    EXPECT_EQ(*star_radii.rbegin(), 35);
    EXPECT_EQ(star_radii.size(), 35u);

    ASSERT_EQ(filled.size(), 3u);  // two stones, then the mark
    for (const DrawOp& op : filled) EXPECT_TRUE(op.filled);
    EXPECT_EQ(std::tie(filled[0].x1, filled[0].y1, filled[0].radius), std::make_tuple(4 * c.cell, 4 * c.cell, c.stone));
    EXPECT_EQ(std::tie(filled[1].x1, filled[1].y1, filled[1].radius), std::make_tuple(5 * c.cell, 4 * c.cell, c.stone));
    EXPECT_EQ(std::tie(filled[2].x1, filled[2].y1, filled[2].radius), std::make_tuple(5 * c.cell, 4 * c.cell, c.mark));
    EXPECT_EQ(filled[2].colour, kLastMoveColour);
    EXPECT_EQ(filled[2].fill, kLastMoveColour);

    // Row labels come in left/right pairs for all 19 rows, at indices 0 to 37, so the column
    // labels start at index 38.
    const auto texts = of_kind(surface, Kind::text);
    EXPECT_EQ(texts[0].y1, c.cell - c.t);             // "01" left of row 1
    EXPECT_EQ(texts[1].x1, 19 * c.cell + c.right);    // "a" right of row 1
    EXPECT_EQ(texts[38].y1, c.t);                     // "01" above column 1
    EXPECT_EQ(texts[39].y1, 19 * c.cell + c.bottom);  // "A" below column 1
  }
}

TEST_F(BoardViewTest, StonesTakeTheirColoursInColumnOrderAndOtherValuesDrawNothing) {
  board_view_state().black_stone_colour = rgb(1, 2, 3);
  board_view_state().white_stone_colour = rgb(200, 201, 202);
  put(16, 3, kWhite);
  put(3, 16, kBlack);
  put(3, 17, kWhite);
  put(10, 10, kBorder);  // neither black nor white: no stone
  // Colour 5 likewise draws no stone.
  put(1, 1, 5);
  DrawingSurface surface;
  draw_board(surface, kSlot);

  const auto stones = discs(surface);
  ASSERT_EQ(stones.size(), 3u);
  // Stones follow x then y: (3,16) black, (3,17) white, then (16,3) white, at 300 twips per index.
  const std::vector<std::tuple<int, int, Rgb>> expected = {
      {900, 4800, rgb(1, 2, 3)}, {900, 5100, rgb(200, 201, 202)}, {4800, 900, rgb(200, 201, 202)}};
  for (std::size_t i = 0; i < stones.size(); ++i) {
    EXPECT_EQ(std::make_tuple(stones[i].x1, stones[i].y1, stones[i].colour), expected[i]);
    EXPECT_EQ(stones[i].fill, stones[i].colour);
  }
  // Drawing the stones leaves the surface in solid fill mode.
  EXPECT_TRUE(surface.fill_solid());
}

TEST_F(BoardViewTest, DrawingASlotOutsideTheTablesIsARunTimeError) {
  DrawingSurface surface;
  // Slots 101 and -2 fall outside the board tables on either side.
  EXPECT_THROW(draw_board(surface, 101), std::out_of_range);
  EXPECT_THROW(draw_board(surface, -2), std::out_of_range);
}

TEST_F(BoardViewTest, LastMoveMarksTheStoneAndClicks) {
  add_click_wav();
  put(3, 4, kBlack);
  DrawingSurface surface;
  draw_board_last_move(surface, kSlot, 3, 4, kBlack);
  const auto marks = discs(surface);
  // One stone and its mark; the mark is 0.2 cell, so 60 twips, in colour 0xFF.
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks.back().colour, 0xFF);
  EXPECT_EQ(marks.back().radius, 60);
  ASSERT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(sound.played[0], path_text(folder->path() / "click.wav"));
  // A played stone shows no message.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BoardViewTest, PassShowsTheMessageOfItsColourWithoutMarkOrSound) {
  add_click_wav();
  struct Case {
    std::int16_t colour;
    std::vector<std::string> shown;
  };
  // Point (0,0) means a pass; black and white each get their own message, while colours 0 and 2
  // show nothing.
  for (const Case& c : {Case{kBlack, {"黑方pass！"}}, Case{kWhite, {"白方pass！"}}, Case{0, {}}, Case{2, {}}}) {
    SCOPED_TRACE(c.colour);
    messages.shown.clear();
    put(4, 4, kBlack);
    DrawingSurface surface;
    draw_board_last_move(surface, kSlot, 0, 0, c.colour);
    EXPECT_EQ(messages.texts(), c.shown);
    EXPECT_EQ(discs(surface).size(), 1u);  // the stone, no red mark
    // A pass neither plays the wave file nor beeps, even though the file exists.
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(sound.beeps, 0);
  }
}

TEST_F(BoardViewTest, PointLabelsStartLeftOfAndAboveThePoint) {
  struct Case {
    std::int16_t x, y;
    std::string text;
    bool drawn;
    std::int32_t left, top;
  };
  // Cell 300, point (10, 10) at 3000: "10" 0.25 cell left, "A" 0.12, a mark symbol 0.27,
  // a mark symbol with a blank is a two-character text.
  const std::vector<Case> cases = {
      {10, 10, "10", true, 2925, 2955},  {10, 10, "A", true, 2964, 2955},
      {10, 10, "△", true, 2919, 2955},   {10, 10, "※", true, 2919, 2955},
      {10, 10, "△ ", true, 2925, 2955},  {10, 10, "中", true, 2964, 2955},
      {1, 19, "P", true, 264, 5655},     {0, 10, "A", false, 0, 0},
      {20, 10, "A", false, 0, 0},        {10, 0, "A", false, 0, 0},
      {10, 20, "A", false, 0, 0}};
  // Every top edge is 0.15 cell above the point, so 2955. The left shift depends on the text: 0.25
  // cell for two characters, 0.12 for one (the single CJK character included) and 0.27 for a lone
  // mark symbol. So (1,19) "P" gives 300-36 and 5700-45.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    DrawingSurface surface;
    surface.set_fore_colour(rgb(9, 9, 9));
    draw_point_label(surface, c.x, c.y, c.text, rgb(0, 0, 255));
    // Points on row or column 0 or 20 are off the board: nothing is drawn and the fore colour
    // stays as it was.
    if (!c.drawn) {
      EXPECT_TRUE(surface.operations().empty());
      EXPECT_EQ(surface.fore_colour(), rgb(9, 9, 9));
      continue;
    }
    ASSERT_EQ(surface.operations().size(), 1u);
    const DrawOp& op = surface.operations()[0];
    EXPECT_EQ(op.kind, Kind::text);
    EXPECT_EQ(op.text, c.text);
    EXPECT_EQ(std::tie(op.x1, op.y1), std::tie(c.left, c.top));
    EXPECT_EQ(op.colour, rgb(0, 0, 255));
    // A drawn label leaves the surface's fore colour at the label colour.
    EXPECT_EQ(surface.fore_colour(), rgb(0, 0, 255));
  }
}

// The label offsets are hundredths of a cell; where the edge falls exactly half-way
// between two twips it goes to the even one, as every rounding of the view does.
TEST_F(BoardViewTest, PointLabelEdgesExactlyHalfWayGoToTheEvenTwip) {
  struct Case {
    std::int32_t cell;
    std::int16_t x, y;
    std::string text;
    std::int32_t left, top;
  };
  // Cell 330 also checks an ordinary rounding: the left edge of "A" is 3300 - 39.6 = 3260.4 ->
  // 3260.
  for (const Case& c : {Case{330, 10, 17, "A", 3260, 5560},    // top 5560.5
                        Case{50, 1, 18, "10", 38, 892},        // left 37.5, top 892.5
                        Case{150, 5, 2, "△", 710, 278},        // left 709.5, top 277.5
                        Case{350, 6, 5, "◎", 2006, 1698}}) {   // left 2005.5, top 1697.5
    SCOPED_TRACE(std::to_string(c.cell) + " " + c.text);
    set_cell(c.cell);
    DrawingSurface surface;
    draw_point_label(surface, c.x, c.y, c.text, 0);
    ASSERT_EQ(surface.operations().size(), 1u);
    const DrawOp& op = surface.operations()[0];
    EXPECT_EQ(std::tie(op.x1, op.y1), std::tie(c.left, c.top));
  }
}

TEST_F(BoardViewTest, PixelToPointTakesTheNearestLineAndHalfWayGoesUp) {
  struct Case {
    std::int32_t X, Y;
    std::int16_t x, y;
  };
  // Each coordinate is divided by the cell and rounded half up. 449/300 ≈ 1.497 gives 1, 450 gives
  // exactly 1.5 and so 2, and 5850 gives 19.5 and so 20. -151 gives ≈ -0.503 and so -1. Off-board
  // results are returned as computed, not clamped.
  for (const Case& c : {Case{449, 300, 1, 1}, Case{450, 300, 2, 1}, Case{150, 449, 1, 1},
                        Case{149, 450, 0, 2}, Case{0, 0, 0, 0}, Case{-151, 5849, -1, 19},
                        Case{5850, 5700, 20, 19}, Case{3000, 2999, 10, 10}}) {
    SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
    EXPECT_EQ(pixel_to_point(c.X, c.Y), pack_point(PointXY{c.x, c.y}));
  }
  // A negative coordinate keeps its sign through pack_point and unpack_point.
  const PointXY negative = unpack_point(pixel_to_point(-151, 300));
  EXPECT_EQ(negative.x, -1);
  EXPECT_EQ(negative.y, 1);
}

TEST_F(BoardViewTest, ClickToPointRoundsTheTwipsHalfToEvenFirst) {
  // 449.5 rounds to 450 (the next line), 448.5 to 448 (still the first line); 149.5
  // rounds up onto the board, 148.5 down off it.
  EXPECT_EQ(click_to_point(449.5, 300.0), (PointXY{2, 1}));
  EXPECT_EQ(click_to_point(448.5, 449.4), (PointXY{1, 1}));
  EXPECT_EQ(click_to_point(149.5, 148.5), (PointXY{1, 0}));
}

TEST_F(BoardViewTest, PixelToPointWithoutACellSizeIsARunTimeError) {
  set_cell(0);
  // A zero cell would divide by zero, so the call throws std::domain_error instead.
  EXPECT_THROW(pixel_to_point(450, 450), std::domain_error);
  set_cell(1);
  // With a 1-twip cell, two billion twips gives a point far beyond the 16-bit coordinate range, so
  // the call throws std::out_of_range.
  EXPECT_THROW(pixel_to_point(2000000000, 1), std::out_of_range);
}

TEST(LineFromEdge, CountsLinesFromTheNearestEdge) {
  struct Case {
    std::int16_t x, y, line;
  };
  // The result is the smallest of x, y, 20 - x and 20 - y, and never below 0. So (11,11) gives 9,
  // (19,19) gives 1, (4,16) gives 4, and (-3,4) and (20,10) give 0.
  for (const Case& c : {Case{1, 10, 1}, Case{10, 10, 10}, Case{11, 11, 9}, Case{0, 5, 0}, Case{5, 0, 0},
                        Case{-3, 4, 0}, Case{19, 19, 1}, Case{4, 16, 4}, Case{3, 12, 3}, Case{10, 11, 9},
                        Case{20, 10, 0}}) {
    EXPECT_EQ(line_from_edge(c.x, c.y), c.line) << c.x << "," << c.y;
  }
}

TEST(IsMarkSymbol, OnlyTheNineSymbolsExactly) {
  // The result is compared with 1 and 0 rather than true and false.
  for (const char* mark : {"△", "◇", "□", "⊙", "☆", "◎", "■", "◆", "※"}) EXPECT_EQ(is_mark_symbol(mark), 1) << mark;
  // Only exact matches count: the empty string, a symbol with a blank on either side, a doubled
  // symbol and look-alike shapes all give 0.
  for (const char* other : {"", "△ ", " △", "△△", "A", "10", "○", "▲", "*"})
    EXPECT_EQ(is_mark_symbol(other), 0) << other;
}

// The same fixture as BoardViewTest, grouped apart for the click tests.
class ClickSoundTest : public BoardViewTest {};

TEST_F(ClickSoundTest, PlaysTheWaveFileOrBeepsAndIsSilentWhenSwitchedOff) {
  struct Case {
    const char* what;
    std::int16_t sound_on;
    bool wav;
    bool playable;
    bool playing;
    int played, beeps;
  };
  // The wave file plays only when sound is on, the file exists and no other sound is playing. A
  // missing or unplayable file beeps instead, while another sound already playing gives neither.
  for (const Case& c : {Case{"on, file", -1, true, true, false, 1, 0},
                        Case{"on, no file", -1, false, true, false, 0, 1},
                        Case{"on, file cannot play", -1, true, false, false, 0, 1},
                        Case{"on, another sound playing", -1, true, true, true, 0, 0},
                        Case{"any non-zero is on", 1, true, true, false, 1, 0},
                        Case{"off, file", 0, true, true, false, 0, 0},
                        Case{"off, no file", 0, false, true, false, 0, 0}}) {
    SCOPED_TRACE(c.what);
    // Each case starts without the file, so one case's file cannot leak into the next.
    std::filesystem::remove(folder->path() / "click.wav");
    if (c.wav) add_click_wav();
    user_settings().sound_on = c.sound_on;
    // A fresh fake clears the plays and beeps recorded by the previous case.
    sound = test::FakeSound{};
    sound.playable = c.playable;
    sound.playing = c.playing;
    play_click_sound();
    EXPECT_EQ(static_cast<int>(sound.played.size()), c.played);
    EXPECT_EQ(sound.beeps, c.beeps);
  }
}

TEST_F(ClickSoundTest, EveryStoneBeepsWithoutTheWaveFile) {
  DrawingSurface surface;
  // No click.wav is written here, so each of the two stones falls back to a beep.
  draw_board_last_move(surface, kSlot, 4, 4, kBlack);
  draw_board_last_move(surface, kSlot, 16, 4, kWhite);
  EXPECT_EQ(sound.beeps, 2);
}

// Its play_file always throws, standing in for a failing sound device.
class ThrowingSound final : public SoundService {
 public:
  bool play_file(const std::string&) override { throw std::runtime_error("device lost"); }
  bool is_playing() const override { return false; }
  void beep() override { ++beeps; }
  int beeps = 0;
};

TEST_F(ClickSoundTest, AnErrorOnTheWayBeepsAndNeverReachesTheCaller) {
  add_click_wav();
  ThrowingSound throwing;
  // The shared services now point at this object for the rest of the test.
  services().sound = &throwing;
  EXPECT_NO_THROW(play_click_sound());
  // The exception from play_file is caught inside play_click_sound and turned into one beep.
  EXPECT_EQ(throwing.beeps, 1);
}

}  // namespace
}  // namespace orv
