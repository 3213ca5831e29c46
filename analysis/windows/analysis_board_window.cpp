/*
 * Builds and manages the catalogue's analysis board windows. The constructor turns one
 * BoardWindowEntry into a window: it places the framework's buttons, adds the current-point frame
 * and the panel sections, then runs the entry's actions, which find controls by caption through
 * on_click. Form_Load sizes the board and the panel when the window loads, and board_redrawn
 * re-runs the entry's analysis on the window's slot. One map, keyed by layout name, keeps at most
 * one window per name, and show_board_window, open_board_window and close_board_windows all share
 * it.
 */
#include "analysis/windows/analysis_board_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <map>
#include <stdexcept>
#include <vector>

#include "analysis/position/empty_points.h"
#include "analysis/position/string_analysis.h"
#include "analysis/windows/reader_button_wiring.h"
#include "board/board_view.h"
#include "board/legality.h"
#include "common/caption_table.h"
#include "common/handler_guard.h"
#include "common/services.h"
#include "common/typed_number.h"
#include "engine/candidate_tables.h"
#include "engine/runtime_library.h"
#include "engine/runtime_loader.h"
#include "engine/side_patterns.h"
#include "records/sgf_main_line.h"

namespace orv {
namespace {

std::vector<CaptionRow> title_rows() {
  std::vector<CaptionRow> rows;
  for (const BoardWindowEntry& entry : board_window_catalogue())
    rows.push_back({entry.name, entry.name, entry.caption, entry.caption});
  return rows;
}

// The windows are Chinese in either interface language.
const std::vector<CaptionRow> kTitleRows = title_rows();
// kTitleRows is declared first so it is built before this registration reads it; the catalogue
// itself is constexpr, so it is ready before either.
const CaptionRegistration kCaptions{kTitleRows};

constexpr Rgb kBlue = rgb(0, 0, 255);
// Sizes are in twips: each framework button is 615 by 375 and stands 240 below the top of the
// frame that holds it.
constexpr int kFrameworkButtonTop = 240;
constexpr int kButtonWidth = 615;
constexpr int kButtonHeight = 375;

// Gives an empty function for BoardAnalysis::none, and board_redrawn tests for that before
// calling, so such windows run nothing after a redraw.
std::function<void(std::int16_t)> analysis_of(BoardAnalysis analysis) {
  switch (analysis) {
    case BoardAnalysis::strings:
      return analyse_strings;
    case BoardAnalysis::empty_points:
      return analyse_empty_points;
    case BoardAnalysis::none:
      break;
  }
  return {};
}

// Each step runs only while its flag is still 0, so a second load of the recommender window
// repeats none of them; the side-pattern runtime is built after the side-pattern library step.
void load_recommender_libraries() {
  if (joseki_runtime().joseki_runtime_loaded == 0) load_joseki_runtime_library();
  if (side_pattern_state().side_pattern_design_loaded == 0) load_side_pattern_library();
  if (engine_state().side_pattern_runtime_ready == 0) build_side_pattern_runtime();
}

// A QPointer turns null when its window is destroyed by other means, so the name stays in the map
// with a null pointer until show_board_window makes a new window for it.
std::map<std::string, QPointer<AnalysisBoardWindow>>& open_windows() {
  static std::map<std::string, QPointer<AnalysisBoardWindow>> windows;
  return windows;
}

}  // namespace

AnalysisBoardWindow::AnalysisBoardWindow(const BoardWindowEntry& entry, QWidget* parent)
    : BoardWindow(entry.name, entry.caption, parent), entry_(entry), analysis_(analysis_of(entry.analysis)) {
  use_record_files(sgf_record_files());
  place_framework_controls();
  if (entry_.current_point != CurrentPointFrame::none) add_current_point_frame();
  add_sections();
  connect_reader_buttons(*this, [this] { board_redrawn(); });
  // Actions run last because on_click looks up controls that add_sections has just built; a
  // caption with no control throws std::logic_error out of the constructor.
  for (const SectionActions add_actions : entry_.actions) add_actions(*this);
}

void AnalysisBoardWindow::place_framework_controls() {
  const FrameworkPlaces& at = entry_.places;
  QPushButton* const exchange[] = {Command_jicheng, Command_copy, Command_paste};
  // With the usual exchange_left of 2640, the three buttons stand at 2640, 3240 and 3840.
  for (int i = 0; i < 3; ++i)
    place(exchange[i], at.exchange_left + 600 * i, kFrameworkButtonTop, kButtonWidth, kButtonHeight);
  // The record frame is always 735 high; only its left, top and width come from the entry.
  place(Frame_dapu, at.record_left, at.record_top, at.record_width, 735);
  place(Command_fupan, at.review_left, kFrameworkButtonTop, kButtonWidth, kButtonHeight);
}

void AnalysisBoardWindow::add_current_point_frame() {
  const FrameworkPlaces& at = entry_.places;
  Frame_dqzxy = new QGroupBox(Frame_debug);
  Frame_dqzxy->setObjectName("Frame_dqzxy");
  place(Frame_dqzxy, 120, at.current_point_top, 4575, at.current_point_height);
  // Each box starts out holding 1. The label's width is derived from the two lefts: 1200 − 120 =
  // 1080 for X and 3120 − 2040 = 1080 for Y.
  const auto add_box = [this, &at](const char* label_name, const char* caption, int label_left, const char* box_name,
                                   int box_left) {
    auto* label = new QLabel(QString::fromUtf8(caption), Frame_dqzxy);
    label->setObjectName(label_name);
    // The label ends where its box begins, so the box hides no part of it.
    place(label, label_left, 360, box_left - label_left, at.current_point_label_height);
    auto* box = new QLineEdit(QStringLiteral("1"), Frame_dqzxy);
    box->setObjectName(box_name);
    place(box, box_left, 240, 735, 375);
    return box;
  };
  Text_ZX = add_box("Label_ZX", "当前串子X=", 120, "Text_ZX", 1200);
  Text_ZY = add_box("Label_ZY", "当前串子Y=", 2040, "Text_ZY", 3120);
}

void AnalysisBoardWindow::add_sections() { add_panel_sections(*this, Frame_debug, entry_.sections); }

QGroupBox* AnalysisBoardWindow::section(const char* name) const {
  return Frame_debug->findChild<QGroupBox*>(QString::fromUtf8(name));
}

QWidget* AnalysisBoardWindow::control(const char* caption, const char* section_name) const {
  // The static_cast gives both branches of the conditional the same type. A named section that
  // does not exist yields null; it does not fall back to searching the whole panel.
  const QWidget* within = section_name ? static_cast<const QWidget*>(section(section_name)) : Frame_debug;
  if (!within) return nullptr;
  const QString text = QString::fromUtf8(caption);
  // findChildren searches all descendants, so buttons in nested sections are found too. The first
  // button whose text equals the caption wins, and widgets that are not buttons never match.
  for (QAbstractButton* button : within->findChildren<QAbstractButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

QAbstractButton* AnalysisBoardWindow::on_click(const char* caption, const char* section_name,
                                              std::function<void()> handler) {
  auto* button = qobject_cast<QAbstractButton*>(control(caption, section_name));
  if (!button) throw std::logic_error(std::string(objectName().toStdString()) + " has no control " + caption);
  // The window is the connection's context, so the connection ends when the window is destroyed;
  // the handler is moved into the lambda, and every click runs it through run_guarded.
  connect(button, &QAbstractButton::clicked, this, [handler = std::move(handler)] { run_guarded(handler); });
  working_controls_.push_back(button);
  return button;
}

std::optional<PointXY> AnalysisBoardWindow::current_stone() const {
  const std::int16_t x = text_to_int16(Text_ZX->text().toStdString());
  const std::int16_t y = text_to_int16(Text_ZY->text().toStdString());
  // The border ring and beyond hold no stone of a string, whatever the board array says.
  if (x < 1 || x > 19 || y < 1 || y > 19 || board_state().board_cells[window_slot()][x][y].colour == kEmpty) {
    show_message("当前点没有子！", MessageIcon::error);
    return std::nullopt;
  }
  return PointXY{x, y};
}

void AnalysisBoardWindow::show_dqxzd(std::int16_t zx, std::int16_t zy) {
  Text_ZX->setText(QString::number(zx));
  Text_ZY->setText(QString::number(zy));
  draw_point_disc(board(), zx, zy, kMarkRadius, kBlue);
}

void AnalysisBoardWindow::Form_MouseDown(double X, double Y) {
  // Only windows whose entry marks the current point as used take over clicks; all others keep the
  // base board window's handling.
  if (entry_.current_point != CurrentPointFrame::used) {
    BoardWindow::Form_MouseDown(X, Y);
    return;
  }
  const std::optional<PointXY> p = board_point(X, Y);
  if (!p) return;
  // A legal move only writes the boxes, with no disc, and a click on a stone marks it through
  // show_dqxzd; any other result leaves the current point as it was.
  const std::int16_t code = play_or_refuse(*p);
  if (code == kMoveLegal) {
    Text_ZX->setText(QString::number(p->x));
    Text_ZY->setText(QString::number(p->y));
  } else if (code == kMoveOccupied) {
    show_dqxzd(p->x, p->y);
  }
}

void AnalysisBoardWindow::Form_Load() {
  fill_screen(*this);
  if (entry_.board_size_from_height) set_board_size_from_height(*this);
  use_board_font_and_place_panel(*this, *Frame_debug, kPanelWidth);
  // The bold font is for the coordinates printed on the board; the panel's places were
  // made for the application's own font, in which every caption shows whole.
  QFont panel_font = QApplication::font();
  // The full resolve mask makes every property of this font count as explicitly set, so the panel
  // takes nothing from the window's bold board font.
  panel_font.setResolveMask(QFont::AllPropertiesResolved);
  Frame_debug->setFont(panel_font);
  // A panel_top of 0 leaves the panel where use_board_font_and_place_panel put it; a non-zero
  // value, in twips, moves it to that top and keeps its x.
  if (entry_.places.panel_top != 0) Frame_debug->move(Frame_debug->x(), to_pixels(entry_.places.panel_top));
  set_up_board(objectName().toStdString());
  if (entry_.loads_recommender_libraries) load_recommender_libraries();
}

void AnalysisBoardWindow::board_redrawn() {
  if (analysis_) analysis_(window_slot());
}

AnalysisBoardWindow* open_board_window(const std::string& name) {
  const auto found = open_windows().find(name);
  // Returns null both for a name never shown and for one whose window has since been destroyed.
  return found == open_windows().end() ? nullptr : found->second.data();
}

void close_board_windows() {
  // Deleting the null data of a stale QPointer does nothing, so entries for windows already gone
  // are harmless; the map is emptied afterwards.
  for (auto& [name, window] : open_windows()) delete window.data();
  open_windows().clear();
}

AnalysisBoardWindow* show_board_window(const std::string& name) {
  const BoardWindowEntry* entry = board_window_entry(name);
  if (!entry) return nullptr;
  // The catalogue is checked first, so an unknown name adds no map entry; operator[] then inserts
  // a null pointer for a first-time name, which the next line fills.
  QPointer<AnalysisBoardWindow>& window = open_windows()[name];
  if (!window) window = new AnalysisBoardWindow(*entry);
  // An existing window is only shown, raised and activated, so its board and current point stay as
  // they were.
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace orv
