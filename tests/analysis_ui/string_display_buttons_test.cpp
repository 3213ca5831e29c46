/*
 * Tests the analysis window's string display buttons. Each test puts a position on the window's
 * slot, analyses its strings, writes the current point into the two coordinate text fields, then
 * presses a button by caption and, where needed, its frame. It then checks the labels drawn
 * (point, text and colour), their per-text summary, the message boxes recorded and how many stone
 * discs were drawn. The helpers all act on the fixture's window `w` and its `messages` record, so
 * `set_up` has to run before `current` and `press` for the analysis to match the board.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColor>
#include <QPalette>
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/position/string_analysis.h"
#include "analysis/windows/analysis_board_window.h"
#include "board/board_state.h"
#include "board/board_view.h"
#include "board/move_play.h"
#include "tests/analysis_ui/analysis_window_fixture.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

class StringDisplayButtonsTest : public test::AnalysisWindowTest {
 protected:
  StringDisplayButtonsTest() : AnalysisWindowTest("Form_AAB") {}
  // The position on the window's board, analysed as the window does after every change.
  void set_up(const test::Diagram& rows) {
    // The analysis reads the slot just filled, so it must come second; pressing a button without
    // it would label the strings of whatever was analysed before.
    test::set_up_slot(w->window_slot(), rows);
    analyse_strings(w->window_slot());
  }
  // Coordinates go in as text, as a user would type them, so the button's own parsing runs; the
  // refusal cases below depend on this.
  void current(const char* x, const char* y) {
    w->Text_ZX->setText(QString::fromUtf8(x));
    w->Text_ZY->setText(QString::fromUtf8(y));
  }
  // Radius 135 is the radius the recommender test checks for a redrawn stone, so this counts
  // stones drawn again under their labels.
  int stone_discs() const {
    int discs = 0;
    for (const DrawOp& op : w->operations())
      if (op.kind == DrawOp::Kind::circle && op.radius == 135) ++discs;
    return discs;
  }
};

// A lone black stone in the centre, black on (10, 10) beside white (11, 10) with a black
// stone two points below it.
const test::Diagram kLone = {
    "...................", "...................", "...................", "...................",
    "...................", "...................", "...................", "...................",
    "...................", ".........X.........",
};
const test::Diagram kNeighbours = {
    "...................", "...................", "...................", "...................",
    "...................", "...................", "...................", "...................",
    "...................", ".........XO........", "...................", ".........X.........",
};

TEST_F(StringDisplayButtonsTest, TheCurrentStringsPointSetsAreLabelledRingByRing) {
  struct Case {
    const test::Diagram* board;
    const char* caption;
    const char* frame;
    test::LabelSummary expected;
  };
  // On an open board, ring r of a lone stone has 4r points, so rings 1 to 4 hold 4, 8, 12 and 16.
  // The "all" buttons pad each digit with a space and alternate red and green by ring.
  const test::LabelSummary all_rings = {{{" 1", test::red}, 4}, {{" 2", test::green}, 8}, {{" 3", test::red}, 12}, {{" 4", test::green}, 16}};
  const std::vector<Case> cases = {
      {&kLone, "显示串临点1", "Frame_cld", {{{"1", test::red}, 4}}},
      {&kLone, "显示串临点2", "Frame_cld", {{{"2", test::green}, 8}}},
      {&kLone, "显示串临点3", "Frame_cld", {{{"3", test::red}, 12}}},
      {&kLone, "显示串临点4", "Frame_cld", {{{"4", test::green}, 16}}},
      {&kLone, "显示串临点全", "Frame_cld", all_rings},
      {&kLone, "显示串气点2", "Frame_cqd", {{{"2", test::green}, 8}}},
      {&kLone, "显示串气点全", "Frame_cqd", all_rings},
      {&kLone, "显示串敌围点1", "Frame_cdwd", {}},
      {&kLone, "显示串友点全", "Frame_cyd", {}},
      // The white stone takes (11, 10) off the liberty ring 1 and the black one below is a
      // friend at distance 2.
      {&kNeighbours, "显示串气点1", "Frame_cqd", {{{"1", test::red}, 3}}},
      {&kNeighbours, "显示串临点1", "Frame_cld", {{{"1", test::red}, 4}}},
      {&kNeighbours, "显示串敌围点1", "Frame_cdwd", {{{" 1", test::red}, 1}}},
      {&kNeighbours, "显示串敌围点2", "Frame_cdwd", {}},
      {&kNeighbours, "显示串敌围点全", "Frame_cdwd", {{{" 1", test::red}, 1}}},
      {&kNeighbours, "显示串友点全", "Frame_cyd", {{{" 2", test::green}, 1}}},
  };
  // Each case lays its board out again and sets (10, 10) as current, so labels and analysis from
  // the case before cannot leak in.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    set_up(*c.board);
    current("10", "10");
    press(c.caption, c.frame);
    EXPECT_EQ(summary(), c.expected);
    EXPECT_TRUE(messages.shown.empty());
    // An x of 0 would mean a label not placed on any board point.
    for (const test::PointLabel& l : labels()) EXPECT_NE(l.x, 0) << l.text;  // each on its point
  }

  // Where the labels stand: ring 1 of the lone stone, the enemy and the friend.
  set_up(kLone);
  press("显示串临点1", "Frame_cld");
  EXPECT_EQ(labels(), (std::vector<test::PointLabel>{
                          {9, 10, "1", test::red}, {11, 10, "1", test::red}, {10, 9, "1", test::red}, {10, 11, "1", test::red}}));
  set_up(kNeighbours);
  press("显示串敌围点全", "Frame_cdwd");
  EXPECT_EQ(labels(), (std::vector<test::PointLabel>{{11, 10, " 1", test::red}}));
  press("显示串友点全", "Frame_cyd");
  EXPECT_EQ(labels(), (std::vector<test::PointLabel>{{10, 12, " 2", test::green}}));
  // Behind the white stone, (12, 10) is reached over empty points only in four steps.
  press("显示串气点4", "Frame_cqd");
  const std::vector<test::PointLabel> ring4 = labels();
  EXPECT_NE(std::find(ring4.begin(), ring4.end(), test::PointLabel{12, 10, "4", test::green}), ring4.end());
}

TEST_F(StringDisplayButtonsTest, LibertyKindsShowTheirDigitsByRingColourAndThenTheLegend) {
  set_up(kLone);
  current("10", "10");
  press("气点位置");
  const std::vector<test::PointLabel> shown = labels();
  // 40 is 4 + 8 + 12 + 16, rings 1 to 4 of the lone stone. The four points of ring 1 all show kind
  // " 0".
  ASSERT_EQ(shown.size(), 40u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(shown[i].text, " 0");
    EXPECT_EQ(shown[i].colour, test::green);
  }
  const Rgb ring_colours[] = {test::green, test::red, test::blue, test::yellow};
  std::size_t i = 0;
  // `i` keeps counting across rings, so ring r takes indices 2r(r-1) up to 2r(r+1)-1; ring 2, for
  // example, spans indices 4 to 11.
  for (int ring = 1; ring <= 4; ++ring)
    for (int n = 0; n < 4 * ring; ++n, ++i) EXPECT_EQ(shown[i].colour, ring_colours[ring - 1]) << i;
  // After the labels, the legend appears once as a message with no icon.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "0=长气点 1=尖气点 2=关气点 3=飞气点\r\n4=大关气点 5=大飞气点 6=超大关  7=象步");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::none);
}

TEST_F(StringDisplayButtonsTest, TheCurrentPointIsReadStrictlyAndAPointWithoutAStoneIsRefused) {
  set_up({"...", "...X"});
  struct Case {
    const char* x;
    const char* y;
    const char* message;  // null: the labels are drawn
  };
  // The only stone is black at (4, 2). Points off the board (0, 20, -5) get the same refusal as an
  // empty point. Text that is not a number fails on the type, and 40000 overflows. "3.5" and "2.5"
  // round to 4 and 2, landing on the stone, and padded " 4 " is still accepted.
  const Case cases[] = {
      {"1", "1", "当前点没有子！"},
      {"0", "3", "当前点没有子！"},
      {"20", "3", "当前点没有子！"},
      {"-5", "3", "当前点没有子！"},
      {"abc", "3", "Type mismatch: \"abc\" is no number"},
      {"", "3", "Type mismatch: \"\" is no number"},
      {"4", "40000", "Overflow: 40000"},
      {"3.5", "2.5", nullptr},  // (4, 2): halves go to the even number
      {" 4 ", "2", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + "," + c.y);
    messages.shown.clear();
    w->clear();
    // The board is redrawn from scratch and its draw count is kept, so the check below can prove
    // that a refused press draws nothing.
    draw_board(*w, w->window_slot());
    const std::size_t board = w->operations().size();
    current(c.x, c.y);
    press("显示串临点1", "Frame_cld");
    if (c.message) {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].text, c.message);
      EXPECT_EQ(w->operations().size(), board);
    } else {
      EXPECT_TRUE(messages.shown.empty());
      // The stone at (4, 2) has four on-board neighbours, so ring 1 gives four labels.
      EXPECT_EQ(labels().size(), 4u);
    }
  }
  messages.shown.clear();
  current("1", "1");
  press("气点位置");
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"当前点没有子！"});
  // The second button also refuses an empty point, with an error icon.
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
}

TEST_F(StringDisplayButtonsTest, FreedomWeightsLabelEachLiveStringOnItsFirstStone) {
  // After a new game the move list is empty.
  for (const char* caption : {"串自由度1", "串自由度4"}) {
    messages.shown.clear();
    const std::size_t drawn = w->operations().size();
    press(caption);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"当前没有落子！"});
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::error);
    EXPECT_EQ(w->operations().size(), drawn);
  }
  // One pass: the empty board redrawn, nothing printed.
  messages.shown.clear();
  // A pass makes the move list non-empty, so the button goes ahead but finds no string to label.
  w->Command_pass->click();
  // Messages are cleared again so only what the button itself shows is checked.
  messages.shown.clear();
  press("串自由度1");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(test::shows_empty_board(*w));

  // A black string of two stones (first stone (10, 10)) and a lone white stone in a corner.
  set_up({"O..................", "...................", "...................", "...................",
          "...................", "...................", "...................", "...................",
          "...................", ".........XX........"});
  const std::vector<std::pair<const char*, std::vector<test::PointLabel>>> cases = {
      {"串自由度1", {{10, 10, "48", test::green}, {1, 1, "16", test::red}}},
      {"串自由度4", {{10, 10, "134", test::green}, {1, 1, "41", test::red}}},
  };
  for (const auto& [caption, expected] : cases) {
    SCOPED_TRACE(caption);
    press(caption);
    std::vector<test::PointLabel> shown = labels();
    // Sorting by x descending puts (10, 10) before (1, 1), whatever order the labels were drawn
    // in.
    std::sort(shown.begin(), shown.end(), [](auto& a, auto& b) { return a.x > b.x; });
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(StringDisplayButtonsTest, WholeBoardButtonsLabelEveryPointOrStone) {
  press("显示棋子");
  const std::vector<test::PointLabel> empty = labels();
  // 361 = 19 × 19: on an empty board every point is labelled " 0" in green, and no stone is drawn.
  ASSERT_EQ(empty.size(), 361u);
  for (const test::PointLabel& l : empty) EXPECT_EQ(l, (test::PointLabel{l.x, l.y, " 0", test::green}));
  EXPECT_EQ(stone_discs(), 0);

  // Two black strings and a white one.
  set_up({"XX.", "..O", "X.O"});
  const std::vector<std::pair<const char*, std::vector<test::PointLabel>>> cases = {
      {"显示串号", {{1, 1, "1", test::red}, {1, 3, "3", test::red}, {2, 1, "1", test::red}, {3, 2, "2", test::blue}, {3, 3, "2", test::blue}}},
      {"显示串气", {{1, 1, " 3", test::red}, {1, 3, " 3", test::red}, {2, 1, " 3", test::red}, {3, 2, " 6", test::blue}, {3, 3, " 6", test::blue}}},
  };
  for (const auto& [caption, expected] : cases) {
    SCOPED_TRACE(caption);
    press(caption);
    EXPECT_EQ(labels(), expected);
    // All five stones are drawn again beneath their labels.
    EXPECT_EQ(stone_discs(), 5);
  }
  press("显示棋子");
  std::vector<test::PointLabel> stones;
  // Empty points keep their " 0", so they are dropped. That leaves the stones, shown as " 1" in
  // red for black and "-1" in blue for white.
  for (const test::PointLabel& l : labels())
    if (l.text != " 0") stones.push_back(l);
  EXPECT_EQ(stones, (std::vector<test::PointLabel>{
                        {1, 1, " 1", test::red}, {1, 3, " 1", test::red}, {2, 1, " 1", test::red}, {3, 2, "-1", test::blue}, {3, 3, "-1", test::blue}}));
}

TEST_F(StringDisplayButtonsTest, ButtonsStandInTheirPlacesAndTheAllButtonsAreRose) {
  struct Place {
    const char* name;
    const char* parent;
    int left, top, width, height;
  };
  const Place places[] = {
      {"Command_hbk", nullptr, 120, 0, 975, 375},          {"Command_chuanqi", nullptr, 2040, 0, 975, 375},
      {"Command_Ld1", "Frame_cld", 120, 120, 1455, 375},   {"Command_Ld_ALL", "Frame_cld", 120, 1560, 1455, 375},
      {"Command_QD_all", "Frame_cqd", 120, 1560, 1455, 375}, {"Command_wd1", "Frame_cdwd", 120, 240, 1455, 375},
      {"Command_cyd_all", "Frame_cyd", 120, 1320, 1455, 375}, {"Command_qd_wz_shuxing", nullptr, 2160, 0, 1095, 375},
      {"Command_2q_dfx_buketao", "Frame_shatao", 2280, 600, 2295, 375},
      {"Command_ziyoudu8", nullptr, 3360, 360, 1095, 375},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    auto* button = w->Frame_debug->findChild<QAbstractButton*>(p.name);
    ASSERT_NE(button, nullptr);
    if (p.parent) {
      EXPECT_EQ(button->parentWidget()->objectName().toStdString(), p.parent);
    }
    // `at` converts the form's stored left, top, width and height into the widget rectangle that
    // the button actually has.
    EXPECT_EQ(button->geometry(), at(p.left, p.top, p.width, p.height));
  }
  const QRect frame = w->section("Frame_cdwd")->geometry();
  EXPECT_EQ(frame, at(120, 3960, 1695, 2175));
  // The four "all" buttons are filled with 0xFFC0C0, while the ring-1 button in the same frame
  // keeps its ordinary colour.
  for (const char* name : {"Command_Ld_ALL", "Command_QD_all", "Command_wd_all", "Command_cyd_all", "Command_Ld1"}) {
    const bool rose = w->Frame_debug->findChild<QAbstractButton*>(name)->palette().color(QPalette::Button) ==
                      QColor(0xFF, 0xC0, 0xC0);
    EXPECT_EQ(rose, std::string(name) != "Command_Ld1") << name;
  }
}

}  // namespace
}  // namespace orv
