#pragma once
// The sections of a board window's panel as data: titled or untitled frames and groups of
// controls standing without a frame, each with rows of controls. The analysis windows and
// the pattern designers lay out their panels from such tables.

#include <span>

class QWidget;

namespace orv {

class BoardWindow;

// A section of the panel: a titled or untitled frame, or (name null) a group of controls
// standing without a frame. Places in twips inside the parent: the panel, or the section
// named by `parent`. `controls` lists the rows, separated by '/', and the controls of a
// row, separated by '|', each one a button caption, or with a prefix:
//   "o:" an option button, "o*:" one chosen when the window opens (the option buttons of
//   one section or group form one group); "!" a button with a coloured face;
//   "l:" a label; "t:Name=text" a text box; "c:Name=a,b,*c" a combo box with its items,
//   the one marked '*' chosen; "e:Name=text" an editable combo box without items showing
//   the text; "m:Name" a multi-line text box filling the group.
// A button or option button may end in "#Name", its object name; otherwise a button
// carries its caption as object name. Any control may end in "@left,top,width,height",
// its own place in twips inside the section, in place of its place in the rows. A group without a frame and with height 0
// is as high as its rows.
struct PanelSection {
  const char* name;
  const char* title;
  int left;
  int top;
  int width;
  int height;
  const char* controls;
  const char* parent = nullptr;
};

// Builds the sections, in order, inside `panel` of `window`.
void add_panel_sections(const BoardWindow& window, QWidget* panel, std::span<const PanelSection> sections);

}  // namespace orv
