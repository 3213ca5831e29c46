// The fixed-window helpers the board windows' panels use: a panel that scrolls where the
// screen is too low or too narrow for it, and faces coloured through the palette.

#include "common/windows/fixed_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

namespace orv {
namespace {

class PanelScrollTest : public ::testing::Test {
 protected:
  // A window 600 x 400 pixels with a panel 200 x 300 at (350, 0) holding a button at its
  // top and a frame 100 high at `frame_top`.
  void make_panel(int frame_top) {
    window.resize(600, 400);
    panel = new QWidget(&window);
    panel->setGeometry(350, 0, 200, 300);
    top_button = new QPushButton("top", panel);
    top_button->setGeometry(10, 10, 100, 25);
    frame = new QWidget(panel);
    frame->setGeometry(10, frame_top, 180, 100);
  }
  int bar() const { return window.style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

  QWidget window;
  QWidget* panel = nullptr;
  QPushButton* top_button = nullptr;
  QWidget* frame = nullptr;
};

TEST_F(PanelScrollTest, APanelThatFitsStaysAsItIs) {
  make_panel(190);  // down to 290 of 300
  EXPECT_EQ(scroll_when_cut(*panel), nullptr);
  EXPECT_EQ(panel->parentWidget(), &window);
  EXPECT_EQ(panel->geometry(), QRect(350, 0, 200, 300));
}

TEST_F(PanelScrollTest, ALowPanelScrollsAtItsPlaceAsHighAsItsControls) {
  make_panel(350);  // down to 450 of 300
  QScrollArea* area = scroll_when_cut(*panel);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->geometry(), QRect(350, 0, 200 + bar(), 300)) << "a scroll bar wider where there is room";
  EXPECT_EQ(area->widget(), panel);
  EXPECT_EQ(panel->size(), QSize(200, 450));
  EXPECT_EQ(frame->geometry(), QRect(10, 350, 180, 100)) << "the controls keep their places in the panel";
  EXPECT_EQ(panel->window(), &window);

  // A frame hidden does not count; shown again, the panel grows with it.
  frame->hide();
  EXPECT_EQ(scroll_when_cut(*panel), area);
  EXPECT_EQ(panel->height(), 300);
  frame->show();
  EXPECT_EQ(scroll_when_cut(*panel), area);
  EXPECT_EQ(panel->height(), 450);
}

TEST_F(PanelScrollTest, APanelPastTheWindowsRightEdgeScrollsAcross) {
  make_panel(100);
  panel->setGeometry(450, 0, 200, 300);  // to 650 of 600
  QScrollArea* area = scroll_when_cut(*panel);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->geometry(), QRect(450, 0, 150, 300));
  EXPECT_EQ(panel->size(), QSize(200, 300 - bar())) << "no higher than the room above the scroll bar";
}

TEST(FaceColourTest, ButtonsAndBoxesTakeTheirColourThroughThePaletteAndKeepTheWindowsFont) {
  QWidget window;
  auto* button = new QPushButton("保存", &window);
  auto* box = new QLineEdit(&window);
  const QColor before = box->palette().color(QPalette::Base);
  set_face_colour(button, QColor(255, 192, 192));
  set_face_colour(box, std::optional<QColor>(QColor(255, 0, 0)));
  QFont bold = window.font();
  bold.setBold(true);
  window.setFont(bold);
  EXPECT_EQ(button->palette().color(QPalette::Button), QColor(255, 192, 192));
  EXPECT_EQ(box->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_TRUE(button->font().bold()) << "a font set later still reaches the button";
  set_face_colour(box, std::nullopt);
  EXPECT_EQ(box->palette().color(QPalette::Base), before);
}

}  // namespace
}  // namespace orv
