#pragma once
// Applying the caption table (common/caption_table.h) to a window tree by object name.

#include <QString>
#include <cstdint>


class QObject;
class QTableWidgetItem;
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

// A cell of the window's list grid "Mg" (row 0 its header); null without one. `create`
// makes a missing header or cell item.
QTableWidgetItem* list_grid_cell(QWidget* root, int row, int column, bool create);

// Sets the text a control shows (a menu title, an action, a button, a frame title, a label,
// a text pane, a window title); false for a control that shows none.
bool set_control_text(QObject* control, const QString& text);

// Writes every caption-table row of the window (its object name) in `language`.
void apply_captions(QWidget* window, std::int16_t language, std::int16_t display_mode = 0);

}  // namespace orv
