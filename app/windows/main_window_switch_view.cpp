/*
 * Implements the language switch's view of the main window. Each call is forwarded to the caption
 * helpers, which find controls by object name below the root widget. Text passes from std::string
 * into QString as UTF-8, and back the same way.
 */
#include "app/windows/main_window_switch_view.h"

#include <QApplication>
#include <QTableWidgetItem>

#include "common/interface_language.h"
#include "game/main_window_state.h"

namespace orv {
namespace {

// Converts using the explicit byte length, so the string is read by its size rather than up to a
// terminating zero.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void MainWindowSwitchView::set_caption(const std::string& control, const std::string& text) {
  set_control_caption(root_, q(control), q(text));
}

void MainWindowSwitchView::set_visible(const std::string& control, bool visible) {
  set_control_visible(root_, q(control), visible);
}

// Reading passes false to list_grid_cell and returns an empty string when no cell comes back;
// writing passes true.
std::string MainWindowSwitchView::grid_text(int row, int column) const {
  QTableWidgetItem* item = list_grid_cell(root_, row, column, false);
  return item ? item->text().toStdString() : std::string();
}

void MainWindowSwitchView::set_grid_text(int row, int column, const std::string& text) {
  if (QTableWidgetItem* item = list_grid_cell(root_, row, column, true)) item->setText(q(text));
}

void MainWindowSwitchView::set_title_pane(const std::string& text) {
  // Both pane setters do nothing when no control with that name is found.
  if (QObject* pane = find_control(root_, QStringLiteral("Text_NOW"))) set_control_text(pane, q(text));
}

void MainWindowSwitchView::set_comment_pane(const std::string& text) {
  if (QObject* pane = find_control(root_, QStringLiteral("Text_debug"))) set_control_text(pane, q(text));
}

void MainWindowSwitchView::refresh_variation_window() {
  // Every top-level widget named Form_dsbh gets captions in the current language and display mode.
  // When none is open, nothing happens.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == QLatin1String("Form_dsbh"))
      apply_captions(window, interface_language(), main_window_state().display_mode);
}

}  // namespace orv
