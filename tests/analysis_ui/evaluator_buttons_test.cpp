/*
 * Tests the model buttons of the evaluator window Form_AAC in its Frame_cbpj frame. Each test sets
 * a diagram on the window's own slot and presses a model. It then compares the labels drawn,
 * counted by text and colour, with the single plain message that reports black's lead. Other
 * checks cover how the two threshold combo boxes change which points are labelled and coloured,
 * and where the frame and its controls stand in twips.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <map>
#include <string>
#include <vector>

#include "analysis/windows/analysis_board_window.h"
#include "board/board_state.h"
#include "tests/analysis_ui/analysis_window_fixture.h"
#include "tests/support/board_diagram.h"

namespace orv {
namespace {

class EvaluatorButtonsTest : public test::AnalysisWindowTest {
 protected:
  // The window opens as each test starts.
  EvaluatorButtonsTest() : AnalysisWindowTest("Form_AAC") {}
  // Runs a model; returns its labels by text and colour, and the message it showed.
  std::pair<test::LabelSummary, std::string> run(const char* model) {
    messages.shown.clear();
    press(model, "Frame_cbpj");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::none);
    return {summary(), messages.last_text()};
  }
  // Selects the item by its shown text; findText gives -1 for a missing item, which clears the
  // selection.
  void choose(const char* combo, const char* item) {
    QComboBox* box = w->findChild<QComboBox*>(combo);
    box->setCurrentIndex(box->findText(QString::fromUtf8(item)));
  }
};

// Ten rows of 19 points, with `stone` at index 9 of the tenth row, which is the point (10, 10).
const test::Diagram centre(char stone) {
  test::Diagram rows(10, "...................");
  rows[9][9] = stone;
  return rows;
}

TEST_F(EvaluatorButtonsTest, EachModelLabelsTheStrongPointsAndShowsTheLead) {
  struct Case {
    char stone;  // on the centre point; '.' an empty board
    const char* model;
    test::LabelSummary labels;
    const char* message;
  };
  const test::LabelSummary none;
  const std::vector<Case> cases = {
      {'.', "绕射模型", none, "黑领先=0点!"},
      {'.', "复合模型", none, "黑领先=0点!"},
      {'X', "绕射模型", {{{"100", test::red}, 1}, {{"32", test::red}, 4}}, "黑领先=5.16点!"},
      {'X', "透射模型", {{{"100", test::red}, 1}, {{"32", test::red}, 4}}, "黑领先=5.16点!"},
      {'X', "复合模型", {{{"100", test::black}, 1}, {{"32", test::black}, 4}, {{"16", test::red}, 8}}, "黑领先=5.76点!"},
      {'O', "绕射模型", {{{"100", test::blue}, 1}, {{"32", test::blue}, 4}}, "黑领先=-5.16点!"},
      {'O', "透射模型", {{{"100", test::blue}, 1}, {{"32", test::blue}, 4}}, "黑领先=-5.16点!"},
      {'O', "复合模型", {{{"100", test::white}, 1}, {{"32", test::white}, 4}, {{"16", test::blue}, 8}}, "黑领先=-5.76点!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.stone) + c.model);
    test::set_up_slot(w->window_slot(), centre(c.stone));
    // Each model runs twice on the same board, so a second run must give the same labels and lead
    // as the first.
    for (int twice = 0; twice < 2; ++twice) {
      const auto [labels, message] = run(c.model);
      EXPECT_EQ(labels, c.labels);
      EXPECT_EQ(message, c.message);
    }
  }
}

TEST_F(EvaluatorButtonsTest, TheThresholdsComeFromTheComboBoxes) {
  test::set_up_slot(w->window_slot(), centre('X'));
  // With the main threshold at 0, the labelled counts 1, 4, 8, 12 and 16 are the points at
  // distances 0 to 4.
  choose("Combo_main_KCD", "0");
  // After the dead zone every point the single models keep is labelled: distances 0..4.
  EXPECT_EQ(run("透射模型").first,
            (test::LabelSummary{{{"100", test::red}, 1}, {{"32", test::red}, 4}, {{"16", test::red}, 8}, {{"8", test::red}, 12}, {{"4", test::red}, 16}}));
  // With the potential minimum above the main one, every positive point is black; the
  // composite keeps the smoothed 2s and 1s.
  choose("Combo_mini_KCD", "20");
  const test::LabelSummary composite = run("复合模型").first;
  int black = 0;
  for (const auto& [label, count] : composite) {
    EXPECT_EQ(label.second, test::black) << label.first;
    black += count;
  }
  // All 81 labelled points, 1 + 4 + 8 + 12 + 16 + 20 + 20, are black.
  EXPECT_EQ(black, 1 + 4 + 8 + 12 + 16 + 20 + 20);
}

// Positions are given in twips and converted by the window's own to_pixels through at().
TEST_F(EvaluatorButtonsTest, FrameAndControlsStandInTheirPlaces) {
  QGroupBox* frame = w->section("Frame_cbpj");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->title().toStdString(), "初步评价（基于棋气位）（影响函数）");
  EXPECT_EQ(frame->geometry(), at(120, 960, 4575, 1455));
  EXPECT_EQ(frame->findChild<QWidget*>("Command_raoshe")->geometry(), at(120, 360, 1455, 375));
  EXPECT_EQ(frame->findChild<QWidget*>("Command_fuhe")->geometry(), at(3000, 360, 1335, 375));
  EXPECT_EQ(frame->findChild<QWidget*>("Combo_mini_KCD")->geometry(), at(3720, 960, 615, 300));
}

}  // namespace
}  // namespace orv
