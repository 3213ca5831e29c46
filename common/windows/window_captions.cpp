/*
 * Writes captions and visibility onto a Qt widget tree by object name. set_control_caption tries
 * three things in turn: the root's own name, which sets its window title; a named descendant,
 * whose text set_text_of sets by its kind; and a "grid(row,column)" name, which parse_cell_name
 * splits so grid_cell can reach a table header or body item, creating it if missing.
 * apply_captions passes every caption-table row of a window through set_control_caption,
 * converting its UTF-8 text with q.
 */
#include "common/windows/window_captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>

#include <optional>

#include "common/caption_table.h"

namespace orv {
namespace {

// Converts with the explicit byte count, so a string with embedded NUL bytes is converted whole
// rather than cut at the first one.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A list grid cell: grid row 0 is the header, grid row r >= 1 the table's row r - 1.
QTableWidgetItem* grid_cell(QTableWidget* grid, int row, int column, bool create) {
  // Out-of-range indexes give null rather than an item; row 0 is handled before the rowCount check
  // because the header never depends on the number of body rows.
  if (row < 0 || column < 0 || column >= grid->columnCount()) return nullptr;
  if (row == 0) {
    QTableWidgetItem* item = grid->horizontalHeaderItem(column);
    if (!item && create) {
      item = new QTableWidgetItem();
      grid->setHorizontalHeaderItem(column, item);
    }
    return item;
  }
  // Grid row r is table row r - 1, so for a grid of 3 table rows, rows 1..3 pass and row 4 returns
  // null.
  if (row > grid->rowCount()) return nullptr;
  QTableWidgetItem* item = grid->item(row - 1, column);
  if (!item && create) {
    item = new QTableWidgetItem();
    grid->setItem(row - 1, column, item);
  }
  return item;
}

// A grid cell named "grid(row,column)": the grid's name of letters, digits and '_', two
// runs of digits; a line break may end the name. (Parsed by hand: no pattern engine has
// to be loaded at start-up for the captions.)
struct CellName {
  QString grid;
  int row = 0;
  int column = 0;
};

std::optional<CellName> parse_cell_name(QStringView name) {
  // One trailing line break is dropped, so "Mg(2,3)\n" parses like "Mg(2,3)".
  if (name.endsWith(u'\n')) name.chop(1);
  const qsizetype open = name.indexOf(u'(');
  // open < 1 rejects both a missing '(' (index -1) and an empty grid name (index 0).
  if (open < 1 || !name.endsWith(u')')) return std::nullopt;
  const QStringView grid = name.first(open);
  for (const QChar c : grid)
    if (!c.isLetterOrNumber() && c != u'_') return std::nullopt;
  // For "Mg(2,3)", open is 2 and the size is 7, so this takes 7 - 2 - 2 = 3 characters from index
  // 3: "2,3".
  const QStringView inside = name.sliced(open + 1, name.size() - open - 2);
  const qsizetype comma = inside.indexOf(u',');
  // Only the first comma splits; a second comma ends up in the column text and fails the digit
  // test.
  if (comma < 0) return std::nullopt;
  const QStringView row = inside.first(comma);
  const QStringView column = inside.sliced(comma + 1);
  const auto digits = [](QStringView text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
      if (!c.isDigit()) return false;
    return true;
  };
  if (!digits(row) || !digits(column)) return std::nullopt;
  return CellName{grid.toString(), row.toInt(), column.toInt()};
}

// QMenu and the buttons are QWidgets too, so they must be tried before the final window case; a
// widget that is none of these kinds and not a window shows no text and yields false.
bool set_text_of(QObject* control, const QString& text) {
  if (auto* menu = qobject_cast<QMenu*>(control)) {
    menu->setTitle(text);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    // Group-box titles are one line, so frame_title folds the caption's line breaks.
    frame->setTitle(frame_title(text));
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->setText(text);
  } else if (auto* edit = qobject_cast<QTextEdit*>(control)) {
    edit->setPlainText(text);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
    plain->setPlainText(text);
  } else if (auto* widget = qobject_cast<QWidget*>(control); widget && widget->isWindow()) {
    widget->setWindowTitle(text);
  } else {
    return false;
  }
  return true;
}

}  // namespace

QTableWidgetItem* list_grid_cell(QWidget* root, int row, int column, bool create) {
  // The list grid is always looked up under the fixed object name "Mg" below root.
  auto* grid = qobject_cast<QTableWidget*>(find_control(root, QStringLiteral("Mg")));
  return grid ? grid_cell(grid, row, column, create) : nullptr;
}

bool set_control_text(QObject* control, const QString& text) { return set_text_of(control, text); }

// Each run of CR and LF characters becomes one space: "A\r\nB" gives "A B", and a trailing break
// leaves one trailing space.
QString frame_title(const QString& caption) {
  QString title;
  title.reserve(caption.size());
  bool in_break = false;
  for (const QChar c : caption) {
    const bool is_break = c == u'\r' || c == u'\n';
    if (!is_break) title.append(c);
    else if (!in_break) title.append(u' ');
    in_break = is_break;
  }
  return title;
}

QObject* find_control(QWidget* root, const QString& name) {
  if (!root) return nullptr;
  // The root is compared first because findChild searches only its descendants.
  if (root->objectName() == name) return root;
  return root->findChild<QObject*>(name);
}

bool set_control_caption(QWidget* root, const QString& name, const QString& text) {
  if (!root) return false;
  // A name equal to the root's always sets the window title, whatever kind of widget the root is.
  if (name == root->objectName()) {
    root->setWindowTitle(text);
    return true;
  }
  // A named control wins over the cell form; if it exists but shows no text, the result is false
  // and the name is not parsed as a cell.
  if (QObject* control = find_control(root, name)) return set_text_of(control, text);
  const std::optional<CellName> cell = parse_cell_name(name);
  if (!cell) return false;
  auto* grid = qobject_cast<QTableWidget*>(find_control(root, cell->grid));
  if (!grid) return false;
  QTableWidgetItem* item = grid_cell(grid, cell->row, cell->column, true);
  if (!item) return false;
  item->setText(text);
  return true;
}

bool set_control_visible(QWidget* root, const QString& name, bool visible) {
  // A null root or an unknown name gives a null control, every cast below fails, and the result is
  // false.
  QObject* control = find_control(root, name);
  if (auto* menu = qobject_cast<QMenu*>(control)) {
    // The menu is hidden through its menuAction, so its entry in the parent menu or menu bar goes
    // away.
    menu->menuAction()->setVisible(visible);
  } else if (auto* action = qobject_cast<QAction*>(control)) {
    action->setVisible(visible);
  } else if (auto* widget = qobject_cast<QWidget*>(control)) {
    widget->setVisible(visible);
  } else {
    return false;
  }
  return true;
}

// Rows are looked up by the window's object name; a row naming no control is skipped silently,
// because set_control_caption's result is ignored.
void apply_captions(QWidget* window, std::int16_t language, std::int16_t display_mode) {
  const std::string name = window->objectName().toStdString();
  for (const CaptionRow& row : caption_rows_of(name))
    set_control_caption(window, QString::fromUtf8(row.control), q(caption_text(row, language, display_mode)));
}

}  // namespace orv
