#pragma once
// Applying the caption table (app/caption_table.h) to a window tree by object name, and
// the language switch's view of the main window.

#include <QString>
#include <cstdint>

#include "app/language_switch.h"

class QObject;
class QWidget;

namespace orv {

// The control named `name` below `root` (the root itself for its own name); null when the
// tree has none.
QObject* find_control(QWidget* root, const QString& name);

// Sets a caption by control name: the window title of the root, a menu's title, an
// action's or a button's text, a frame's title, a label's text, a list grid cell
// ("Mg(row,column)", row 0 the header). False when there is no such control.
bool set_control_caption(QWidget* root, const QString& name, const QString& text);

// Shows or hides a menu item, a menu or a widget by name; false when there is none.
bool set_control_visible(QWidget* root, const QString& name, bool visible);

// A frame's title is one line: line breaks in a caption show as one blank.
QString frame_title(const QString& caption);

// Writes every caption-table row of the window (its object name) in `language`.
void apply_captions(QWidget* window, std::int16_t language, std::int16_t display_mode = 0);

// The language switch's view of a main window: captions by name below `main_window`, the
// list grid "Mg", the title pane "Text_NOW", the comment pane "Text_debug"; the symmetry
// viewer is the top-level window "Form_dsbh" when it exists.
class MainWindowSwitchView final : public LanguageSwitchView {
 public:
  explicit MainWindowSwitchView(QWidget* main_window) : root_(main_window) {}
  void set_caption(const std::string& control, const std::string& text) override;
  void set_visible(const std::string& control, bool visible) override;
  std::string grid_text(int row, int column) const override;
  void set_grid_text(int row, int column, const std::string& text) override;
  void set_title_pane(const std::string& text) override;
  void set_comment_pane(const std::string& text) override;
  void refresh_variation_window() override;

 private:
  QWidget* root_;
};

}  // namespace orv
