#pragma once
// The fixture of the analysis windows' button tests: one catalogue window open on the
// test's fresh program state, its buttons pressed by caption and its labels read back.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/position/label_colours.h"
#include "analysis/windows/analysis_board_window.h"
#include "tests/support/board_picture.h"
#include "tests/support/board_window_fixture.h"

namespace orv::test {

using namespace label_colour;

// Labels counted by text and colour.
using LabelSummary = std::map<std::pair<std::string, Rgb>, int>;

class AnalysisWindowTest : public BoardWindowFixture {
 protected:
  // The window opens as each test starts unless `open_at_start` is false; the test then
  // opens it with open_window() once it has set up what the load reads.
  explicit AnalysisWindowTest(const char* window, bool open_at_start = true)
      : window_(window), open_at_start_(open_at_start) {}
  void SetUp() override {
    BoardWindowFixture::SetUp();
    if (open_at_start_) open_window();
  }
  // Opens the window; the messages its load showed move to load_messages.
  void open_window() {
    w = show_board_window(window_);
    load_messages = std::move(messages.shown);
    messages.shown.clear();
  }
  void TearDown() override {
    close_board_windows();
    BoardWindowFixture::TearDown();
  }
  void press(const char* caption, const char* section = nullptr) {
    auto* button = qobject_cast<QAbstractButton*>(w->control(caption, section));
    ASSERT_NE(button, nullptr) << caption;
    button->click();
  }
  // The labels printed since the board was last drawn.
  std::vector<PointLabel> labels() const { return point_labels(*w, kBoardWindowCell); }
  LabelSummary summary() const {
    LabelSummary s;
    for (const PointLabel& l : labels()) ++s[{l.text, l.colour}];
    return s;
  }
  QRect at(int left, int top, int width, int height) const {
    return QRect(w->to_pixels(left), w->to_pixels(top), w->to_pixels(width), w->to_pixels(height));
  }

  AnalysisBoardWindow* w = nullptr;
  std::vector<ShownMessage> load_messages;

 private:
  const char* window_;
  bool open_at_start_;
};

}  // namespace orv::test
