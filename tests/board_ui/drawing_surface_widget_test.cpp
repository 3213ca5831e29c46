/*
 * Checks the drawing surface widget. It reports mouse presses as a mouse_down signal in twips,
 * turns an exception from a handler into a shown message, and paints the board from the
 * board_view_state() geometry and slot kSlot's cells. The fixture empties kSlot's cells and saves
 * main_window_state() before each test, and puts both back afterwards. Painted results are checked
 * by sampling pixels of a grabbed image at twip positions converted with the widget's
 * twips_per_pixel.
 */
#include "board/windows/drawing_surface_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "board/board_view.h"
#include "game/main_window_state.h"
#include "tests/support/service_doubles.h"

namespace orv {
namespace {

// The painting test puts stones on this slot, and the fixture empties it on both sides of every
// test.
constexpr std::int16_t kSlot = 9;

struct Click {
  Qt::MouseButton button;
  double x, y;
};

class DrawingSurfaceWidgetTest : public test::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The state is copied here and restored in TearDown, so changes made during a test do not
    // reach later ones.
    saved_geometry_ = main_window_state();
    board_state().board_cells[kSlot] = BoardGrid{};
  }
  void TearDown() override {
    board_state().board_cells[kSlot] = BoardGrid{};
    main_window_state() = saved_geometry_;
    ServicesTest::TearDown();
  }

  static void set_geometry(std::int32_t size) {
    board_view_state().board_size_twips = size;
    // The cell is the board size over 19, rounded half to even: 5700 gives 300, and 14200 gives
    // 747.37, which rounds to 747.
    board_view_state().board_cell_twips = static_cast<std::int32_t>(round_half_even(size / 19.0));
  }
  static void press(QWidget& w, QPointF at, Qt::MouseButton button) {
    QMouseEvent event(QEvent::MouseButtonPress, at, w.mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
  }

 private:
  MainWindowState saved_geometry_;
};

// Pixel of a twips position, as the widget draws it.
int px(const DrawingSurfaceWidget& w, std::int32_t twips) { return static_cast<int>(std::lround(twips / w.twips_per_pixel())); }

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// A colour matches when each of its channels is within the tolerance, 8 by default.
bool near(const QColor& c, int r, int g, int b, int tolerance = 8) {
  return std::abs(c.red() - r) <= tolerance && std::abs(c.green() - g) <= tolerance &&
         std::abs(c.blue() - b) <= tolerance;
}

TEST_F(DrawingSurfaceWidgetTest, MousePressesAreReportedInTwips) {
  set_geometry(5700);  // cell 300
  DrawingSurfaceWidget w;
  w.resize(400, 400);
  ASSERT_GT(w.logicalDpiX(), 0);
  // There are 1440 twips to an inch, so at 96 dpi a pixel is 15 twips.
  EXPECT_DOUBLE_EQ(w.twips_per_pixel(), 1440.0 / w.logicalDpiX());
  if (w.logicalDpiX() == 96) {
    EXPECT_DOUBLE_EQ(w.twips_per_pixel(), 15.0);
  }

  std::vector<Click> clicks;
  QObject::connect(&w, &DrawingSurfaceWidget::mouse_down,
                   [&](Qt::MouseButton b, double x, double y) { clicks.push_back({b, x, y}); });
  press(w, QPointF(30, 20), Qt::LeftButton);
  press(w, QPointF(29.9, 9.9), Qt::RightButton);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].button, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(clicks[0].x, 30 * w.twips_per_pixel());
  EXPECT_DOUBLE_EQ(clicks[0].y, 20 * w.twips_per_pixel());
  EXPECT_EQ(clicks[1].button, Qt::RightButton);
  if (w.logicalDpiX() == 96) {
    // 30 px = 450 twips: half-way between lines 1 and 2 goes to 2; 29.9 px = 448.5 twips
    // rounds to 448, still line 1; 9.9 px = 148.5 twips lies off the board.
    EXPECT_EQ(click_to_point(clicks[0].x, clicks[0].y), (PointXY{2, 1}));
    EXPECT_EQ(click_to_point(clicks[1].x, clicks[1].y), (PointXY{1, 0}));
  }
}

TEST_F(DrawingSurfaceWidgetTest, AnErrorInAClickHandlerEndsItWithAMessage) {
  DrawingSurfaceWidget w;
  w.resize(100, 100);
  QObject::connect(&w, &DrawingSurfaceWidget::mouse_down,
                   [](Qt::MouseButton, double, double) { throw std::runtime_error("no such slot"); });
  press(w, QPointF(10, 10), Qt::LeftButton);
  // The press ends in exactly one message that carries the exception's text.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.last_text().find("no such slot"), std::string::npos);
}

// A board as a 1080-line screen lays it out (cell 747 twips, about 50 pixels), with
// stones, a label and the last move; the image is written beside the tests for a look.
TEST_F(DrawingSurfaceWidgetTest, PaintsABoardThatKeepsItsPictureUntilCleared) {
  set_geometry(14200);
  const std::int32_t cell = board_view_state().board_cell_twips;
  // 14200 / 19 = 747.37 rounds to 747, which is about 49.8 pixels at 96 dpi.
  ASSERT_EQ(cell, 747);
  auto put = [](int x, int y, std::int16_t c) { board_state().board_cells[kSlot][x][y].colour = c; };
  put(4, 4, kBlack);
  put(16, 4, kWhite);
  put(16, 16, kBlack);
  put(17, 16, kWhite);
  put(3, 16, kBlack);
  put(10, 10, kWhite);

  DrawingSurfaceWidget w;
  QFont font = w.font();
  font.setBold(true);
  font.setPointSize(11);
  w.setFont(font);
  // The widget covers the board span of cell + 14200 twips plus 40 pixels of margin.
  w.resize(w.to_pixels(cell + 14200) + 40, w.to_pixels(cell + 14200) + 40);
  w.show();
  // (17,16) already holds a white stone, so the red mark is drawn on top of a stone.
  draw_board_last_move(w, kSlot, 17, 16, kWhite);
  draw_point_label(w, 10, 4, "A", rgb(0, 0, 255));
  draw_point_label(w, 16, 16, "12", board_view_state().white_stone_colour);
  draw_point_label(w, 4, 16, "△", rgb(255, 0, 0));

  const QImage image = w.grab().toImage();
  const auto png = std::filesystem::current_path() / "board_view_sample.png";
  ASSERT_TRUE(image.save(QString::fromStdString(png.string())));
  std::cout << "board picture: " << png.string() << "\n";

  // This samples the image at intersection (x, y), moved by dx and dy pixels.
  auto point = [&](int x, int y, int dx = 0, int dy = 0) { return at(image, px(w, x * cell) + dx, px(w, y * cell) + dy); };
  EXPECT_TRUE(near(point(2, 2, 25, 25), 255, 192, 128)) << "background between the lines";
  // Grid lines are thin and anti-aliased, so they are compared with a wider tolerance of 40.
  EXPECT_TRUE(near(point(7, 7, 0, 20), 3, 0, 0, 40)) << "vertical grid line";
  EXPECT_TRUE(near(point(7, 7, 20, 0), 3, 0, 0, 40)) << "horizontal grid line";
  EXPECT_TRUE(near(point(10, 16), 0, 0, 0, 40)) << "star point";
  // Four pixels from the star point is already background, so the dot is small.
  EXPECT_TRUE(near(point(10, 16, 4, 4), 255, 192, 128)) << "star point of 35 twips only";
  EXPECT_TRUE(near(point(4, 4, 15, 10), 0, 0, 0)) << "black stone";
  EXPECT_TRUE(near(point(16, 4, 15, 10), 250, 250, 250)) << "white stone";
  // At about 49.8 px a cell, a radius of 0.45 cell is about 22.4 px, so a point 25 px to the right
  // is outside the stone.
  EXPECT_TRUE(near(point(4, 4, 25, 4), 255, 192, 128)) << "stone radius 0.45 cell";
  EXPECT_TRUE(near(point(17, 16), 255, 0, 0)) << "last-move mark";
  // A mark radius of 0.2 cell is about 10 px, so 12 px to the side shows the white stone
  // underneath.
  EXPECT_TRUE(near(point(17, 16, 12, 0), 250, 250, 250)) << "mark radius 0.2 cell";
  bool blue_label = false;
  // Where the glyph's pixels fall depends on the font, so a whole block around (10,4) is searched
  // for any near-blue pixel.
  for (int dx = -8; dx <= 10; ++dx)
    for (int dy = -8; dy <= 12; ++dy) blue_label = blue_label || near(point(10, 4, dx, dy), 0, 0, 255, 60);
  EXPECT_TRUE(blue_label) << "label A";

  // The picture survives being hidden and shown again, and goes with clear.
  w.hide();
  w.show();
  // The grab after hiding and showing must equal the first image pixel for pixel, so the picture
  // is kept rather than redrawn from nothing.
  EXPECT_EQ(w.grab().toImage(), image);
  w.clear();
  const QImage cleared = w.grab().toImage();
  // After clear(), the spot that showed background between the lines no longer has the board
  // colour.
  EXPECT_FALSE(near(at(cleared, px(w, 2 * cell) + 25, px(w, 2 * cell) + 25), 255, 192, 128));
}

}  // namespace
}  // namespace orv
