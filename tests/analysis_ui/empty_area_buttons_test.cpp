// The empty-area window's freedom buttons and the eye window's empty regions.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/position/empty_points.h"
#include "board/board_state.h"
#include "board/move_play.h"
#include "tests/analysis_ui/analysis_window_fixture.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

using test::PointLabel;

// The label printed on (x, y); an empty text when there is none.
PointLabel label_at(const std::vector<PointLabel>& labels, int x, int y) {
  const auto found = std::find_if(labels.begin(), labels.end(), [&](const PointLabel& l) { return l.x == x && l.y == y; });
  return found == labels.end() ? PointLabel{x, y, "", 0} : *found;
}

class EmptyAreaButtonsTest : public test::AnalysisWindowTest {
 protected:
  EmptyAreaButtonsTest() : AnalysisWindowTest("Form_AAJ") {}
};

TEST_F(EmptyAreaButtonsTest, AnEmptyMoveListIsRefusedAndAPassShowsTheOpenBoard) {
  for (const char* caption : {"全部空点自由度1", "全部空点自由度4"}) {
    messages.shown.clear();
    const std::size_t drawn = w->operations().size();
    press(caption, "Frame_kdzyd");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"当前没有落子！"}) << caption;
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
    EXPECT_EQ(w->operations().size(), drawn);
  }

  // A pass counts as a move; the window renews its table after it.
  messages.shown.clear();
  w->Command_pass->click();
  messages.shown.clear();
  struct Case {
    const char* caption;
    std::vector<PointLabel> expected;  // odd columns red, even ones blue
  };
  const std::vector<Case> cases = {
      {"全部空点自由度1", {{10, 10, " 32", test::blue}, {3, 3, " 32", test::red}, {1, 10, " 24", test::red}, {1, 1, " 16", test::red}}},
      {"全部空点自由度4", {{10, 10, " 104", test::blue}, {3, 3, " 94", test::red}, {1, 10, " 67", test::red}, {1, 1, " 41", test::red}, {2, 1, " 56", test::blue}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    press(c.caption, "Frame_kdzyd");
    EXPECT_TRUE(messages.shown.empty());
    const std::vector<PointLabel> shown = labels();
    EXPECT_EQ(shown.size(), 361u);
    for (const PointLabel& l : c.expected) EXPECT_EQ(label_at(shown, l.x, l.y), l);
  }
}

TEST_F(EmptyAreaButtonsTest, StonesShowNothingAndAShutInPointShowsZero) {
  // Black (2, 1) and (1, 2) shut the corner point in; a white stone stands at (10, 10).
  test::set_up_slot(w->window_slot(), {".X", "X"});
  play_move(w->window_slot(), 10, 10, kWhite);
  analyse_empty_points(w->window_slot());
  press("全部空点自由度4", "Frame_kdzyd");
  const std::vector<PointLabel> shown = labels();
  EXPECT_EQ(shown.size(), 358u);
  EXPECT_EQ(label_at(shown, 1, 1), (PointLabel{1, 1, " 0", test::red}));
  for (const PointXY stone : {PointXY{2, 1}, PointXY{1, 2}, PointXY{10, 10}})
    EXPECT_EQ(label_at(shown, stone.x, stone.y).text, "") << stone.x << "," << stone.y;
}

class EmptyRegionButtonTest : public test::AnalysisWindowTest {
 protected:
  EmptyRegionButtonTest() : AnalysisWindowTest("Form_AAP") {}
  test::LabelSummary show(const test::Diagram& rows) {
    test::set_up_slot(w->window_slot(), rows);
    press("显示空串", "Frame_kc");
    return summary();
  }
};

TEST_F(EmptyRegionButtonTest, RegionsAreNumberedInColumnOrderInTheirOwnersColour) {
  // An empty board is one region no stone touches; a lone black stone leaves one region
  // that black alone touches.
  EXPECT_EQ(show({}), (test::LabelSummary{{{"1", test::red}, 361}}));
  EXPECT_EQ(show({"", "", "", "...X"}), (test::LabelSummary{{{"1", test::black}, 360}}));

  // White shuts in the point (2, 2); the corner point (1, 1) touches it only diagonally.
  // Column order: (1, 1) is region 1, (1, 3) starts the big region 2, the eye is 3. A black
  // stone far off makes the big region shared.
  test::Diagram rows = {".O", "O.O", ".O"};
  rows.resize(19, "");
  rows[18] = "..................X";
  show(rows);
  const std::vector<PointLabel> shown = labels();
  EXPECT_EQ(label_at(shown, 1, 1), (PointLabel{1, 1, "1", test::blue}));
  EXPECT_EQ(label_at(shown, 1, 3), (PointLabel{1, 3, "2", test::red}));
  EXPECT_EQ(label_at(shown, 2, 2), (PointLabel{2, 2, "3", test::blue}));
  EXPECT_EQ(label_at(shown, 2, 1).text, "");
  EXPECT_EQ(shown.size(), 361u - 5u);

  // The labels show the board as it was at the click; the next redraw wipes them.
  press("显示空串", "Frame_kc");
  EXPECT_EQ(labels(), shown);
  w->Command_new->click();
  EXPECT_TRUE(labels().empty());
}

}  // namespace
}  // namespace orv
