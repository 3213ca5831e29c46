/*
 * Turns PanelSection tables into Qt controls. Each section becomes a group box or a plain widget,
 * placed in twips inside the panel or inside an earlier section. Its controls string is split into
 * rows at '/' and into controls at '|', and each entry's prefix picks the control that
 * make_control builds. Controls are spread evenly over their row unless an entry carries its own
 * place. Framed sections are remembered by name so later sections can sit inside them.
 */
#include "board/windows/panel_sections.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <map>
#include <string_view>
#include <vector>

#include "board/windows/board_window.h"
#include "common/windows/fixed_window.h"

namespace orv {
namespace {

constexpr int kRowStep = 360;
constexpr int kControlHeight = 375;

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // Empty text gives no parts; otherwise empty parts are kept, so "a||b" gives a, an empty part,
  // and b.
  if (text.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "Name=value" after a prefix: the name and the value.
std::pair<std::string_view, std::string_view> named(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  // Without '=' the whole entry is the name and the value is empty.
  if (equals == std::string_view::npos) return {entry, {}};
  return {entry.substr(0, equals), entry.substr(equals + 1)};
}

// A caption and the object name after its '#', if any.
std::pair<std::string_view, std::string_view> caption_and_name(std::string_view entry) {
  const std::size_t hash = entry.find('#');
  // Without '#' the caption also serves as the object name.
  if (hash == std::string_view::npos) return {entry, entry};
  return {entry.substr(0, hash), entry.substr(hash + 1)};
}

// A control's own place after its '@', if any: the entry without it and the place.
struct OwnPlace {
  int left = 0, top = 0, width = 0, height = 0;
};
std::pair<std::string_view, std::optional<OwnPlace>> own_place(std::string_view entry) {
  // rfind takes the last '@', so a caption may hold one: "Go@120,240,600,375" gives "Go" and that
  // place.
  const std::size_t at = entry.rfind('@');
  if (at == std::string_view::npos) return {entry, std::nullopt};
  const std::vector<std::string_view> numbers = split(entry.substr(at + 1), ',');
  if (numbers.size() != 4) throw std::invalid_argument("A control's place needs four numbers: " + std::string(entry));
  std::array<int, 4> values{};
  for (std::size_t i = 0; i < 4; ++i) {
    // Each number must parse fully; a leading '-' is accepted, but spaces or '+' are not.
    const auto [end, error] = std::from_chars(numbers[i].data(), numbers[i].data() + numbers[i].size(), values[i]);
    if (error != std::errc() || end != numbers[i].data() + numbers[i].size())
      throw std::invalid_argument("A control's place holds no number: " + std::string(entry));
  }
  return {entry.substr(0, at), OwnPlace{values[0], values[1], values[2], values[3]}};
}

QWidget* make_control(std::string_view entry, QWidget* holder) {
  // Option buttons with one parent exclude each other, which is Qt's default for radio buttons.
  if (starts_with(entry, "o*:") || starts_with(entry, "o:")) {
    const bool chosen = starts_with(entry, "o*:");
    const auto [caption, name] = caption_and_name(entry.substr(chosen ? 3 : 2));
    auto* option = new QRadioButton(q(caption), holder);
    option->setObjectName(q(name));
    option->setChecked(chosen);
    return option;
  }
  // A label gets no object name.
  if (starts_with(entry, "l:")) return new QLabel(q(entry.substr(2)), holder);
  if (starts_with(entry, "t:")) {
    const auto [name, text] = named(entry.substr(2));
    auto* box = new QLineEdit(q(text), holder);
    box->setObjectName(q(name));
    return box;
  }
  if (starts_with(entry, "c:") || starts_with(entry, "e:")) {
    const auto [name, items] = named(entry.substr(2));
    auto* combo = new QComboBox(holder);
    combo->setObjectName(q(name));
    if (starts_with(entry, "e:")) {
      combo->setEditable(true);
      // The text after '=' is shown as edit text and is not split into items.
      combo->setEditText(q(items));
      return combo;
    }
    for (std::string_view item : split(items, ',')) {
      // "c:Size=a,*b,c" gives items a, b and c with b current; with several marks the last one
      // wins.
      const bool chosen = starts_with(item, "*");
      combo->addItem(q(chosen ? item.substr(1) : item));
      if (chosen) combo->setCurrentIndex(combo->count() - 1);
    }
    return combo;
  }
  // Any other entry becomes a push button.
  const bool coloured = starts_with(entry, "!");
  const auto [caption, name] = caption_and_name(coloured ? entry.substr(1) : entry);
  auto* button = new QPushButton(q(caption), holder);
  button->setObjectName(q(name));
  if (coloured) set_face_colour(button, QColor(0xFF, 0xC0, 0xC0));
  return button;
}

}  // namespace

void add_panel_sections(const BoardWindow& window, QWidget* panel, std::span<const PanelSection> sections) {
  std::map<std::string_view, QWidget*> frames;
  for (const PanelSection& section : sections) {
    // at() throws std::out_of_range when the parent is not an earlier framed section, so parents
    // must come first in the span.
    QWidget* parent = section.parent ? frames.at(section.parent) : panel;
    const std::vector<std::string_view> rows = split(section.controls, '/');
    const bool framed = section.name != nullptr;
    // Rows in a frame start 240 twips down, under its title.
    const int first_top = framed ? 240 : 0;
    // Height 0 makes the section as high as its rows, framed or not: three rows give 1080 twips.
    const int height = section.height != 0 ? section.height : static_cast<int>(rows.size()) * kRowStep;
    QWidget* holder = nullptr;
    if (framed) {
      auto* frame = new QGroupBox(section.title ? QString::fromUtf8(section.title) : QString(), parent);
      frame->setObjectName(section.name);
      // A later section with the same name replaces this one as the parent for the sections after
      // it.
      frames[section.name] = frame;
      holder = frame;
    } else {
      holder = new QWidget(parent);
    }
    window.place(holder, section.left, section.top, section.width, height);

    // The rows fit the section's height; a control leaves a small gap below and beside it.
    const int rows_room = height - first_top;
    // Example: a framed section 1080 high with three rows has 840 twips of room, giving step 280
    // and control height 260. An unframed section with height 0 keeps step 360 and controls 340
    // high.
    const int step = rows.empty() ? kRowStep : std::min(kRowStep, rows_room / static_cast<int>(rows.size()));
    const int control_height = std::max(200, std::min(kControlHeight, step - 20));
    const int margin = framed ? 120 : 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::vector<std::string_view> controls = split(rows[r], '|');
      // Example: a framed width of 4575 with three controls gives (4575 - 240) / 3 = 1445, so each
      // control is 1415 wide after the 30-twip gap.
      const int width = (section.width - 2 * margin) / static_cast<int>(controls.size());
      for (std::size_t c = 0; c < controls.size(); ++c) {
        // A multi-line box is placed over the whole holder from its corner, ignoring the row and
        // the margins.
        if (starts_with(controls[c], "m:")) {
          auto* text = new QTextEdit(holder);
          text->setObjectName(q(controls[c].substr(2)));
          text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
          text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
          window.place(text, 0, 0, section.width, height);
          continue;
        }
        const auto [entry, place] = own_place(controls[c]);
        QWidget* control = make_control(entry, holder);
        // An own place is inside the holder, like the row places.
        if (place)
          window.place(control, place->left, place->top, place->width, place->height);
        else
          window.place(control, margin + width * static_cast<int>(c), first_top + step * static_cast<int>(r),
                       width - 30, control_height);
      }
    }
  }
}

}  // namespace orv
