// The influence designer's three displays on its own board.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "engine/candidate_tables.h"
#include "tests/analysis_ui/analysis_window_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/board_picture.h"

namespace orv {
namespace {

using test::PointLabel;

class InfluenceDesignerButtonsTest : public test::AnalysisWindowTest {
 protected:
  InfluenceDesignerButtonsTest() : AnalysisWindowTest("Form_AAD_shi") {}
  // The 0.2-cell discs drawn since the board, by fill colour.
  std::map<Rgb, int> discs() const {
    std::map<Rgb, int> count;
    for (const DrawOp& op : w->operations())
      if (op.kind == DrawOp::Kind::circle && op.radius == 60) ++count[op.fill];
    return count;
  }
};

test::Diagram centre(char stone) {
  test::Diagram rows(10, "");
  rows[9] = std::string(9, '.') + stone;
  return rows;
}

TEST_F(InfluenceDesignerButtonsTest, OnAnEmptyBoardEachSideIsOneLongStretch) {
  press("显示棋势", "Frame_sds");
  EXPECT_TRUE(test::shows_empty_board(*w));

  // Open sides are searched even after the main game closed them.
  engine_state().open_side_flags.fill(0);
  press("显示点位", "Frame_sds");
  EXPECT_EQ(labels(), (std::vector<PointLabel>{
                          {3, 10, "A14", test::red}, {10, 3, "B14", test::red}, {10, 17, "C14", test::red}, {17, 10, "D14", test::red}}));
  EXPECT_EQ(engine_state().open_side_flags[0], -1);

  press("显示点类", "Frame_sds");
  EXPECT_EQ(labels(), (std::vector<PointLabel>{
                          {3, 10, "F", test::red}, {10, 3, "F", test::red}, {10, 17, "F", test::red}, {17, 10, "F", test::red}}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InfluenceDesignerButtonsTest, TheInfluenceShowsDiscsWhereItIsStrongAndNumbersWhereItIsNot0) {
  struct Case {
    char stone;
    Rgb strong;     // the discs' and the strong numbers' colour
    Rgb weak;       // the colour of 1..4
    Rgb disc;
  };
  for (const Case& c : {Case{'X', test::black, test::red, test::red}, Case{'O', test::white, test::blue, test::blue}}) {
    SCOPED_TRACE(std::string(1, c.stone));
    test::set_up_slot(w->window_slot(), centre(c.stone));
    press("显示棋势", "Frame_sds");
    // 100 on the stone, 32, 16, 8 and 4 at distances 1 to 4; the smoothed 1s and 2s
    // beyond; discs on the 13 points above 11.
    const std::vector<PointLabel> shown = labels();
    const auto at = [&](int x, int y) {
      for (const PointLabel& l : shown)
        if (l.x == x && l.y == y) return l;
      return PointLabel{};
    };
    EXPECT_EQ(at(10, 10), (PointLabel{10, 10, "100", c.strong}));
    EXPECT_EQ(at(10, 12), (PointLabel{10, 12, "16", c.strong}));
    EXPECT_EQ(at(13, 10), (PointLabel{13, 10, "8", c.strong}));
    EXPECT_EQ(at(10, 6), (PointLabel{10, 6, "4", c.weak}));
    int weak = 0;
    for (const PointLabel& l : shown)
      if (l.text.size() == 1 && l.text < "5") {
        EXPECT_EQ(l.colour, c.weak) << l.text;
        ++weak;
      }
    EXPECT_GT(weak, 0);
    EXPECT_EQ(discs(), (std::map<Rgb, int>{{c.disc, 13}}));
  }
}

TEST_F(InfluenceDesignerButtonsTest, StretchesBetweenStonesAreLetteredAndClassedForTheSideToMove) {
  // Black (10, 3) cuts the top side in two stretches of 6: 3..9 and 11..17.
  test::set_up_slot(w->window_slot(), {"", "", ".........X"});
  press("显示点位", "Frame_sds");
  const std::vector<PointLabel> lettered = labels();
  ASSERT_EQ(lettered.size(), 5u);
  EXPECT_EQ(lettered[0], (PointLabel{3, 10, "A14", test::red}));
  EXPECT_EQ(lettered[1], (PointLabel{6, 3, "B6", test::red}));
  EXPECT_EQ(lettered[2], (PointLabel{10, 17, "C14", test::red}));
  EXPECT_EQ(lettered[3], (PointLabel{14, 3, "D6", test::red}));
  EXPECT_EQ(lettered[4], (PointLabel{17, 10, "E14", test::red}));

  // White to move: the black stone is hostile from either short stretch, the open sides
  // long and neutral.
  press("显示点类", "Frame_sds");
  std::vector<std::string> classes;
  for (const PointLabel& l : labels()) classes.push_back(l.text);
  EXPECT_EQ(classes, (std::vector<std::string>{"F", "D", "F", "D", "F"}));
}

}  // namespace
}  // namespace orv
